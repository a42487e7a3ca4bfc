#include "objects/levels/MakeLevel.hpp"

void MakeLevel(uint32_t) {}
