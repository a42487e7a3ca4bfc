/*
 * Lists the catalogue's names, maps them to art files for three themes and fills one look-up table
 * per theme, plus one for no theme. The constructor loads each name's default image first and
 * shares it with the themes that have no file of their own. AccessGFX chooses the table at the
 * moment of the call, so a picture made earlier keeps its image when the level's theme changes.
 * The makePicture functions wrap catalogue images for the scene, while screenPicture asks the art
 * library directly, past these tables.
 */
#include "objects/assets/GFX.hpp"

#include <iostream>

#include "Pelko.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "platform/SvgImage.hpp"

namespace {

// Both ends are included: "lava_" from 1 to 7 adds seven names, lava_1 to lava_7.
void addSeries(std::vector<std::string>& out, const std::string& stem, int from, int to,
               const std::string& tail = "") {
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i) + tail);
}

// One character tells the tiles apart, and case matters: ten digits, a to z and A to U make 57
// names.
std::vector<std::string> tileNames() {
    std::vector<std::string> out;
    auto add = [&](char from, char to) {
        for (char c = from; c <= to; ++c) out.push_back(std::string("Wall_") + c);
    };
    add('0', '9');
    add('a', 'z');
    add('A', 'U');
    return out;
}

std::vector<std::string> sceneryNames() {
    std::vector<std::string> out;
    addSeries(out, "back_", 1, 5);
    addSeries(out, "back_clouds_", 1, 8);
    for (const char* n : {"back_hill", "back_hill_big", "back_hill_big_22", "back_hill_big_222"})
        out.push_back(n);
    addSeries(out, "back_column_", 1, 4);
    addSeries(out, "back_forest_", 1, 4);
    addSeries(out, "back_cloud_", 1, 3);
    // The number follows the side letter directly, as in back_grass_l1.
    for (const char* side : {"l", "m", "r"})
        addSeries(out, std::string("back_grass_") + side, 1, 3);
    addSeries(out, "back_fence_", 1, 3);
    addSeries(out, "back_tree_", 1, 5);
    out.push_back("back_lantern");
    addSeries(out, "finish_", 1, 4);
    addSeries(out, "lava_", 1, 7);
    addSeries(out, "elevator_", 1, 4);
    addSeries(out, "bonus_bonus_", 1, 5);
    out.push_back("bonus_brick");
    out.push_back("bonus_used");
    return out;
}

std::vector<std::string> heroAndItemNames() {
    std::vector<std::string> out;
    // Each size gets seven names, three walking and four poses. That includes
    // object_pelko0_crouch, which has no file of its own; defaultFile points it to another one.
    for (int size = 0; size < 3; ++size) {
        std::string stem = "object_pelko" + std::to_string(size);
        addSeries(out, stem + "_walk_", 1, 3);
        for (const char* pose : {"_jump", "_brake", "_crouch", "_enter"})
            out.push_back(stem + pose);
    }
    out.push_back("object_pelko2_fire");
    out.push_back("object_pelko_dead");
    addSeries(out, "object_coin_", 1, 3);
    for (const char* n : {"object_shroom", "object_lifeshroom", "object_killshroom"})
        out.push_back(n);
    addSeries(out, "object_flower_", 1, 4);
    addSeries(out, "object_star_", 1, 4);
    out.push_back("object_radish");
    return out;
}

std::vector<std::string> enemyNames() {
    std::vector<std::string> out{"enemy_mobbit"};
    // Each colour adds six names: enemy_tortel_green_1 and _2, then enemy_shell_green_1 to _4, and
    // the same for red.
    for (const char* colour : {"green", "red"}) {
        addSeries(out, std::string("enemy_tortel_") + colour + "_", 1, 2);
        addSeries(out, std::string("enemy_shell_") + colour + "_", 1, 4);
    }
    addSeries(out, "enemy_fly_green_", 1, 2);
    addSeries(out, "enemy_fly_red_", 1, 2);
    addSeries(out, "enemy_hardbug_", 1, 2);
    addSeries(out, "enemy_hardbug_shell_", 1, 4);
    addSeries(out, "enemy_prickel_", 1, 2);
    addSeries(out, "enemy_prickel_shell_", 1, 2);
    addSeries(out, "enemy_nimbrel_", 1, 2);
    addSeries(out, "enemy_hammer_", 1, 2);
    addSeries(out, "enemy_bullet_", 1, 3);
    addSeries(out, "enemy_jumper_", 1, 3);
    addSeries(out, "enemy_snapweed_", 1, 2);
    addSeries(out, "enemy_thornweed_", 1, 3);
    addSeries(out, "enemy_flareweed_", 1, 2);
    out.push_back("enemy_mill");
    addSeries(out, "vorgul_", 1, 4);
    addSeries(out, "vorgul_flame_", 1, 3);
    return out;
}

std::vector<std::string> effectAndHudNames() {
    std::vector<std::string> out{"effect_mobbit_stomped", "effect_fire_boom", "effect_hammer"};
    addSeries(out, "effect_coin_boom_", 1, 3);
    addSeries(out, "effect_coin_jump_", 1, 4);
    for (const char* award : {"100", "200", "500", "1000", "2000", "5000", "8000", "1up"})
        out.push_back(std::string("effect_points_") + award);
    // font_0 has to stay in this list: AccessGFX falls back on it for unknown names, and its at()
    // would throw without it.
    addSeries(out, "font_", 0, 9);
    out.push_back("font_-");
    for (const char* mark : {"font_plus", "font_colon", "font_dot", "font_level", "font_game"})
        out.push_back(mark);
    addSeries(out, "font_coin_", 1, 3);
    for (const char* n : {"font_head", "font_pelko", "font_time", "font_world", "font_x",
                          "gameover", "continue", "quit"})
        out.push_back(n);
    return out;
}

