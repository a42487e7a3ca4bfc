#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Image.hpp"
#include "platform/scene/Node.hpp"

// A picture cycle kept once for everything that cycles alike: every `period` frames of play
// the phase moves on (phases in turn, then round again) and every member's picture takes its
// look for the new phase. A level's coins or lava pools then cost one counter a frame instead
// of an update each. Whatever joins starts at phase 0 and moves on from the next frame of play,
// as an update of its own would have begun; so it must be made between frames or by a build.
class Reel {
  public:
    // Membership for as long as the seat lives; looks[p] is the picture's image in phase p, and
    // both must outlive the seat. The picture shows looks[0] from the start. The looks are the
    // seat's own: the shown one is moved into the picture and back, which costs no count of
    // the image's holders.
    class Seat {
      public:
        Seat(uint32_t period, uint32_t phases, scene::Picture& picture, ImagePtr* looks);
        ~Seat();
        Seat(const Seat&) = delete;
        Seat& operator=(const Seat&) = delete;
        uint32_t phase() const { return reel_->phase_; }

      private:
        Reel* reel_;
        scene::Picture* picture_;
    };

    // One frame of play for every reel.
    static void stepAll();

  private:
    struct Member {
        scene::Picture* picture;
        ImagePtr* looks; // empty at the phase shown
    };
    Reel(uint32_t period, uint32_t phases) : period_(period), phases_(phases) {}
    static Reel& join(uint32_t period, uint32_t phases);
    void step();

    uint32_t period_, phases_;
    uint32_t wait_ = 0, phase_ = 0;
    std::vector<Member> members_;
    // Never destroyed: an entry still in a list when the program ends leaves its reel last.
    static std::vector<std::unique_ptr<Reel>>& all();
};
