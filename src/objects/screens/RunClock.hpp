#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Node.hpp"

// The run timer on screen: the level's and the game's time as m:ss.cc in the top-right
// corner beneath the HUD's time, covering none of its figures, and after a split a line with the
// level's label, its time and the difference to the personal best, green when faster and red
// when slower. Every picture is made here, once; the figures only swap images.
class RunClock {
  public:
    RunClock();
    const scene::NodePtr& group() const { return GFX; }

    void show(uint64_t levelFrames, uint64_t gameFrames);
    // `best`: the level's best before this run, if it had one.
    void showSplit(uint32_t level, uint64_t frames, std::optional<uint64_t> best);
    // Counts the split line's time down; called once every frame.
    void Update();

    // m:ss.cc of `frames` at 60 frames a second, the hundredths cut.
    static std::string clockText(uint64_t frames);

    static constexpr uint32_t kSplitFrames = 240;

  private:
    // A row of glyph pictures that shows a short text.
    struct Line {
        std::vector<std::shared_ptr<scene::Picture>> glyphs;
        scene::NodePtr group;
        double x = 0, y = 0;
        bool fromLeft = false; // starts at x; else ends at it
    };
    Line makeLine(size_t length, double x, double y, bool fromLeft);
    void setText(Line& line, const std::string& text);

    scene::NodePtr GFX;
    Line level_, game_, split_, splitDiff_;
    std::shared_ptr<scene::Picture> levelCaption_, gameCaption_;
    std::map<char, ImagePtr> glyphImages_;
    uint32_t splitTimer_ = 0;
};
