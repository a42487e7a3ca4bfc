#pragma once
#include <cstdint>
#include <memory>

#include "objects/Entry.hpp"
#include "platform/scene/Node.hpp"

// A far backdrop fixed behind everything, drifting at a fifth of the camera's speed. Two
// copies side by side repeat it every 400 pixels, the backdrop pictures' width.
class Back : public Entry {
  public:
    explicit Back(uint32_t bit);
    void Update(uint32_t myID) override;

    static constexpr double kWidth = 400;
    static constexpr double kSlowdown = 5;

    std::shared_ptr<scene::Picture> GFX1, GFX2;

  private:
    void place();
};
