#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Node.hpp"

// The hero of another run, drawn see-through behind the live hero. It is a picture and no
// more: nothing in the level sees it, it touches, hurts and blocks nothing. Every picture the
// hero can show is made when the figure is, so showing one only swaps it in.
class GhostPelko {
  public:
    GhostPelko();
    ~GhostPelko();
    GhostPelko(const GhostPelko&) = delete;
    GhostPelko& operator=(const GhostPelko&) = delete;

    // `picture` indexes Player::pictureNames(); (x, y) is its corner in level pixels.
    void show(uint32_t picture, double x, double y, bool mirrored);
    void hide();

    static constexpr double kAlpha = 0.45;

  private:
    std::vector<std::shared_ptr<scene::Picture>> pictures_;
    scene::NodePtr holder_; // holds the one picture shown
};
