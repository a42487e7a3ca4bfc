#pragma once
#include <cstdint>

// Builds level `id` from its definition.
void MakeLevel(uint32_t id);
