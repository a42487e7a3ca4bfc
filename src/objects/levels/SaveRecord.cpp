#include "objects/levels/SaveRecord.hpp"

void writeSaveRecord(uint32_t) {}
uint32_t continueLevel() { return 0; }
