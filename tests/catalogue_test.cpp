// Every shipped level file held against the catalogue: its settings, size, start, how it
// ends, the tiles it uses, its pits and what it places.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "objects/levels/LevelFile.hpp"
#include "objects/levels/Placements.hpp"

namespace {

// Holds one level file's reference entry. The test reads the level with the same id, boils the
// definition down to these same values through tilesOf, openRunsOf and factsOf, and compares them
// one by one. The catalogue below fills the fields by position, so adding or moving a field means
// touching every entry.
struct Expected {
    uint32_t id;
    // An empty optional never equals one holding 0, so an entry marked kept fails against a file
    // that sets 0, and the reverse.
    std::optional<uint32_t> genre, music, sky; // empty: the level keeps the previous value
    uint32_t width;
    LevelPoint start;
    // Order is free because the test sorts this string, but a repeated character fails: the file's
    // side holds each character once.
    std::string tiles;  // every character of the map but the blank
    uint32_t openRuns;  // runs of open cells in the bottom row
    std::string things; // "fact count" items separated by ';' (see factsOf)
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Expected. Without it the report shows the struct's raw bytes.
void PrintTo(const Expected& e, std::ostream* out) {
    *out << "level " << e.id;
}

constexpr std::nullopt_t kept = std::nullopt;

// Scenery counts use the kind names; "AddGraphic" are the fences and trees.
const Expected kCatalogue[] = {
    {0,
     0,
     0,
     0,
     211,
     {75, 325},
     "0123cdefghM",
     4,
     "Finish 1; Finish 4825 325 1; Coin 39; Brick 40; BrickMulti 2; Bonus 8; Bonus coin 6; "
     "Bonus mushroom 2; Mobbit 19; FlyGreen 1; Background 32; Cloud 11; Grass 28; "
     "AddGraphic 67"},
    {1,
     1,
     1,
     1,
     269,
     {75, 325},
     "0123cdeM",
     6,
     "Finish 1; Finish 5275 325 1; Coin 41; Brick 11; Bonus 8; Bonus coin 5; Bonus mushroom 1; "
     "Bonus life 1; Bonus star 1; Mobbit 13; ShellkinGreen 10; FlyGreen 2; FlyRed 1; "
     "Snapweed 5; Background 25; Cloud 14; AddGraphic 37"},
    {2,
     0,
     0,
     0,
     253,
     {75, 325},
     "0123cdeM",
     6,
     "Finish 1; Finish 5275 325 1; Coin 47; Bonus 8; Bonus coin 7; Bonus mushroom 1; Mobbit 17; "
     "ShellkinRed 6; Prickel 1; Snapweed 11; Background 25; Cloud 12; Grass 39; AddGraphic 3"},
    {3,
     0,
     2,
     0,
     243,
     {75, 325},
     "012345cdezMR",
     7,
     "Finish 1; Finish 5275 325 1; Coin 47; Bonus 11; Bonus coin 10; Bonus mushroom 1; Mobbit 10; "
     "ShellkinRed 2; FlyGreen 13; Snapweed 10; Snapweed down 7; Mill 5; Mill r120 s1 5; "
     "Background 30; Cloud 11; Grass 8; AddGraphic 3"},
    {4,
     0,
     0,
     0,
     248,
     {50, 225},
     "01cdefghM",
     8,
     "Finish 1; Finish 5150 300 1; Coin 25; Brick 16; BrickMulti 3; Bonus 18; Bonus coin 15; "
     "Bonus coin hidden 1; Bonus mushroom 1; Bonus star 1; Mobbit 5; ShellkinRed 3; "
     "FlyGreen 5; FlyRed 1; Prickel 8; Snapweed 1; ElevatorLoop 4; ElevatorLoop 75 wide 1 4; "
     "Background 23; Cloud 22; Grass 44; AddGraphic 164"},
    {5,
     0,
     1,
     0,
     267,
     {50, 225},
     "cdeghM",
     21,
     "Finish 1; Finish 5900 200 1; Coin 12; Bonus 1; Bonus mushroom 1; ShellkinRed 18; FlyRed 28; "
     "Prickel 3; ElevatorLoop 21; ElevatorLoop 100 wide 1 21; Background 29; Cloud 21; "
     "Lantern 8"},
    {6,
     1,
     2,
     1,
     257,
     {75, 325},
     "MST",
     2,
     "Finish 1; Finish 5275 325 1; Coin 51; Bonus 9; Bonus coin 9; Mobbit 3; ShellkinGreen 1; "
     "ShellkinRed 15; FlyRed 1; Prickel 7; Snapweed 12; Snapweed down 1; Thornweed 2; "
     "Cannon 1; Mill 4; Mill r120 s1 4; Lava 24; Lava on the bottom row 24; Background 10; Lantern "
     "21"},
    {7, kept, 13, kept, 30, {0, 0}, "dg", 0, "GameEnd 1; Cloud 4; Grass 7; AddGraphic 24"},
    {8,
     1,
     1,
     1,
     133,
     {75, 225},
     "M",
     1,
     "GameEnd first 1; GameEnd 1; Finish 1; Finish 2350 250 1; Back 1 1; Back 1"},
    {9,
     2,
     0,
     1,
     340,
     {75, 250},
     "0123wxyM",
     28,
     "Finish 1; Finish 7900 325 1; Back 5 1; Back 1; Coin 58; Brick 6; BrickMulti 3; Bonus 13; "
     "Bonus used 7; Bonus coin 4; Bonus poison hidden 1; Bonus star hidden 1; Mobbit 3; "
     "FlyGreen 1; Hardbug 1; Nimbrel 1; Snapweed 1; Flareweed 2; Cloud 36; Grass 51; "
     "AddGraphic 157"},
    {10,
     2,
     0,
     1,
     267,
     {125, 200},
     "0123wxyMQRS",
     3,
     "Finish 1; Finish 5850 325 1; Back 5 1; Back 1; Coin 34; Brick 7; BrickMulti 1; Bonus 13; "
     "Bonus used 11; Bonus mushroom hidden 1; Bonus life hidden 1; Mobbit 3; FlyRed 7; "
     "Prickel 17; HammerShellkin 1; Snapweed 1; Cannon 11; Grass 3; AddGraphic 41"},
    {11,
     3,
     2,
     kept,
     212,
     {25, 75},
     "012345ABCDEFGHIJKLOPSU",
     5,
     "Checkpoint 4450 75 1; Back 3 1; Back 1; Coin 42; Brick 11; BrickMulti 2; Bonus 10; "
     "Bonus used 3; Bonus coin 1; Bonus coin hidden 4; Bonus mushroom hidden 1; "
     "Bonus life hidden 1; ShellkinRed 2; FlyGreen 1; FlyRed 2; Prickel 4; HammerShellkin 1; "
     "HammerShellkin fire 1; JumperThrower 1; JumperThrower 5075 350 -9 0 180 1 0 1; "
     "Snapweed 3; Snapweed down 3; Flareweed 4; Vorgul 1; Vorgul 5050 75 4875 6 10 5 3 20 1; "
     "Cannon 5; Mill 1; Mill r130 s2 a50 1; ElevatorLoop 1; ElevatorLoop 50 wide -3 1; "
     "ElevatorFall 3; ElevatorFall 100 wide 1; ElevatorFall 50 wide 1; ElevatorFall 25 wide 1; "
     "Lava 109; Lava on the bottom row 109"},
    {12,
     1,
     1,
     kept,
     308,
     {100, 25},
     "01236789abqrstuvNRS",
     6,
     "Finish 1; Finish 7075 300 1; Back 1 1; Back 1; Coin 69; Brick 3; BrickMulti 1; Bonus 9; "
     "Bonus coin 2; Bonus coin hidden 5; Bonus mushroom hidden 1; Bonus life hidden 1; "
     "FlyGreen 5; Prickel 4; Flareweed 3; Cannon 9; Lantern 27; AddGraphic 19"},
    {13,
     0,
     0,
     0,
     261,
     {125, 175},
     "0123cdefghijklmnopM",
     19,
     "Finish 1; Finish 5825 300 1; Back 2 1; Back 1; Coin 60; Brick 6; Bonus 7; Bonus coin 2; "
     "Bonus poison 3; Bonus used 1; Bonus star 1; Mobbit 3; ShellkinRed 2; FlyGreen 7; "
     "FlyRed 11; Prickel 9; Nimbrel 1; HammerShellkin 1; HammerShellkin fire 1; Flareweed 2; "
     "Thornweed 12; Background 34; Grass 4; AddGraphic 16"},
    {14,
     0,
     0,
     0,
     214,
     {50, 175},
     "0123cdefghMRS",
     1,
     "Finish 1; Finish 4600 300 1; Back 4 1; Back 1; Coin 44; Brick 1; BrickMulti 1; Bonus 7; "
     "Bonus used 2; Bonus coin 3; Bonus poison 1; Bonus mushroom 1; Mobbit 17; ShellkinRed 1; "
     "Prickel 15; HammerShellkin 3; HammerShellkin fire 1; Flareweed 2; Thornweed 17; "
     "Cannon 23; Background 6; Cloud 7; Grass 38; AddGraphic 128"},
    {15,
     3,
     2,
     kept,
     228,
     {25, 275},
     "0123ABCDEFGHIJKLU",
     2,
     "Pipein 1; Pipein 4925 275 down next 1; Back 3 1; Back 1; Coin 41; Bonus 2; "
     "Bonus mushroom hidden 1; Bonus life hidden 1; Prickel 5; HammerShellkin 4; "
     "HammerShellkin fire 2; Flareweed 3; Thornweed 10; Cannon 4; ElevatorFall 1; "
     "ElevatorFall 25 wide 1; Lava 118; Lava on the bottom row 118"},
    {16,
     3,
     kept,
     kept,
     17,
     {200, 0},
     "45CDMO",
     1,
     "Back 3 1; Back 1; Vorgul 1; Vorgul 350 200 0 9 15 15 15 5 1; LastLevel 1; Lava 16; "
     "Lava on the bottom row 16; Lantern 4"},
    {17, kept, 13, kept, 16, {0, 0}, "dg", 0, "GameEnd 1; Cloud 4; Grass 7; AddGraphic 24"},
};

// Argument i must exist, since the index is not checked, and must hold a double: std::get throws
// std::bad_variant_access for a flag, which is why flags are read with std::get<bool> instead.
double number(const Placement& p, size_t i) {
    return std::get<double>(p.args[i]);
}

// Default stream formatting drops the empty fraction, so 120.0 becomes "120"; std::to_string on a
// double would give "120.000000" and match no entry in the catalogue.
std::string whole(const Placement& p, size_t i) {
    std::ostringstream out;
    out << number(p, i);
    return out.str();
}

// Joins the arguments with single spaces, as in "4825 325 1". It suits only kinds whose arguments
// are all numbers, because number throws on a flag.
std::string wholes(const Placement& p) {
    std::ostringstream out;
    for (size_t i = 0; i < p.args.size(); ++i) out << (i ? " " : "") << number(p, i);
    return out.str();
}

// The facts that distinguish one placement of a kind from another, besides its kind.
std::vector<std::string> detailsOf(const Placement& p) {
    // The position in this table is the bonus's third argument, which must lie from 0 to 5. A type
    // of 2 with the hidden flag set gives "Bonus mushroom hidden".
    static const char* const bonusTypes[] = {"used", "coin", "mushroom", "poison", "life", "star"};
    const std::string& kind = p.kind->name;
    if (kind == "Bonus")
        return {"Bonus " + std::string(bonusTypes[size_t(number(p, 2))]) +
                (std::get<bool>(p.args[3]) ? " hidden" : "")};
    // The sign of the third argument tells the direction. These are counted on top of the kind
    // itself, so "Snapweed 10; Snapweed down 7" means ten in all, seven of them pointing down.
    if ((kind == "Snapweed" || kind == "Flareweed") && number(p, 2) < 0) return {kind + " down"};
    if (kind == "HammerShellkin" && std::get<bool>(p.args[2])) return {kind + " fire"};
    if (kind == "ElevatorLoop") return {kind + " " + whole(p, 2) + " wide " + whole(p, 4)};
    if (kind == "ElevatorFall") return {kind + " " + whole(p, 2) + " wide"};
    // The last part appears only when it is not zero: 120, 1, 0 gives "Mill r120 s1" and 130, 2,
    // 50 gives "Mill r130 s2 a50".
    if (kind == "Mill")
        return {"Mill r" + whole(p, 2) + " s" + whole(p, 3) +
                (number(p, 4) != 0 ? " a" + whole(p, 4) : "")};
    // These kinds are pinned down to every argument, so a change to any one of them shows up as
    // one fact missing and another unexpected.
    if (kind == "Vorgul" || kind == "JumperThrower" || kind == "Finish")
        return {kind + " " + wholes(p)};
    if (kind == "Back") return {"Back " + whole(p, 0)};
    // With tiles of 25 pixels and 15 rows, the bottom row starts at 14 * 25 = 350. The exact
    // comparison works because whole numbers of this size are exact in a double.
    if (kind == "Lava" && number(p, 1) == 350) return {"Lava on the bottom row"};
    // Only pipes whose sixth argument is 4 get a detail; the rest count by kind alone. The fifth
    // argument indexes the directions and must be 0 to 3.
    if (kind == "Pipein" && number(p, 5) == 4) {
        static const char* const directions[] = {"right", "down", "left", "up"};
        return {"Pipein " + whole(p, 0) + " " + whole(p, 1) + " " +
                directions[size_t(number(p, 4))] + " next"};
    }
    // No detail: factsOf still counts such a placement under its kind.
    return {};
}

// Each placement adds one to its kind and one to each of its details, whichever of the two lists
// it stands in.
std::map<std::string, int> factsOf(const LevelDefinition& def) {
    std::map<std::string, int> facts;
    for (auto* list : {&def.beforeMap, &def.afterMap})
        for (const Placement& p : *list) {
            ++facts[p.kind->name];
            for (const std::string& detail : detailsOf(p)) ++facts[detail];
        }
    // The main loop loses track of which list a placement came from. This extra fact keeps it for
    // GameEnd, so moving one across the map's drawing fails even though the plain count stays the
    // same.
    for (const Placement& p : def.beforeMap)
        if (p.kind->name == "GameEnd") ++facts["GameEnd first"];
    // The coordinates are part of the fact's name, so a moved checkpoint reads as one fact missing
    // and one unexpected.
    if (def.checkpointStart)
        ++facts["Checkpoint " + std::to_string(def.checkpointStart->x) + " " +
                std::to_string(def.checkpointStart->y)];
    return facts;
}

// Reads the catalogue's text into the same shape factsOf produces. Every item needs a name, a
// space and a count; an item left blank, as between two semicolons, makes substr throw
// std::out_of_range.
std::map<std::string, int> expectedFacts(const std::string& things) {
    std::map<std::string, int> facts;
    std::istringstream in(things);
    for (std::string item; std::getline(in, item, ';');) {
        size_t first = item.find_first_not_of(' ');
        // The last space splits off the count, since names contain spaces and numbers too: "Finish
        // 4825 325 1" is the fact "Finish 4825 325" with count 1.
        size_t space = item.rfind(' ');
        // This assigns and does not add, so if a name is listed twice the later count wins.
        facts[item.substr(first, space - first)] = std::stoi(item.substr(space + 1));
    }
    return facts;
}

// "fact: expected N, found M" for every fact where the two differ.
std::vector<std::string> differences(const std::map<std::string, int>& want,
                                     const std::map<std::string, int>& got) {
    // The union of both sides, so a fact the catalogue lacks is reported just like one the file
    // lacks. The set also gives the report a stable order.
    std::set<std::string> names;
    for (auto& [name, n] : want) names.insert(name);
    for (auto& [name, n] : got) names.insert(name);
    std::vector<std::string> out;
    for (const std::string& name : names) {
        // A missing name counts as 0. Writing "Coin 0" in an entry is therefore the same as
        // leaving Coin out.
        int w = want.count(name) ? want.at(name) : 0;
        int g = got.count(name) ? got.at(name) : 0;
        if (w != g)
            out.push_back(name + ": expected " + std::to_string(w) + ", found " +
                          std::to_string(g));
    }
    return out;
}

// Characters beyond the level's width are cut off before counting; a row shorter than that is
// taken whole, as substr clamps the length.
std::string tilesOf(const LevelDefinition& def) {
    std::set<char> used;
    for (const std::string& row : def.rows)
        for (char c : row.substr(0, def.width()))
            if (c != ' ') used.insert(c);
    // The set yields each character once in character order, which is the order sorted gives the
    // catalogue's string.
    return std::string(used.begin(), used.end());
}

// Counts where a run of blanks begins, not the blanks: "gg  g " has runs starting at columns 2 and
// 5 and gives 2. The map must have at least one row for back() to be valid.
uint32_t openRunsOf(const LevelDefinition& def) {
    const std::string bottom = def.rows.back().substr(0, def.width());
    uint32_t runs = 0;
    for (size_t i = 0; i < bottom.size(); ++i)
        if (bottom[i] == ' ' && (i == 0 || bottom[i - 1] != ' ')) ++runs;
    return runs;
}

// Works on its own copy. In ASCII capitals come between digits and small letters, so "0123cdM"
// becomes "0123Mcd".
std::string sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// One-digit numbers get a leading zero: 3 gives "03.lvl" and 12 gives "12.lvl".
std::string fileOf(uint32_t id) {
    return std::string(PELKO_ASSET_DIR "/levels/") + (id < 10 ? "0" : "") + std::to_string(id) +
           ".lvl";
}

class Catalogue : public ::testing::TestWithParam<Expected> {};

// The checks are EXPECT and not ASSERT, so a single run lists everything that differs in a level.
TEST_P(Catalogue, LevelFileMatchesItsEntry) {
    const Expected& want = GetParam();
    LevelDefinition def = readLevelFile(fileOf(want.id));
    SCOPED_TRACE("level " + std::to_string(want.id));
    EXPECT_EQ(def.genre, want.genre) << "theme";
    EXPECT_EQ(def.music, want.music) << "track";
    EXPECT_EQ(def.sky, want.sky) << "sky";
    EXPECT_EQ(def.width(), want.width) << "width";
    EXPECT_EQ(def.start, want.start) << "start";
    EXPECT_EQ(tilesOf(def), sorted(want.tiles)) << "tile characters";
    EXPECT_EQ(openRunsOf(def), want.openRuns) << "open runs in the bottom row";
    // The catalogue goes first and the file second; swapping them would exchange "expected" and
    // "found" in the messages. Each difference is a failure of its own.
    for (const std::string& difference : differences(expectedFacts(want.things), factsOf(def)))
        ADD_FAILURE() << "level " << want.id << ": " << difference;
}

// The name comes from the id, so a failing level can be picked with a filter. GoogleTest demands
// unique names within a suite, so two entries must not share an id.
INSTANTIATE_TEST_SUITE_P(Shipped, Catalogue, ::testing::ValuesIn(kCatalogue),
                         [](const auto& info) { return "Level" + std::to_string(info.param.id); });

} // namespace
