#pragma once
#include <cstdint>
#include <ostream>

// The save record "PelkoQuestSave": the id of the last level built.
void writeSaveRecord(uint32_t levelid);
// The level a Continue from the title screen starts: one back from the saved level, but never
// before the first level of its world; 0 without a readable record. A record that is there but
// cannot be used costs the Continue, and `warnings` gets one line that says why.
uint32_t continueLevel(std::ostream& warnings);
