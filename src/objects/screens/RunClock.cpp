/*
 * Draws the run timer from rows of glyph pictures. The constructor loads the glyph images first,
 * because makeLine already uses the one for '0', and then builds the four lines. show and
 * showSplit turn frame counts into text with clockText, and setText fits that text to a line's
 * anchor. showSplit also starts a countdown, which Update runs down to hide the split line again.
 */
#include "objects/screens/RunClock.hpp"

#include <cstdio>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/screens/TypeHud.hpp"

namespace {

constexpr double kRight = 376;              // the figures' right edge, as the HUD's time
constexpr double kLevelY = 54, kGameY = 70; // beneath the HUD's time
constexpr double kFigureWidth = 84;         // "00:00.00"
constexpr double kCaptionGap = 6;
constexpr double kSplitY = 92; // beneath the clock
constexpr double kSplitGap = 10;
// The longest split head that fits is a three-glyph label, a blank and a time below 100 minutes,
// as in "1-1 99:59.99".
constexpr size_t kLongest = 12; // glyphs of a line
constexpr uint64_t kFramesPerSecond = 60;

const scene::ColorOffset kFaster{-255, 0, -255}; // green
const scene::ColorOffset kSlower{0, -255, -255}; // red

double advance(char c) {
    return c == ':' || c == '.' ? 6 : c == ' ' ? 8 : 12;
}

// "0:00.00" is five digits at 12 and two marks at 6, less 1: 71 pixels, so a line ending at 376
// starts at 305.
double widthOf(const std::string& text) {
    double w = 0;
    for (char c : text) w += advance(c);
    return text.empty() ? 0 : w - 1; // a digit picture is 11 wide on its 12 pixel pitch
}

std::string levelLabel(uint32_t level) {
    TypeHud::World w = TypeHud::worldOf(level);
    return std::to_string(w.world) + "-" + std::to_string(w.stage);
}

} // namespace

RunClock::RunClock() : GFX(scene::make<scene::Node>()) {
    for (char c = '0'; c <= '9'; ++c) glyphImages_[c] = TypeHud::digitImage(c - '0');
    glyphImages_['-'] = Pelko::classGFX->AccessGFX("font_-");
    glyphImages_['+'] = Pelko::classGFX->AccessGFX("font_plus");
    glyphImages_[':'] = Pelko::classGFX->AccessGFX("font_colon");
    glyphImages_['.'] = Pelko::classGFX->AccessGFX("font_dot");
    level_ = makeLine(kLongest, kRight, kLevelY, false);
    game_ = makeLine(kLongest, kRight, kGameY, false);
    split_ = makeLine(kLongest, 0, kSplitY, true);
    splitDiff_ = makeLine(kLongest, 0, kSplitY, true);
    split_.group->visible = splitDiff_.group->visible = false;
    levelCaption_ = makePicture("font_level");
    gameCaption_ = makePicture("font_game");
    for (auto [caption, y] : {std::pair{levelCaption_, kLevelY}, {gameCaption_, kGameY}}) {
        caption->x = kRight - kFigureWidth - kCaptionGap - caption->width();
        caption->y = y;
        GFX->addChild(caption);
    }
    show(0, 0);
}

RunClock::Line RunClock::makeLine(size_t length, double x, double y, bool fromLeft) {
    Line line;
    line.group = scene::make<scene::Node>();
    line.x = x, line.y = y, line.fromLeft = fromLeft;
    for (size_t i = 0; i < length; ++i) {
        line.glyphs.push_back(scene::make<scene::Picture>(glyphImages_['0']));
        line.group->addChild(line.glyphs.back());
    }
    GFX->addChild(line.group);
    return line;
}

void RunClock::setText(Line& line, const std::string& text) {
    double x = line.fromLeft ? line.x : line.x - widthOf(text);
    for (size_t i = 0; i < line.glyphs.size(); ++i) {
        auto& glyph = line.glyphs[i];
        // A blank only moves x on. It has no entry in glyphImages_, so it must stay out of the
        // lookup below, where at() throws for an unknown character.
        glyph->visible = i < text.size() && text[i] != ' ';
        if (i >= text.size()) continue;
        if (glyph->visible) glyph->image = glyphImages_.at(text[i]);
        glyph->x = x, glyph->y = line.y;
        x += advance(text[i]);
    }
}

std::string RunClock::clockText(uint64_t frames) {
    // Multiplying before dividing keeps the part of a second: 3661 frames give 6101 hundredths,
    // shown as 1:01.01.
    uint64_t hundredths = frames * 100 / kFramesPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu.%02llu",
                  static_cast<unsigned long long>(hundredths / 6000),
                  static_cast<unsigned long long>(hundredths / 100 % 60),
                  static_cast<unsigned long long>(hundredths % 100));
    return text;
}

void RunClock::show(uint64_t levelFrames, uint64_t gameFrames) {
    setText(level_, clockText(levelFrames));
    setText(game_, clockText(gameFrames));
}

void RunClock::showSplit(uint32_t level, uint64_t frames, std::optional<uint64_t> best) {
    std::string head = levelLabel(level) + " " + clockText(frames);
    std::string diff;
    if (best) {
        // A time equal to the best counts as slower and shows +0:00.00 in red. The smaller count
        // is taken from the larger because the unsigned difference would wrap.
        bool faster = frames < *best;
        diff = clockText(faster ? *best - frames : frames - *best);
        diff.insert(diff.begin(), faster ? '-' : '+');
        splitDiff_.group->offset = faster ? kFaster : kSlower;
    }
    // Both parts are centred as one: a head of 115 and a difference of 83 make 208 with the gap,
    // so they start at 96 and 221. The anchors must be set before setText reads them.
    double width = widthOf(head) + (diff.empty() ? 0 : kSplitGap + widthOf(diff));
    split_.x = 200 - width / 2;
    splitDiff_.x = split_.x + widthOf(head) + kSplitGap;
    setText(split_, head);
    setText(splitDiff_, diff);
    split_.group->visible = true;
    splitDiff_.group->visible = !diff.empty();
    splitTimer_ = kSplitFrames;
}

void RunClock::Update() {
    // Testing for 0 first keeps the unsigned counter from wrapping while no split is shown.
    if (splitTimer_ == 0 || --splitTimer_ > 0) return;
    split_.group->visible = splitDiff_.group->visible = false;
}
