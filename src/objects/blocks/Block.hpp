#pragma once
#include <memory>
#include <string>
#include <vector>

#include "objects/Entry.hpp"
#include "objects/assets/SFX.hpp"
#include "platform/Image.hpp"
#include "platform/scene/Node.hpp"

// Base of blocks that react when the hero's head hits them from below. A block is one tile:
// its picture stands on the wall layer and its cell is solid while it is there.
class Block : public Entry {
  public:
    Block(double x, double y, const std::string& art);
    virtual void Headbutt(uint32_t myID) { (void)myID; }

    double bX = 0, bY = 0;
    // Bounce phase: counts down from pi while the block jumps after a hit; 0 or less at rest.
    double seq = 0;
    std::shared_ptr<scene::Picture> GFX;

  protected:
    // The hero bumped his head this frame and his box meets the block or the row just under it.
    bool headUnder() const;
    bool heroOverlapsFromBelow() const;
    // Offers this block as the frame's head-butt.
    void offer(uint32_t myID) const;
    // Knocks at most one enemy standing on the block.
    void bumpAbove() const;
    // Counts a coin and throws it up out of the block.
    void knockCoinOut(const Sound& SFXcoin) const;
    void setCell(char c) const;
    void startBounce();
    // One frame of the bounce: the picture rides up and down for ten frames, then rests.
    // Returns whether the block was still bouncing in this frame.
    bool bounceStep();
};

// The images of an animation, made once when their owner is created: `prefix` 1 to `count`.
std::vector<ImagePtr> imageSeries(const std::string& prefix, int count);

// Counts `wait` up and, every `period` frames, shows the next of `images` (cyclic).
void advanceCycle(uint32_t& wait, uint32_t& frame, uint32_t period,
                  const std::vector<ImagePtr>& images, scene::Picture& picture);
