/*
 * Builds small scene trees, renders them in software and compares single pixels with values worked
 * out by hand; the last tests cover child order, click regions and the application's frame loop.
 * Most tests hang pictures or shapes on a fresh root and pass it to a helper that returns the
 * finished RGBA bytes, then probe points just inside and just outside an edge. Colours are
 * compared exactly where the result is a whole number and with a tolerance where blending or
 * gradients round. Some tests draw several times on one canvas, and there the order of the draws
 * matters, because they check what an earlier frame leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/ClickRegions.hpp"
#include "platform/SdlApp.hpp"
#include "platform/SdlRenderer.hpp"
#include "support/TestWorld.hpp"

namespace {

using scene::make;
using scene::Node;
using scene::NodePtr;
using scene::Picture;
using scene::Shape;

// Black doubles as "nothing drawn here", since the view behind the scene is black.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0x000000;

// A picture whose pixels come from `colourAt(x, y)` (0xRRGGBB, opaque), in raster pixels.
ImagePtr makeImage(int w, int h, const std::function<uint32_t(int, int)>& colourAt, int scale = 1,
                   uint8_t alpha = 255) {
    // Width and height are in view pixels while the raster is `scale` times larger each way, so
    // 2×2 at scale 2 has 4×4 raster pixels, and `colourAt` is asked about those.
    auto image = std::make_shared<Image>();
    image->width = w, image->height = h, image->scale = scale;
    // The callback writes one row of four-byte pixels at a time. It holds its captures by
    // reference, so the rows have to be filled before this function returns.
    image->pixels = PixelRuns(w * scale, h * scale, [&](int y, uint8_t* out) {
        for (int x = 0; x < w * scale; ++x, out += 4) {
            uint32_t c = colourAt(x, y);
            out[0] = uint8_t(c >> 16), out[1] = uint8_t(c >> 8), out[2] = uint8_t(c),
            out[3] = alpha;
        }
    });
    return image;
}

// 10×4: red on the left half, blue on the right.
ImagePtr twoColour() {
    // Columns 0–4 are red and 5–9 blue, so a horizontal flip swaps the colours. Every row is
    // alike, so a vertical flip shows only in where the picture lies.
    return makeImage(10, 4, [](int x, int) { return x < 5 ? kRed : kBlue; });
}

// The position goes into the fill and the shape itself stays at (0, 0), so a rotation set on the
// shape turns it about the view's corner. `a` is the fill's opacity, separate from the node's own
// alpha.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb, double a = 1) {
    auto s = make<Shape>();
    s->fillRect(x, y, w, h, rgb, a);
    return s;
}

// One rendered view, rows from the top, four bytes a pixel. Coordinates are output pixels, already
// multiplied by the scale, and they are not checked against the size.
struct Frame {
    std::vector<uint8_t> rgba;
    int width;

    uint32_t rgb(int x, int y) const {
        // In a frame 400 wide, pixel (5, 2) starts at byte (2·400 + 5)·4 = 3220.
        const uint8_t* p = &rgba[size_t((y * width + x) * 4)];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    int channel(int x, int y, int c) const { return rgba[size_t((y * width + x) * 4 + c)]; }
};

// The width has to grow with the scale along with the pixels, or each row after the first would be
// read from the wrong place.
Frame draw(const Node& root, int scale = 1) {
    return {SdlRenderer::renderToRgba(root, scale), SdlRenderer::kViewWidth * scale};
}

// Compares red, green and blue one by one and leaves the opacity byte out. For 0x0099CC the shifts
// 16, 8 and 0 give 0, 153 and 204.
void expectNear(const Frame& f, int x, int y, uint32_t rgb, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        int want = int(rgb >> (16 - 8 * c)) & 0xFF;
        EXPECT_NEAR(f.channel(x, y, c), want, tolerance)
            << "channel " << c << " at " << x << "," << y;
    }
}

struct Probe {
    int x, y;
    uint32_t rgb;
};

// One placement of the two-colour picture with the pixels it must produce. The rotation is in
// degrees, clockwise when positive.
struct TransformCase {
    const char* name;
    double x, y, scaleX, scaleY, rotation;
    std::vector<Probe> probes;
};

// GoogleTest finds this through the type's namespace and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const TransformCase& c, std::ostream* out) {
    *out << c.name;
}

class Transforms : public testing::TestWithParam<TransformCase> {};

TEST_P(Transforms, PlaceThePicturePixelExactly) {
    const TransformCase& c = GetParam();
    auto root = make<Node>();
    auto pic = make<Picture>(twoColour());
    // Scale and rotation act about the picture's own top left corner, which then lands at (x, y).
    // Mirrored at x = 50, column 8 covers 41 to 42, so pixel 41 is blue and pixel 48, from column
    // 1, is red.
    pic->x = c.x, pic->y = c.y, pic->scaleX = c.scaleX, pic->scaleY = c.scaleY;
    pic->rotation = c.rotation;
    root->addChild(pic);
    Frame f = draw(*root);
    for (const Probe& p : c.probes)
        EXPECT_EQ(f.rgb(p.x, p.y), p.rgb) << c.name << " at " << p.x << "," << p.y;
}

// Scaled by 2 and 3, the 10×4 picture covers x 50–69 and y 20–31 with the colours meeting at x =
// 60. Turned by 90 degrees, picture pixel (2, 1) lands on (98, 102) and (8, 1) on (98, 108), as x
// becomes the way down and y the way left.
INSTANTIATE_TEST_SUITE_P(
    Renderer, Transforms,
    testing::Values(
        TransformCase{
            "plain", 50, 20, 1, 1, 0, {{51, 21, kRed}, {58, 22, kBlue}, {61, 21, kBlack}}},
        // Mirrored about the origin: the picture now reaches left from x = 50.
        TransformCase{
            "mirror x", 50, 20, -1, 1, 0, {{41, 21, kBlue}, {48, 22, kRed}, {51, 21, kBlack}}},
        TransformCase{
            "mirror y", 50, 20, 1, -1, 0, {{51, 17, kRed}, {58, 19, kBlue}, {51, 21, kBlack}}},
        TransformCase{
            "scaled", 50, 20, 2, 3, 0, {{59, 31, kRed}, {60, 31, kBlue}, {69, 31, kBlue}}},
        // A quarter turn clockwise: the top edge now runs down the left side of x = 100.
        TransformCase{"rotated 90",
                      100,
                      100,
                      1,
                      1,
                      90,
                      {{98, 102, kRed}, {98, 108, kBlue}, {102, 102, kBlack}}},
        TransformCase{"rotated 180",
                      100,
                      100,
                      1,
                      1,
                      180,
                      {{98, 98, kRed}, {92, 98, kBlue}, {98, 102, kBlack}}}),
    [](const auto& info) {
        // Test names may not contain spaces, so "mirror x" becomes "mirror_x". The results must
        // also stay different from each other.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Renderer, ChildrenFollowTheirParentsTransform) {
    auto root = make<Node>();
    auto group = make<Node>();
    // The group's scale applies to the child's position as well as its size, so the picture covers
    // x 120–139 and y 50–57.
    group->x = 100, group->y = 50, group->scaleX = group->scaleY = 2;
    auto pic = make<Picture>(twoColour());
    pic->x = 10;
    group->addChild(pic);
    root->addChild(group);
    Frame f = draw(*root);
    EXPECT_EQ(f.rgb(121, 51), kRed);  // 100 + 2·10 onwards
    EXPECT_EQ(f.rgb(139, 57), kBlue); // 20 pixels wide, 8 high
    EXPECT_EQ(f.rgb(141, 51), kBlack);
    EXPECT_EQ(f.rgb(121, 59), kBlack);
}

TEST(Renderer, OpacityMultipliesDownTheTreeAndIsClamped) {
    struct Case {
        double parent, child;
        int expected;
    };
    // Each opacity is clamped to 0–1 before it is multiplied: {2, 0.5} must give 128, where
    // clamping only the product would give 255.
    for (Case c : {Case{1, 0.5, 128}, Case{0.5, 0.5, 64}, Case{1, 2, 255}, Case{2, 0.5, 128},
                   Case{1, 0, 0}, Case{1, -1, 0}, Case{0, 1, 0}}) {
        auto root = make<Node>();
        auto group = make<Node>();
        group->alpha = c.parent;
        auto white = make<Picture>(makeImage(20, 20, [](int, int) { return 0xFFFFFF; }));
        // White over black turns the opacity straight into the channel's value: 0.5·0.5·255 is
        // about 64.
        white->alpha = c.child;
        group->addChild(white);
        root->addChild(group);
        Frame f = draw(*root);
        EXPECT_NEAR(f.channel(10, 10, 0), c.expected, 2) << c.parent << " × " << c.child;
    }
}

TEST(Renderer, InvisibleNodesHideTheirChildren) {
    auto root = make<Node>();
    auto group = make<Node>();
    group->addChild(rect(0, 0, 20, 20, kRed));
    // Only the group's flag is cleared; the child still counts itself visible and must be skipped
    // with its parent.
    group->visible = false;
    root->addChild(group);
    EXPECT_EQ(draw(*root).rgb(10, 10), kBlack);
}

TEST(Renderer, ColourOffsetsTintACopyAndFollowChanges) {
    auto root = make<Node>();
    auto group = make<Node>();
    group->offset = {100, 0, 0}; // offsets add up down the tree
    auto pic = make<Picture>(makeImage(20, 20, [](int, int) { return 0x646464; }));
    pic->offset = {100, -150, 20};
    group->addChild(pic);
    root->addChild(group);
    // The same canvas draws all three frames, so anything it keeps of the tinted picture has to be
    // renewed when an offset changes, on the picture itself or on its parent.
    SoftwareCanvas canvas;
    canvas.draw(*root);
    Frame first{canvas.pixels(), canvas.pixelWidth()};
    EXPECT_EQ(first.rgb(5, 5), 0xFF0078u); // 100+200 clamps to 255, 100-150 to 0
    pic->offset = {};
    group->offset = {0, 0, -100};
    canvas.draw(*root);
    Frame second{canvas.pixels(), canvas.pixelWidth()};
    // 0x64 is 100, so the group's -100 takes the blue to 0 and leaves the other two channels
    // alone.
    EXPECT_EQ(second.rgb(5, 5), 0x646400u);
    group->offset = {};
    canvas.draw(*root);
    EXPECT_EQ((Frame{canvas.pixels(), canvas.pixelWidth()}).rgb(5, 5), 0x646464u);
}

TEST(Renderer, ColourOffsetsKeepTransparentPixelsTransparent) {
    auto root = make<Node>();
    auto pic = make<Picture>(makeImage(
        20, 20, [](int, int) { return 0; }, 1, 0));
    // The offset would turn the colour bytes white. The black result shows that the opacity of 0
    // still decides, so a tint cannot make clear pixels appear.
    pic->offset = {255, 255, 255};
    root->addChild(pic);
    EXPECT_EQ(draw(*root).rgb(5, 5), kBlack);
}

TEST(Renderer, AdditiveBlendAddsToWhatIsBeneath) {
    for (bool add : {false, true}) {
        auto root = make<Node>();
        root->addChild(rect(0, 0, 50, 50, 0x006400));
        auto top = rect(0, 0, 50, 50, 0x640000);
        // Drawn normally, the opaque top replaces the green with 0x640000; added, the two channels
        // stand side by side as 0x646400.
        if (add) top->blend = scene::Blend::Add;
        root->addChild(top);
        EXPECT_EQ(draw(*root).rgb(25, 25), add ? 0x646400u : 0x640000u);
    }
}

TEST(Renderer, AdditiveBlendReachesChildrenOfAnAddingGroup) {
    auto root = make<Node>();
    root->addChild(rect(0, 0, 50, 50, 0x006400));
    auto group = make<Node>();
    // The mode is set on the group alone and the picture keeps its default, so the sum appears
    // only if the mode is passed down.
    group->blend = scene::Blend::Add;
    group->addChild(make<Picture>(makeImage(50, 50, [](int, int) { return 0x640000; })));
    root->addChild(group);
    EXPECT_EQ(draw(*root).rgb(25, 25), 0x646400u);
}

TEST(Renderer, SkyGradientHoldsBothEndsAndBlendsBetweenTheStops) {
    auto root = make<Node>();
    auto sky = make<Shape>();
    // Stops are placed on a scale of 0 to 255 along the height: 60/255·375 = 88.2 and 120/255·375
    // = 176.5. Above the first and below the last the colour holds still.
    sky->fillLinearGradient(0, 0, 400, 375, {{60, 0x0099CC, 1}, {120, 0x11FFFF, 1}});
    root->addChild(sky);
    Frame f = draw(*root);
    for (int x : {0, 200, 399}) {
        expectNear(f, x, 40, 0x0099CC, 1);
        expectNear(f, x, 300, 0x11FFFF, 1);
        expectNear(f, x, 374, 0x11FFFF, 1);
    }
    // Halfway between y = 88.2 and y = 176.5.
    expectNear(f, 200, 132, 0x08CCE5, 4);
    EXPECT_LT(f.channel(200, 110, 1), f.channel(200, 150, 1)); // green rises downward
}

TEST(Renderer, RadialGradientRunsFromCentreToRimAndStopsThere) {
    auto root = make<Node>();
    auto disc = make<Shape>();
    // Stop 0 is the centre and stop 255 the rim, 50 pixels out. Pixel 247 is 94% of the way and
    // nearly red, while (240, 110) is about 56 pixels from the centre and stays black.
    disc->fillRadialGradient(200, 150, 50, {{0, 0xFFFFFF, 1}, {255, kRed, 1}});
    root->addChild(disc);
    Frame f = draw(*root);
    expectNear(f, 200, 150, 0xFFFFFF, 8);
    expectNear(f, 247, 150, kRed, 16);
    expectNear(f, 200, 102, kRed, 16);
    // Halfway out, green has fallen from 255 to about 128; the wide bounds ask only that it is
    // truly between the ends.
    int mid = f.channel(225, 150, 1);
    EXPECT_GT(mid, 96);
    EXPECT_LT(mid, 160);
    EXPECT_EQ(f.rgb(253, 150), kBlack);
    EXPECT_EQ(f.rgb(240, 110), kBlack); // outside the disc, inside its bounding box
}

// A glow: an additive disc that brightens what lies beneath, fades with its opacity and its
// stops, and is cut off cleanly where it reaches past the view, at every scale.
TEST(Renderer, AnAdditiveDiscAddsItsLightAndIsCutAtTheViewsEdges) {
    auto root = make<Node>();
    root->addChild(rect(0, 0, 400, 375, 0x202020));
    auto glow = [&](double x, double y, double alpha) {
        auto disc = make<Shape>();
        // Stop 100 lies 19.6 pixels out, so the core has full strength and the fade covers the
        // rest. At 35 pixels about 49% is left: 0.49·0x80 is close to 0x40.
        disc->fillRadialGradient(0, 0, 50,
                                 {{0, 0x808080, 1}, {100, 0x808080, 1}, {255, 0x808080, 0}});
        disc->blend = scene::Blend::Add;
        disc->x = x, disc->y = y, disc->alpha = alpha;
        root->addChild(disc);
    };
    glow(200, 150, 1);
    glow(100, 300, 0.5);
    // The centres lie outside the view, but at x = -15 and x = 415 the solid core still reaches
    // the edge pixels. The disc at (-40, -40) touches the view only with its bounding box, as the
    // corner is about 56 pixels away.
    for (auto [x, y] : {std::pair{-15, 100}, {415, 100}, {200, -30}, {200, 400}, {-40, -40}})
        glow(x, y, 1);
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Frame f = draw(*root, scale);
        // Takes view coordinates, so the same expectations serve both scales.
        auto at = [&](int x, int y) { return f.channel(x * scale, y * scale, 1); };
        EXPECT_NEAR(at(200, 150), 0x20 + 0x80, 2);       // the full colour at the centre
        EXPECT_NEAR(at(100, 300), 0x20 + 0x40, 2);       // half as much at half opacity
        EXPECT_NEAR(at(200, 150 + 35), 0x20 + 0x40, 12); // fading outward
        EXPECT_EQ(at(200 + 52, 150), 0x20);              // nothing beyond the rim
        EXPECT_NEAR(at(0, 100), 0x20 + 0x80, 2);         // cut at the left edge
        EXPECT_NEAR(at(399, 100), 0x20 + 0x80, 2);       // and at the right
    }
}

// A picture of `w`×`h` view pixels at `scale` whose raster pixel (x, y) is `argb(x, y)`.
ImagePtr seeThroughImage(int w, int h, int scale, const std::function<uint32_t(int, int)>& argb) {
    // The top byte of `argb` is the opacity. The colour bytes are stored as given even where it is
    // 0, so a clear pixel can still carry a colour.
    auto image = std::make_shared<Image>();
    image->width = w, image->height = h, image->scale = scale;
    image->pixels = PixelRuns(w * scale, h * scale, [&](int y, uint8_t* out) {
        for (int x = 0; x < w * scale; ++x, out += 4) {
            uint32_t c = argb(x, y);
            out[0] = uint8_t(c >> 16), out[1] = uint8_t(c >> 8), out[2] = uint8_t(c),
            out[3] = uint8_t(c >> 24);
        }
    });
    return image;
}

// Eight bands across: clear, solid stripes, one see-through colour, a ramp of opacity, solid
// blue, solid and clear pixels in turn, nearly solid and nearly clear in turn, clear.
uint32_t bandsAt(int x, int y, int width) {
    // The value changes from pixel to pixel both across and down, so a run read from the wrong
    // column or row gives other bytes.
    uint32_t stripe = uint32_t(y * 37 + x * 11) & 0xFF;
    // With a width of 30, x = 4 to 7 fall in band 1 and x = 8 to 11 in band 2.
    switch (x * 8 / width) {
    case 1:
        return 0xFF000000 | stripe << 16 | 0x3000;
    case 2:
        return 0x80C08040;
    case 3:
        // The remainder is taken before the 1 is added, so the opacity stays within 1–254 and is
        // neither clear nor solid: x = 12 gives 1 + 84 = 85.
        return uint32_t(1 + x * 7 % 254) << 24 | stripe << 8 | 0x90;
    case 4:
        return 0xFF0000FF;
    case 5:
        // Solid runs here are one pixel long, and the clear pixels between them are white
        // underneath, which would show if their colour were used.
        return (x + y) % 2 ? 0xFFFFFF00 : 0x00FFFFFF;
    case 6:
        return (x + y) % 2 ? 0xFE20A0F0 : 0x01F0A020;
    default:
        return 0x00FFFFFF;
    }
}

// How every picture of one comparison is drawn. `alpha` also sets the opacity of the fills between
// them.
struct LayCase {
    const char* name;
    double alpha;
    scene::ColorOffset tint;
    bool mirrored;
};

// Upright pictures at their raster's size and see-through fills are laid straight into a
// software target's pixels; the result must be the renderer's own to the bit: every pixel,
// opacity byte included, with pictures and fills over each other, hanging over every edge of
// the view and wholly outside it.
TEST(Renderer, PicturesAndFillsLaidStraightIntoThePixelsMatchTheRenderersOwn) {
    // At an opacity of 0.02 a solid pixel counts for only about 5 of 255, so a difference in
    // rounding would show there.
    const LayCase cases[] = {{"own opacity", 1, {}, false},
                             {"faded", 0.6, {}, false},
                             {"nearly gone", 0.02, {}, false},
                             {"tinted", 1, {40, -30, 5}, false},
                             {"tinted and faded", 0.5, {-20, 10, 60}, false},
                             {"mirrored", 1, {}, true},
                             {"mirrored and faded", 0.3, {}, true}};
    // The picture is 30×12 in a view of 400×375: the second place overlaps the first, the next six
    // hang over an edge or a corner, and the last two lie outside, as -40 + 30 is still left of 0.
    const std::pair<double, double> places[] = {{50, 40},  {62, 45},   {-10, 100}, {388, 120},
                                                {150, -5}, {200, 368}, {-12, -6},  {395, 370},
                                                {500, 20}, {-40, 10}};
    for (int scale : {1, 2})
        for (const LayCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale) + "x");
            auto root = make<Node>();
            // An opaque backdrop with a different colour at nearly every pixel. The terms grow
            // past one byte and spill into the next channel, which does no harm since the opacity
            // bits are already all set.
            root->addChild(make<Picture>(seeThroughImage(400, 375, scale, [](int x, int y) {
                return 0xFF000000 | uint32_t(x * 13 ^ y * 7) << 8 | uint32_t(x + y);
            })));
            auto image = seeThroughImage(30, 12, scale,
                                         [&](int x, int y) { return bandsAt(x, y, 30 * scale); });
            for (auto [x, y] : places) {
                auto pic = make<Picture>(image);
                // Mirroring turns the picture to the left of its origin, so the origin moves right
                // by the width of 30: for x = 50 it sits at 80 and the picture again covers 50–79.
                pic->x = c.mirrored ? x + 30 : x, pic->y = y;
                pic->scaleX = c.mirrored ? -1 : 1;
                pic->alpha = c.alpha, pic->offset = c.tint;
                root->addChild(pic);
                // The extra 0.4 puts the fill's sides between two pixels, and the fill lies over
                // this picture but under the next one.
                root->addChild(rect(x + 5.4, y + 3, 37, 9, 0xC05A21, c.alpha * 0.7));
            }
            // Both canvases draw the same tree; the one made with `false` supplies the pixels that
            // the other is held to.
            SoftwareCanvas direct(scale), renderer(scale, 400, 375, false);
            direct.draw(*root);
            renderer.draw(*root);
            std::vector<uint8_t> got = direct.pixels(), want = renderer.pixels();
            // The comparison below walks the second buffer by the first one's length, so the sizes
            // must agree before it runs.
            ASSERT_EQ(got.size(), want.size());
            auto differs = std::mismatch(got.begin(), got.end(), want.begin());
            if (differs.first == got.end()) continue;
            // Four bytes make a pixel, so at scale 1 byte 4806 belongs to pixel 1201, which is
            // column 1 of row 3.
            size_t at = size_t(differs.first - got.begin()) / 4;
            ADD_FAILURE() << "pixel " << at % size_t(400 * scale) << "," << at / size_t(400 * scale)
                          << " byte " << int(*differs.first) << " instead of "
                          << int(*differs.second);
        }
}

// The view is cleared to black only when the first thing drawn leaves some of it uncovered or
// shows through: what the frame before left must never show.
TEST(Renderer, TheViewIsClearedUnlessAnOpaqueFillCoversIt) {
    // Only the stop at the foot takes `alpha`, so the gradient can be solid at the top and
    // see-through at the bottom.
    auto gradient = [](double alpha) {
        auto sky = make<Shape>();
        sky->fillLinearGradient(0, 0, 400, 375, {{0, 0x102030, 1}, {255, 0x405060, alpha}});
        return sky;
    };
    // One degree about the view's top left corner lowers the right end of the top edge by about 7
    // pixels and opens (399, 0).
    auto rotated = rect(0, 0, 400, 375, 0x303030);
    rotated->rotation = 1;
    auto adding = rect(0, 0, 400, 375, 0x303030);
    adding->blend = scene::Blend::Add;
    auto round = make<Shape>();
    round->fillRect(0, 0, 400, 375, 0x303030, 1, 8);
    // A solid picture of the view's full height, meant to cover the view only together with a
    // second one.
    auto half = [](double x, double width) {
        auto pic = make<Picture>(
            seeThroughImage(int(width), 375, 1, [](int, int) { return 0xFF303030u; }));
        pic->x = x;
        return pic;
    };
    auto hidden = half(200, 200);
    hidden->visible = false;
    // `uncovered` is a pixel where the fills leave a gap or let what is beneath them show.
    struct Case {
        const char* name;
        std::vector<NodePtr> fills; // drawn in a group of their own
        std::pair<int, int> uncovered;
    };
    // Several cases miss full cover by very little: one column, one row, a single clear pixel, or
    // column 200 between pictures that end at 199 and start at 201.
    const Case cases[] = {
        {"short on the left", {rect(1, 0, 399, 375, 0x303030)}, {0, 100}},
        {"short at the foot", {rect(0, 0, 400, 374, 0x303030)}, {200, 374}},
        {"see-through", {rect(0, 0, 400, 375, 0x303030, 0.99)}, {200, 100}},
        {"rounded", {round}, {0, 0}},
        {"rotated", {rotated}, {399, 0}},
        {"adding", {adding}, {200, 100}},
        {"a gradient with a see-through stop", {gradient(0.5)}, {200, 374}},
        {"a picture with a clear pixel",
         {make<Picture>(seeThroughImage(
             400, 375, 1, [](int x, int y) { return x == 399 && y == 374 ? 0u : 0xFF303030u; }))},
         {399, 374}},
        {"halves a pixel apart", {half(0, 200), half(201, 199)}, {200, 100}},
        {"halves, one of them hidden", {half(0, 200), hidden}, {300, 100}},
        {"halves, one of them faded",
         {half(0, 200), rect(200, 0, 200, 375, 0x303030, 0.5)},
         {300, 100}}};
    SoftwareCanvas canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A white frame goes onto the same canvas first, so that leftovers would be bright against
        // the dark fills.
        auto white = make<Node>();
        white->addChild(rect(0, 0, 400, 375, 0xFFFFFF));
        canvas.draw(*white);
        auto root = make<Node>(), group = make<Node>();
        for (auto& fill : c.fills) group->addChild(fill);
        root->addChild(group);
        canvas.draw(*root);
        auto [x, y] = c.uncovered;
        // The mask matches only when all three channels are at least 128. For the adding fill,
        // leftover white would stay 0xFFFFFF, while over black the sum is just 0x303030.
        EXPECT_NE((Frame{canvas.pixels(), canvas.pixelWidth()}).rgb(x, y) & 0x808080, 0x808080u);
    }
    // Covered whole, by one fill or by two pictures side by side over it.
    auto root = make<Node>(), group = make<Node>();
    root->addChild(gradient(1));
    canvas.draw(*root);
    EXPECT_EQ((Frame{canvas.pixels(), canvas.pixelWidth()}).rgb(399, 374), 0x405060u);
    // The two pictures share the edge at x = 200 without a gap, so the gradient drawn under them
    // must not show at the probed corner.
    group->addChild(half(0, 200));
    group->addChild(half(200, 200));
    root->addChild(group);
    canvas.draw(*root);
    EXPECT_EQ((Frame{canvas.pixels(), canvas.pixelWidth()}).rgb(399, 374), 0x303030u);
}

// A rounded rectangle leaves its corners clear and fills the rest, translucent as asked.
TEST(Renderer, RoundedRectanglesLeaveTheirCornersOpen) {
    auto root = make<Node>();
    auto box = make<Shape>();
    // Half white over black gives about 0x80. The corner radius is 12, so (101, 101) lies outside
    // the arc, nearly 15 pixels from its centre at (112, 112), while (104, 104) is under 11 away
    // and filled.
    box->fillRect(100, 100, 100, 60, 0xFFFFFF, 0.5, 12);
    root->addChild(box);
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Frame f = draw(*root, scale);
        auto at = [&](double x, double y) { return f.rgb(int(x * scale), int(y * scale)); };
        for (auto [x, y] :
             {std::pair{101.0, 101.0}, {198.5, 101.0}, {101.0, 158.5}, {198.5, 158.5}})
            EXPECT_EQ(at(x, y), kBlack) << x << "," << y;
        for (auto [x, y] :
             {std::pair{150.0, 130.0}, {100.5, 130.0}, {150.0, 100.5}, {104.0, 104.0}})
            expectNear(f, int(x * scale), int(y * scale), 0x808080, 4);
    }
}

TEST(Renderer, DrawsOnlyInsideTheView) {
    auto root = make<Node>();
    root->addChild(rect(-50, -50, 500, 500, kRed)); // larger than the view on every side
    root->addChild(rect(450, 0, 50, 50, kBlue));    // wholly outside
    Frame f = draw(*root, 2);
    // The view is 400×375, so twice the scale gives 800×750 pixels however far the shapes reach.
    EXPECT_EQ(f.rgba.size(), size_t(800 * 750 * 4));
    for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 749}, {799, 749}})
        EXPECT_EQ(f.rgb(x, y), kRed);
}

TEST(Renderer, AddChildAtInsertsBeneath) {
    auto root = make<Node>();
    auto red = rect(0, 0, 30, 30, kRed);
    root->addChild(red);
    // Children are drawn in list order and index 0 comes first, so the blue, though added later,
    // shows only where it is wider than the red.
    root->addChildAt(rect(0, 0, 40, 40, kBlue), 0);
    Frame f = draw(*root);
    EXPECT_EQ(f.rgb(10, 10), kRed);  // the red stayed on top
    EXPECT_EQ(f.rgb(35, 35), kBlue); // the blue shows around it
}

// Children stay in order however they are added and removed, at either end or between, as a
// plain list holds them; adding beneath all of them many times over keeps that order too.
TEST(SceneNode, ChildrenKeepTheirOrderWhereverTheyAreAddedOrRemoved) {
    auto root = make<Node>();
    // The plain list that receives the same changes as the node and gives the expected order.
    std::vector<NodePtr> model;
    // The fixed start makes every run take the same steps, so the step number in a failure can be
    // reached again.
    uint32_t state = 12345;
    // A small generator whose unsigned overflow simply wraps. It returns a value under `below`,
    // which must not be 0; the callers add 1 to the size or check that the list is not empty.
    auto next = [&state](uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    for (int step = 0; step < 3000; ++step) {
        // Six of ten values add a child and three remove one, so the list tends to grow until the
        // rare clearing. A removal drawn while the list is empty does nothing.
        uint32_t op = next(10);
        if (op < 3) {
            auto child = make<Node>();
            root->addChildAt(child, 0);
            model.insert(model.begin(), child);
        } else if (op < 5) {
            auto child = make<Node>();
            root->addChild(child);
            model.push_back(child);
        } else if (op == 5) {
            auto child = make<Node>();
            // The index may equal the size, which adds the child at the end.
            size_t at = next(uint32_t(model.size() + 1));
            root->addChildAt(child, at);
            model.insert(model.begin() + std::ptrdiff_t(at), child);
        } else if (op < 9 && !model.empty()) {
            size_t at = op == 6 ? 0 : op == 7 ? model.size() - 1 : next(uint32_t(model.size()));
            // The model's pointer keeps the node alive after it leaves the tree, so its parent can
            // still be checked; the model's entry must go last.
            model[at]->removeFromParent();
            EXPECT_EQ(model[at]->parent(), nullptr);
            model.erase(model.begin() + std::ptrdiff_t(at));
        } else if (op == 9 && next(50) == 0) {
            root->removeAllChildren();
            model.clear();
        }
        ASSERT_EQ(root->numChildren(), model.size()) << "step " << step;
        ASSERT_TRUE(std::equal(model.begin(), model.end(), root->children().begin(),
                               root->children().end()))
            << "step " << step;
    }
}

TEST(Renderer, HighResolutionArtKeepsItsDetailAtItsScale) {
    // 2×2 view pixels, 4×4 raster pixels: only the top-left raster pixel is red.
    auto image = makeImage(
        2, 2, [](int x, int y) { return x == 0 && y == 0 ? kRed : kBlue; }, 2);
    auto root = make<Node>();
    auto pic = make<Picture>(image);
    pic->x = 10, pic->y = 10;
    root->addChild(pic);
    // Drawn at the picture's own scale, each raster pixel fills one output pixel, so the picture
    // covers 20–23 both ways and the red must not bleed into its neighbour.
    Frame f = draw(*root, 2);
    EXPECT_EQ(f.rgb(20, 20), kRed);
    EXPECT_EQ(f.rgb(21, 20), kBlue);
    EXPECT_EQ(f.rgb(23, 23), kBlue);
    EXPECT_EQ(f.rgb(24, 24), kBlack);
}

// The bounding box of the pixels that are not black.
struct Box {
    // The box starts inside out, so the first lit pixel sets all four sides. The sides are
    // inclusive, and a right side of -1 means that no pixel was lit.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// Looks at the rows from `fromY` up to but not including `toY`, over the whole width.
Box litBox(const Frame& f, int fromY, int toY) {
    Box b;
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.rgb(x, y) != kBlack) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

TEST(Renderer, TextLabelsDrawCentredLinesInTheirColour) {
    auto root = make<Node>();
    auto label = make<scene::TextLabel>();
    label->text = "Pelko\nQuest";
    // The label is as wide as the view, so centred lines have their middle near x = 200.
    label->width = 400, label->fontSize = 20, label->y = 100, label->colour = 0xFFFF00;
    root->addChild(label);
    Frame f = draw(*root);
    // The split at y = 124 gives each line a band of its own, so the two can be measured apart.
    Box first = litBox(f, 100, 124), second = litBox(f, 124, 160);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NEAR((first.left + first.right) / 2.0, 200, 3);
    EXPECT_NEAR((second.left + second.right) / 2.0, 200, 3);
    EXPECT_GT(second.top, first.bottom);
    EXPECT_EQ(litBox(f, 0, 100).right, -1);
    // One pixel of the exact colour is enough, since pixels at the edge of a letter may be mixed
    // with the black.
    bool yellow = false;
    for (int y = first.top; y <= first.bottom; ++y)
        for (int x = first.left; x <= first.right; ++x) yellow |= f.rgb(x, y) == 0xFFFF00;
    EXPECT_TRUE(yellow);
}

TEST(ClickRegions, HoverShowsTheHighlightAndAClickRunsTheTopmostRegion) {
    ClickRegions regions;
    std::vector<int> clicks;
    auto below = regions.add({10, 10, 100, 50, [&] { clicks.push_back(1); }});
    // This region lies inside the first, covering x 50–69 and y 20–39, so both contain (55, 25)
    // and the one added later must win.
    auto above = regions.add({50, 20, 20, 20, [&] { clicks.push_back(2); }, true, false});
    auto root = make<Node>();
    // The highlights are ordinary nodes and show only once they are in a drawn tree; the regions
    // then switch them as the pointer moves.
    root->addChild(regions.highlight(below));
    root->addChild(regions.highlight(above));

    regions.pointerMove(20, 15);
    EXPECT_TRUE(regions.hovering(below));
    EXPECT_TRUE(regions.wantsHandCursor());
    Frame lit = draw(*root);
    EXPECT_NEAR(lit.channel(20, 15, 0), 51, 2); // white at 20% over black
    EXPECT_NEAR(lit.channel(55, 25, 0), 51, 2); // one veil only: the other stays hidden

    regions.pointerMove(55, 25);
    EXPECT_TRUE(regions.hovering(above));
    EXPECT_FALSE(regions.hovering(below));
    EXPECT_FALSE(regions.wantsHandCursor()); // this one keeps the arrow

    regions.pointerDown(55, 25);
    regions.pointerDown(20, 59);
    regions.pointerDown(20, 60); // just outside: edges are open at the far side
    // Each press ran a single region: the one at (55, 25) did not reach the region beneath, and
    // the one at y = 60, which is 10 + 50, ran none.
    EXPECT_EQ(clicks, (std::vector<int>{2, 1}));

    regions.pointerMove(300, 300);
    EXPECT_FALSE(regions.wantsHandCursor());
    // Leaving all regions must hide the highlight again as well as reset the cursor.
    EXPECT_EQ(draw(*root).rgb(20, 15), kBlack);
}

TEST(ClickRegions, RemovingARegionTakesItsHighlightAwayEvenFromItsOwnClick) {
    ClickRegions regions;
    // Declared ahead of the region because the callback captures it by reference and reads the
    // value that `add` has stored by then.
    ClickRegions::Id id = 0;
    int clicks = 0;
    id = regions.add({0, 0, 50, 50, [&] {
                          ++clicks;
                          // The region is removed while its own callback is still running, so the
                          // click handling has to survive losing it halfway.
                          regions.remove(id);
                      }});
    auto root = make<Node>();
    root->addChild(regions.highlight(id));
    InputEvent down;
    down.kind = InputEvent::PointerDown, down.x = 10, down.y = 10;
    EXPECT_TRUE(regions.handle(down));
    // The second press finds no region and still counts as handled, so the result does not tell
    // whether a region was hit.
    EXPECT_TRUE(regions.handle(down));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(root->numChildren(), 0u);
    EXPECT_FALSE(regions.wantsHandCursor());
    EXPECT_FALSE(regions.handle(InputEvent{}));
}

// Runs a fixed number of frames and counts what it saw.
struct CountingHandler : FrameHandler {
    // A `stopAt` of 0 means that the handler never asks to stop and the caller's frame limit has
    // to end the run.
    uint64_t frames = 0, stopAt = 0;
    void event(const InputEvent&) override {}
    void frame() override { ++frames; }
    bool finished() const override { return stopAt && frames >= stopAt; }
};

TEST(SdlApp, HeadlessRunsExactFramesWithSilentStandIns) {
    AppOptions options;
    options.headless = true;
    SdlApp app(options);
    EXPECT_EQ(app.scale(), 1);
    // Checked with an assertion that ends the test, because comparing addresses below would also
    // pass judgement on a null pointer.
    ASSERT_NE(app.nullAudio(), nullptr);
    EXPECT_EQ(&app.audio(), app.nullAudio());
    EXPECT_NE(dynamic_cast<FakeBrowser*>(&app.browser()), nullptr);

    CountingHandler counter;
    app.run(counter, 250);
    EXPECT_EQ(counter.frames, 250u);
    CountingHandler stopper;
    stopper.stopAt = 7;
    // A limit of 0 sets no limit, so this run ends only because the handler reports that it is
    // finished after 7 frames.
    app.run(stopper, 0);
    EXPECT_EQ(stopper.frames, 7u);
}

TEST(SdlApp, ScreenshotWritesTheViewAsAPng) {
    AppOptions options;
    options.headless = true;
    SdlApp app(options);
    app.root()->addChild(rect(0, 0, 400, 375, kRed));
    TempDir dir;
    auto file = dir / "shot.png";
    ASSERT_TRUE(app.screenshot(file));
    // The size shows only that something was written; the picture's content is not read back.
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    // A file that cannot be written is reported through the return value.
    EXPECT_FALSE(app.screenshot("/nonexistent-dir/shot.png"));
}

TEST(SdlApp, WindowRunsTheTickAndHonoursTheFrameLimit) {
    // SDL chooses its video driver when it starts, so this has to come before the app is made. The
    // setting stays in place for the rest of the process.
    setenv("SDL_VIDEODRIVER", "dummy", 1); // a window without a display
    AppOptions options;
    options.scale = 2;
    // Muting selects the silent audio in a windowed app too, which the check for `nullAudio`
    // relies on.
    options.mute = true;
    SdlApp app(options);
    EXPECT_EQ(app.scale(), 2);
    ASSERT_NE(app.nullAudio(), nullptr);
    app.root()->addChild(rect(0, 0, 10, 10, kRed));
    CountingHandler counter;
    // The handler never finishes by itself here, so the limit of 3 must stop the windowed loop.
    app.run(counter, 3);
    EXPECT_EQ(counter.frames, 3u);
}

} // namespace
