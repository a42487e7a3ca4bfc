#pragma once
#include <memory>

#include "platform/scene/Node.hpp"

// The pause overlay: a half-dark shade over everything, with the sound turned down.
class Pauser {
  public:
    Pauser();
    void kill();
    std::shared_ptr<scene::Shape> shade;
};
