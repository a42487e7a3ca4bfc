#pragma once
#include <cstdint>

// Builds level `id` from its definition.
void MakeLevel(uint32_t id);
// Whether level `id` is an ending scene, built without the lives screen.
bool isEndingId(uint32_t id);
