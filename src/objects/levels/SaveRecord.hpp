#pragma once
#include <cstdint>

// The save record "PelkoQuestSave": the id of the last level built.
void writeSaveRecord(uint32_t levelid);
// The level a Continue from the title screen starts: one back from the saved level, but never
// before the first level of its world; 0 without a readable record.
uint32_t continueLevel();
