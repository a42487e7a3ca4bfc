#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/Node.hpp"

// A still picture of the scenery (a fence, a tree). Nothing updates it; the caller puts it on
// the wall layer and the next build's clearing of that layer takes it away.
std::shared_ptr<scene::Picture> AddGraphic(int32_t x, int32_t y, const std::string& txt);
