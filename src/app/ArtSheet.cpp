/*
 * Renders a contact sheet of the art into one PNG. Picture names are first grouped into titled
 * families, then each name is resolved to its theme variants, and `Layout` places them in rows in
 * a scene tree. Only when the last row is placed is the height known, so the backdrop is filled
 * and the tree rendered at the end. Looking up variants changes the game-wide `Pelko::levelGenre`,
 * which is left at 0.
 */
#include "app/ArtSheet.hpp"

#include <algorithm>
#include <iostream>
#include <map>

#include "Pelko.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/assets/GFX.hpp"
#include "platform/DataDir.hpp"
#include "platform/Png.hpp"
#include "platform/SdlRenderer.hpp"

namespace {

// The other sizes are in view units; the PNG has `kScale` pixels for each of them.
constexpr int kScale = 2;
constexpr double kSheetWidth = 1200;
constexpr double kGap = 8;
constexpr double kLabelHeight = 12;

struct Family {
    const char* title;
    std::vector<std::string> names;
};

// The first matching prefix wins, so "object_pelko" has to stand before "object_", or the hero's
// pictures would land among the items.
std::string familyOf(const std::string& name) {
    for (const char* prefix : {"Wall_", "back_", "finish_", "lava_", "elevator_", "bonus_",
                               "object_pelko", "object_", "enemy_", "vorgul", "effect_", "font_"})
        if (name.rfind(prefix, 0) == 0) return prefix;
    return "screens";
}

const char* titleOf(const std::string& family) {
    static const std::map<std::string, const char*> titles = {
        {"Wall_", "Tiles (default, theme 1, 2, 3)"},
        {"back_", "Scenery"},
        {"finish_", "Goal"},
        {"lava_", "Lava"},
        {"elevator_", "Lifts"},
        {"bonus_", "Blocks"},
        {"object_pelko", "Hero"},
        {"object_", "Items"},
        {"enemy_", "Enemies"},
        {"vorgul", "Boss"},
        {"effect_", "Effects"},
        {"font_", "HUD"},
        {"screens", "Screens"}};
    // `at` throws for an unknown family, so each prefix in `familyOf` needs a title here.
    return titles.at(family);
}

std::vector<Family> families(const ArtLibrary& art) {
    std::vector<Family> out;
    auto add = [&](const std::string& family, const std::string& name) {
        // Only the latest family is compared, so names of one family must come in a row; a
        // scattered one would get several headings.
        if (out.empty() || out.back().title != std::string(titleOf(family)))
            out.push_back({titleOf(family), {}});
        out.back().names.push_back(name);
    };
    for (const std::string& name : GFX::names()) add(familyOf(name), name);
    for (const std::string& key : art.keys())
        if (key.rfind("screens/", 0) == 0) add("screens", key);
    return out;
}

// The pictures of one name: the default first, then every distinct theme variant.
std::vector<ImagePtr> variantsOf(const GFX& gfx, const ArtLibrary& art, const std::string& name) {
    // Screens are looked up directly in the library by key and have no theme variants.
    if (name.rfind("screens/", 0) == 0) return {art.find(name)};
    std::vector<ImagePtr> out;
    for (uint32_t theme = 0; theme <= 3; ++theme) {
        Pelko::levelGenre = theme;
        ImagePtr image = gfx.AccessGFX(name);
        // Compares pointers, not pixels: a name that gives one picture for themes 0, 1 and 3 and
        // another for 2 yields two entries.
        if (std::find(out.begin(), out.end(), image) == out.end()) out.push_back(image);
    }
    Pelko::levelGenre = 0;
    return out;
}

// A cursor that fills rows from left to right; `rowHeight` is the tallest cell so far, label
// included, and tells `newRow` how far to go down.
struct Layout {
    scene::NodePtr root = scene::make<scene::Node>();
    double x = kGap, y = kGap, rowHeight = 0;

    void newRow() {
        x = kGap;
        y += rowHeight + kGap;
        rowHeight = 0;
    }
    void label(const std::string& text, double lx, double ly, double width, double size) {
        auto t = scene::make<scene::TextLabel>();
        t->text = text, t->width = width, t->fontSize = size, t->x = lx, t->y = ly;
        t->colour = 0x202020;
        root->addChild(t);
    }
    void cell(const std::string& name, const std::vector<ImagePtr>& images) {
        double w = 0, h = 0;
        for (auto& image : images) w += image->width + 2, h = std::max(h, double(image->height));
        // One picture 25 wide needs 27 and is widened to 96; four of them need 108 and stay so.
        // Cells of 96 advance by 104, so eleven fit in a row.
        w = std::max(w, 96.0); // room for the label
        if (x + w > kSheetWidth) newRow();
        double px = x;
        for (auto& image : images) {
            auto pic = scene::make<scene::Picture>(image);
            pic->x = px, pic->y = y;
            root->addChild(pic);
            px += image->width + 2;
        }
        label(name, x, y + h + 1, w, 7);
        x += w + kGap;
        rowHeight = std::max(rowHeight, h + kLabelHeight);
    }
};

} // namespace

bool drawArtSheet(const std::filesystem::path& png) {
    ArtLibrary art(dataDir() / "art", kScale, ArtLibrary::Mode::Raster);
    // Art errors are reported but do not stop the sheet; the return value tells only whether the
    // PNG was written.
    for (auto& error : art.errors()) std::cerr << "pelko: " << error << "\n";
    GFX gfx(art);
    Layout layout;
    // Joins the root before the pictures so that it lies behind them, though its size is still
    // unknown.
    auto backdrop = scene::make<scene::Shape>();
    layout.root->addChild(backdrop);
    for (const Family& family : families(art)) {
        layout.label(family.title, kGap, layout.y, 300, 12);
        layout.y += 18;
        for (const std::string& name : family.names) layout.cell(name, variantsOf(gfx, art, name));
        // Closes the last, partly filled row so that the next heading starts below its tallest
        // cell.
        layout.newRow();
        layout.y += kGap;
    }
    int width = int(kSheetWidth + kGap), height = int(layout.y + kGap);
    backdrop->fillRect(0, 0, width, height, 0x9fc7d9); // a mid tone: light and dark art both read
    auto rgba = SdlRenderer::renderToRgba(*layout.root, kScale, width, height);
    return writePng(png, width * kScale, height * kScale, rgba);
}