// Only twelve tiles change with the theme: Wall_0 to Wall_9, Wall_a and Wall_b. The length test
// comes first, so name[5] exists and is the last character.
bool isThemedTile(const std::string& name) {
    if (name.size() != 6 || name.compare(0, 5, "Wall_") != 0) return false;
    char c = name[5];
    return (c >= '0' && c <= '9') || c == 'a' || c == 'b';
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> list) {
    for (const char* n : list)
        if (name == n) return true;
    return false;
}

} // namespace

// The list is built on the first call and then reused. The constructor loads nothing but these
// names, so a new picture has to be added to one of the families above, or AccessGFX answers with
// font_0.
const std::vector<std::string>& GFX::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (auto part :
             {tileNames(), sceneryNames(), heroAndItemNames(), enemyNames(), effectAndHudNames()})
            out.insert(out.end(), part.begin(), part.end());
        return out;
    }();
    return all;
}

std::string GFX::defaultFile(const std::string& name) {
    // The small hero has no crouching picture of its own.
    return name == "object_pelko0_crouch" ? "object_pelko0_walk_1" : name;
}

// An empty result means that the default picture stays, as it does for any theme outside 1 to 3.
// Theme 2 with "Wall_a" gives "theme2/Wall_a"; theme 1 with "enemy_mobbit" gives
// "variants/enemy_mobbit_2".
std::string GFX::themeFile(uint32_t theme, const std::string& name) {
    if (theme < 1 || theme > 3) return "";
    if (isThemedTile(name)) return "theme" + std::to_string(theme) + "/" + name;
    auto variant = [&](int v) { return "variants/" + name + "_" + std::to_string(v); };
    // Themes 1 and 3 share one variant; theme 2 keeps the default.
    if (isOneOf(name, {"enemy_mobbit", "effect_mobbit_stomped"}))
        return theme == 2 ? "" : variant(2);
    // The two blocks number their variants the opposite way round: under theme 1 the brick takes 3
    // and the used block 2, under theme 3 the brick takes 2 and the used block 3.
    if (name == "bonus_brick") return theme == 1 ? variant(3) : theme == 3 ? variant(2) : "";
    if (name == "bonus_used") return theme == 1 ? variant(2) : theme == 3 ? variant(3) : "";
    // back_tree_1 is absent from this list, so it looks the same under every theme.
    if (theme == 2 && isOneOf(name, {"back_fence_1", "back_fence_2", "back_fence_3", "back_tree_2",
                                     "back_tree_3", "back_tree_4", "back_tree_5"}))
        return variant(2);
    return "";
}

// The tables hold the library's own image objects, not copies, so pixels that
// ArtLibrary::takePixels puts into them later also show in pictures made from this catalogue.
GFX::GFX(const ArtLibrary& art) {
    for (const std::string& name : names()) {
        ImagePtr plain = load(art, defaultFile(name));
        byTheme_[0][name] = plain;
        for (uint32_t theme = 1; theme <= 3; ++theme) {
            std::string file = themeFile(theme, name);
            byTheme_[theme][name] = file.empty() ? plain : load(art, file);
        }
    }
    if (!missing_.empty()) {
        std::cerr << "pelko: warning: " << missing_.size()
                  << " pictures are missing and show a placeholder:";
        for (auto& m : missing_) std::cerr << ' ' << m;
        std::cerr << '\n';
    }
}

// A missing file is noted and replaced by a 25 by 25 placeholder at the library's scale, so one
// absent picture does not stop the start-up.
ImagePtr GFX::load(const ArtLibrary& art, const std::string& file) {
    if (ImagePtr image = art.find(file)) return image;
    missing_.push_back(file);
    return placeholderImage(file, 25, 25, art.scale());
}

ImagePtr GFX::AccessGFX(const std::string& name) const {
    uint32_t theme = Pelko::levelGenre;
    // Table 0 holds the plain defaults and serves every genre outside 1 to 3.
    const auto& table = byTheme_[theme >= 1 && theme <= 3 ? theme : 0];
    auto it = table.find(name);
    return it != table.end() ? it->second : table.at("font_0");
}

// Pelko::classGFX must be set before the first call, as it is used here without a test.
std::shared_ptr<scene::Picture> makePicture(const std::string& name, double x, double y) {
    return makePicture(Pelko::classGFX->AccessGFX(name), x, y);
}

std::shared_ptr<scene::Picture> makePicture(ImagePtr image, double x, double y) {
    auto picture = scene::make<scene::Picture>(std::move(image));
    picture->x = x;
    picture->y = y;
    return picture;
}

std::shared_ptr<scene::Picture> screenPicture(const std::string& name) {
    const ArtLibrary* art = Pelko::services.art;
    // Without an art library, or without a file of that name, the picture is still made, around a
    // null image, so callers get a node either way.
    return scene::make<scene::Picture>(art ? art->find("screens/" + name) : nullptr);
}
