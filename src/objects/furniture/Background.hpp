#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "objects/Entry.hpp"
#include "platform/scene/Node.hpp"

// A parallax picture (hills, cloud banks, columns, forest) that trails the camera by
// `parallel`: 0 moves with the level, 1 stays still on screen.
class Background : public Entry {
  public:
    Background(int32_t obX, int32_t obY, const std::string& grafa, double Par = 0);

    void Update(uint32_t myID) override;
    // Re-places the picture at once, wherever the camera now is; the argument is not needed.
    void Reset(int32_t xX);
    void cameraJumped(int32_t kX) override { Reset(kX); }

    double bX, bY;
    double parallel;
    std::shared_ptr<scene::Picture> GFX;

  private:
    void place();
};
