// Level files, the level builder and the save record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "objects/assets/GFX.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/levels/MakeLevel.hpp"
#include "objects/levels/Placements.hpp"
#include "objects/levels/SaveRecord.hpp"
#include "objects/player/Finish.hpp"
#include "objects/player/Pipein.hpp"
#include "objects/player/Player.hpp"
#include "platform/Keys.hpp"
#include "platform/Store.hpp"
#include "support/TempDir.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;

namespace {

// PELKO_TEST_DIR has to be a macro holding a string literal, because the compiler joins it to the
// rest of the path. The fixture is read as a definition in AGoodFileReadsIntoItsDefinition and
// played in EveryPipeTakesTheHeroWhereItLeads.
const std::string kTestLevel = PELKO_TEST_DIR "/fixtures/testlevel.lvl";

// A map block of 15 rows: `rows` from the top, blank rows `width` wide below them, and a
// floor of hard blocks in the bottom row.
std::string mapBlock(std::vector<std::string> rows = {}, size_t width = 16) {
    while (rows.size() < 14) rows.push_back(std::string(width, ' '));
    // The floor takes its width from `width`, not from `rows`, so a caller passing wider rows must
    // pass their width too. With 14 rows given, the padding loop does nothing and the floor is
    // still row 14.
    rows.push_back(std::string(width, 'M'));
    std::string out = "map\n";
    for (auto& row : rows) out += "|" + row + "|\n";
    return out + "end\n";
}

// A small good level: `head` before the map, `tail` after it.
std::string levelText(const std::string& head = "", const std::string& tail = "start 25 300\n") {
    return head + mapBlock() + tail;
}

// The name given here is the "t.lvl" that opens the expected messages. No file is read, so the
// text alone decides the result.
LevelDefinition parse(const std::string& text) {
    return parseLevel("t.lvl", text);
}

// Turns a refusal into its message so that tables of cases can compare strings. Only LevelError is
// caught; an exception of another type escapes and fails the test that called.
std::string parseError(const std::string& text) {
    try {
        parse(text);
    } catch (const LevelError& e) {
        return e.what();
    }
    // A text that parses gives this marker, which matches no expected message, so a bad level that
    // slips through shows up as a failed comparison.
    return "(accepted)";
}

// --------------------------------------------------------------- the parser

struct BadLevel {
    // The whole level text as the parser gets it, so line numbers in `message` count from its
    // first line.
    std::string text;
    // The complete message, compared character for character: a change of wording in the parser
    // has to be made here as well.
    std::string message;
};

TEST(LevelFile, RefusesEveryProblemWithItsFileAndLine) {
    // Sixteen columns is the narrowest map allowed, so these rows are never refused for their
    // width and the fault under test is the one reported.
    const std::string blank(16, ' ');
    const BadLevel cases[] = {
        {"bogus 1\n" + levelText(), "t.lvl:1: 'bogus' is not a statement or a placement kind"},
        {levelText("", "start 25 300\n42\n"),
         "t.lvl:19: '42' is not a statement or a placement kind"},
        {levelText("", "start 25 300\nFinish 1\n"),
         "t.lvl:19: Finish takes 2 arguments (x, y), not 1"},
        {levelText("", "start 25 300\nPipein 1 2 3 4 1\n"),
         "t.lvl:19: Pipein takes 6 to 9 arguments (x, y, exitX, exitY, dirin, dirout, "
         "backdrop = 0, scroll = true, lockX = 0), not 5"},
        {levelText("GameEnd 1\n"), "t.lvl:1: GameEnd takes no arguments, not 1"},
        {levelText("", "start 25 300\nFinish 1.5 2\n"),
         "t.lvl:19: Finish argument 1 (x) must be a whole number, not 1.5"},
        {levelText("", "start 25 300\nFinish ten 2\n"),
         "t.lvl:19: Finish argument 1 (x) must be a whole number, not ten"},
        {levelText("", "start 25 300\nPipein 1 2 3 4 1 0 0 yes\n"),
         "t.lvl:19: Pipein argument 8 (scroll) must be true or false, not yes"},
        {levelText("", "start 25 300\nPipein 1 2 3 4 1 0 -1\n"),
         "t.lvl:19: Pipein argument 7 (backdrop) must be from 0 to 5, not -1"},
        {levelText("", "start 25 300\nPipein 1 2 3 4 4 0\n"),
         "t.lvl:19: Pipein argument 5 (dirin) must be from 0 to 3, not 4"},
        {levelText("", "start 25 300\nSnapweed 250 275 0\n"),
         "t.lvl:19: Snapweed argument 3 (d) must be 1 or -1, not 0"},
        {levelText("Background 0 0 back_hill\n"),
         "t.lvl:1: Background argument 3 (art) must be a quoted string, not back_hill"},
        {levelText("Background 0 0 \"back_hill 0.5\n"), "t.lvl:1: a string has no closing \""},
        {levelText("genre 4\n"), "t.lvl:1: genre argument 1 (theme) must be from 0 to 3, not 4"},
        {levelText("sky 0 1\n"), "t.lvl:1: sky takes 1 argument (sky), not 2"},
        {levelText("music 9\n"),
         "t.lvl:1: music must be a track 0 to 8, or 13 for an ending scene, not 9"},
        {levelText("genre 1\n# theme\ngenre 2\n"),
         "t.lvl:3: genre is given twice (first on line 1)"},
        {"start 25 300\n" + mapBlock(), "t.lvl:1: 'start' must come after the map"},
        {levelText("", "start 25 300\nstart 0 0\n"),
         "t.lvl:19: start is given twice (first on line 18)"},
        {mapBlock(), "t.lvl:17: the level has no 'start X Y'"},
        {"genre 0\nstart 1 2\n", "t.lvl:2: 'start' must come after the map"},
        {"genre 0\n", "t.lvl:1: the level has no map"},
        {"", "t.lvl:1: the level has no map"},
        {levelText() + mapBlock(), "t.lvl:19: map is given twice (first on line 1)"},
        {"map\n|" + blank + "|\n", "t.lvl:2: the map begun on line 1 has no 'end'"},
        {"map 15\n", "t.lvl:1: 'map' stands alone on its line; the rows follow it"},
        {"end\n", "t.lvl:1: 'end' without a map"},
        {"map\n|" + blank + "\n", "t.lvl:2: this map row has no closing |"},
        {"map\n|" + blank + "| x\n", "t.lvl:2: only a comment may follow a map row's closing |"},
        {"map\nFinish 0 0\n",
         "t.lvl:2: a map row must be written between | characters; 'end' closes the map"},
        {"map\n|" + blank + "|\nend\n", "t.lvl:3: the map needs exactly 15 rows, not 1"},
        {levelText().insert(levelText().find("end"), "|" + blank + "|\n"),
         "t.lvl:17: the map has more than 15 rows"},
        {mapBlock({"  ab  V         "}), "t.lvl:2: map row 0, column 6: 'V' is not a tile (use "
                                         "0-9, a-z, A-U or blank)"},
        {mapBlock({"  ab  #         "}), "t.lvl:2: map row 0, column 6: '#' is not a tile (use "
                                         "0-9, a-z, A-U or blank)"},
        {mapBlock({}, 15), "t.lvl:2: the map is 15 columns wide; it must be 16 to 340"},
        {mapBlock({}, 341), "t.lvl:2: the map is 341 columns wide; it must be 16 to 340"},
        {mapBlock({blank, blank + " "}), "t.lvl:3: map row 1 is 17 columns wide, row 0 is 16"},
        // Control bytes are shown escaped wherever they stand, and the message goes on past them.
        {mapBlock({"  ab" + std::string(1, '\0') + "           "}),
         "t.lvl:2: column 6: the control byte \\x00 has no place in a level file, which is text"},
        {levelText("genre 1\x1b\n"),
         "t.lvl:1: column 8: the control byte \\x1b has no place in a level file, which is text"},
        {levelText("Background 0 0 \"hill\x7f\"\n"),
         "t.lvl:1: column 21: the control byte \\x7f has no place in a level file, which is text"},
    };
    // The input is printed on a mismatch, since the loop gives no other hint of which case failed.
    for (auto& c : cases) EXPECT_EQ(parseError(c.text), c.message) << c.text;
}

// Whatever a file holds, the message stays short and readable, and every number is checked
// against its range before anything is made of it.
TEST(LevelFile, BadInputIsNamedAndEveryNumberHasItsRange) {
    // Four hundred sevens are about 7.8e399, beyond the largest double (about 1.8e308), so this
    // number cannot even be held before its range is checked. The long word shows that messages do
    // not grow with the input.
    const std::string digits400(400, '7'), word(100000, 'w');
    // Quoted input is cut to 40 characters and an ellipsis. A leading sign or quotation mark
    // counts among the 40, which is why the cases with one expect only 39 of the repeated
    // character.
    const std::string cut = std::string(40, '7') + "…";
    // The ends of the signed 32-bit range. The cases also go past the unsigned one: 4294967309 is
    // 2^32 + 13 and would wrap to 13, a valid track, if the number were narrowed before its range
    // was checked.
    const std::string max32 = "2147483647", min32 = "-2147483648";
    std::string placements = mapBlock() + "start 25 300\n";
    // Stops exactly at the limit: the same text is refused with one more coin in the table and
    // accepted as it stands after it.
    for (size_t i = 0; i < kMostPlacements; ++i) placements += "Coin 100 100\n";
    const BadLevel cases[] = {
        {"\xEF\xBB\xBF" + levelText(), "t.lvl:1: a byte-order mark at the start of the file; "
                                       "save it as plain UTF-8 without one"},
        {"genre 0\rsky 0\r" + levelText(),
         "t.lvl:1: column 8: a carriage return (CR) without a line feed ends a line here; save the "
         "file with LF or CRLF line ends"},
        {levelText(word + "\n"),
         "t.lvl:1: '" + std::string(40, 'w') + "…' is not a statement or a placement kind"},
        {levelText("\"" + word + "\"\n"),
         "t.lvl:1: '\"" + std::string(39, 'w') + "…' is not a statement or a placement kind"},
        {levelText("", "start 25 300\nFinish " + digits400 + " 300\n"),
         "t.lvl:19: Finish argument 1 (x) must be from -2500 to 11000, not " + cut},
        {levelText("", "start 25 300\nFinish -" + digits400 + " 300\n"),
         "t.lvl:19: Finish argument 1 (x) must be from -2500 to 11000, not -" +
             std::string(39, '7') + "…"},
        {levelText("", "start 25 300\nFinish " + max32 + " 300\n"),
         "t.lvl:19: Finish argument 1 (x) must be from -2500 to 11000, not " + max32},
        {levelText("", "start 25 300\nFinish 100 " + min32 + "\n"),
         "t.lvl:19: Finish argument 2 (y) must be from -400 to 800, not " + min32},
        {levelText("", "start 25 300\nPipein 275 275 " + max32 + " 0 1 0\n"),
         "t.lvl:19: Pipein argument 3 (exitX) must be from -2500 to 11000, not " + max32},
        {levelText("", "start 25 300\nPipein 275 275 0 " + min32 + " 1 0\n"),
         "t.lvl:19: Pipein argument 4 (exitY) must be from -400 to 800, not " + min32},
        {levelText("", "start " + max32 + " 300\n"),
         "t.lvl:18: start argument 1 (x) must be from -2500 to 11000, not " + max32},
        {levelText("checkpoint-start 0 " + min32 + "\n"),
         "t.lvl:1: checkpoint-start argument 2 (y) must be from -400 to 800, not " + min32},
        {levelText("", "start 25 300\nMobbit 4294967295 300\n"),
         "t.lvl:19: Mobbit argument 1 (x) must be from 0 to 11000, not 4294967295"},
        {levelText("", "start 25 300\nMobbit 4294967296 300\n"),
         "t.lvl:19: Mobbit argument 1 (x) must be from 0 to 11000, not 4294967296"},
        {levelText("", "start 25 300\nVorgul 350 200 0 0 15 15 15 6\n"),
         "t.lvl:19: Vorgul argument 4 (hape) must be from 1 to 1000, not 0"},
        {levelText("", "start 25 300\nMill 900 50 120 1e9\n"),
         "t.lvl:19: Mill argument 4 (spd) must be a number, not 1e9"},
        {levelText("music 4294967309\n"),
         "t.lvl:1: music argument 1 (track) must be from 0 to 13, not 4294967309"},
        {levelText("", "start 25 300\nFinish 100 300 # " + word + "\nFinish x\u009b 1\n"),
         "t.lvl:20: Finish argument 1 (x) must be a whole number, not x\\u009b"},
        {placements + "Coin 100 100\n", "t.lvl:" + std::to_string(18 + kMostPlacements + 1) +
                                            ": this is placement 10001; a level may hold at "
                                            "most 10000"},
    };
    // Only the start of the input is printed, because some of these texts run to a hundred
    // thousand characters.
    for (auto& c : cases) EXPECT_EQ(parseError(c.text), c.message) << c.text.substr(0, 200);
    // The limit itself is allowed, and the start statement does not count towards it.
    EXPECT_EQ(parse(placements).afterMap.size(), kMostPlacements);
    // A number too small for a double is 0, not an error.
    LevelDefinition tiny = parse(levelText("", "start 25 300\nBackground 0 0 \"back_hill\" 0." +
                                                   std::string(400, '0') + "1\n"));
    // The value is 1e-401, while the smallest positive double is about 4.9e-324, so it underflows
    // to zero. Number readers may report that as a range error, which the parser must not pass on.
    EXPECT_EQ(tiny.afterMap[0].args[3], ArgValue(0.0));
}

// Every number of every kind is checked against a range, and no range reaches past what its
// field can hold.
TEST(Placements, EveryNumberHasARangeItsFieldCanHold) {
    // Walks the table of kinds itself, so a kind added later is checked without a change here.
    for (auto& kind : placementKinds())
        for (auto& arg : kind.args) {
            SCOPED_TRACE(kind.name + " " + arg.name);
            // A flag is true or false and a text is a string, so neither has a numeric range to
            // check.
            if (arg.type == ArgType::Flag || arg.type == ArgType::Text) continue;
            // An argument with a list of choices is bounded by that list, as Snapweed's d is by 1
            // or -1, so its lo and hi are not looked at.
            if (!arg.choices.empty()) continue;
            // Strictly less, so a range whose two ends were left equal fails instead of quietly
            // allowing a single value.
            EXPECT_LT(arg.lo, arg.hi);
            // A million lies far inside a signed 32-bit integer, whose limit is about 2.1e9, so a
            // number that passes its range converts without overflow.
            EXPECT_LE(std::abs(arg.lo), 1e6);
            EXPECT_LE(std::abs(arg.hi), 1e6);
            // A negative count would wrap to a huge value in an unsigned field, so the range
            // itself must shut it out.
            if (arg.type == ArgType::Count) {
                EXPECT_GE(arg.lo, 0);
            }
        }
}

TEST(LevelFile, LongerRowsAreAllowedOnlyFromRow11Down) {
    // Rows 0 to 10 are 30 wide and rows 11 to 13 are 32. That makes 14 rows, so mapBlock adds only
    // the floor, for which it is given the width 32.
    std::vector<std::string> rows(11, std::string(30, ' '));
    rows.push_back(std::string(32, 'd'));
    rows.push_back(std::string(32, 'g'));
    rows.push_back(std::string(32, 'g'));
    std::string ok = mapBlock(rows, 32);
    // Turns the floor into 'g' as well, so that rows 12 to 14 are alike and the loops below can
    // look for them by that letter. rfind picks the bottom row.
    ok.replace(ok.rfind(std::string(32, 'M')), 32, std::string(32, 'g'));
    EXPECT_EQ(parse(ok + "start 0 0\n").rows[14].size(), 32u);

    std::string uneven = ok;
    // Shortens only row 11, to 31. That is still wider than row 0, so what is refused is the
    // difference between row 11 and row 12, reported at row 12's line, 12 + 2 = 14.
    uneven.replace(uneven.find(std::string(32, 'd')), 32, std::string(31, 'd'));
    EXPECT_EQ(parseError(uneven + "start 0 0\n"),
              "t.lvl:14: map row 12 is 32 columns wide, row 11 is 31");
    std::string shorter = ok;
    // The first pass rewrites the 'd' row and the other three the 'g' rows. A shortened row no
    // longer holds 32 letters in a run, so each search lands on the next row down.
    for (int i = 0; i < 4; ++i) {
        size_t at = shorter.find(std::string(32, i == 0 ? 'd' : 'g'));
        shorter.replace(at, 32, std::string(29, i == 0 ? 'd' : 'g'));
    }
    // The lower rows agree with each other here, so the fault left is that they fall short of row
    // 0: they may reach further right than the rows above, but not less far.
    EXPECT_EQ(parseError(shorter + "start 0 0\n"),
              "t.lvl:13: map row 11 is 29 columns wide, less than row 0 (30)");
    std::string tooLong = ok;
    for (int i = 0; i < 4; ++i) {
        size_t at = tooLong.find(std::string(32, i == 0 ? 'd' : 'g'));
        tooLong.replace(at, 32, std::string(341, i == 0 ? 'd' : 'g'));
    }
    EXPECT_EQ(parseError(tooLong + "start 0 0\n"),
              "t.lvl:13: map row 11 is 341 columns wide; it may be at most 340");
}

// Reads from disk through readLevelFile, where the other parser tests hand over text, so this also
// covers opening the file and keeping its path.
TEST(LevelFile, AGoodFileReadsIntoItsDefinition) {
    LevelDefinition def = readLevelFile(kTestLevel);
    EXPECT_EQ(def.file, kTestLevel);
    EXPECT_EQ(def.genre, 0u);
    EXPECT_EQ(def.music, 0u);
    EXPECT_EQ(def.sky, 0u);
    ASSERT_EQ(def.rows.size(), 15u);
    EXPECT_EQ(def.width(), 70u);
    // Rows keep their raw characters and their blanks. Solid cells are marked only when a level is
    // built.
    EXPECT_EQ(def.rows[11].substr(10, 4), "01  ");
    EXPECT_EQ(def.rows[14].substr(0, 8), "gggggh  ");
    EXPECT_EQ(def.start, (LevelPoint{50, 300}));
    // Left empty when the file has no such statement, so it can be told apart from a checkpoint at
    // 0, 0.
    EXPECT_FALSE(def.checkpointStart);
    EXPECT_TRUE(def.beforeMap.empty());
    // The number of placements after the map that come before the start; zero means the start
    // comes first.
    EXPECT_EQ(def.startAt, 0u);
    ASSERT_EQ(def.afterMap.size(), 6u);
    const Placement& first = def.afterMap[0];
    EXPECT_EQ(first.kind->name, "Pipein");
    // Left-out arguments take their defaults.
    EXPECT_EQ(first.args,
              (std::vector<ArgValue>{275.0, 275.0, 525.0, 275.0, 1.0, 3.0, 0.0, true, 0.0}));
    EXPECT_EQ(def.afterMap[5].kind->name, "Finish");
    EXPECT_EQ(def.afterMap[5].args, (std::vector<ArgValue>{1500.0, 300.0}));
}

TEST(LevelFile, KeepsTheOrderOfPlacementsAndStart) {
    LevelDefinition def = parse("# a comment line\n"
                                "Finish 1 2   # before the map\n"
                                "music 13\n" +
                                mapBlock() +
                                "Pipein 1 2 3 4 0 1 2 false 7\n"
                                "checkpoint-start 400 25\n"
                                "start 25 300\n"
                                "Background 0 0 \"back_hill\" 0.5\n"
                                "Grass 25 50\n");
    ASSERT_EQ(def.beforeMap.size(), 1u);
    EXPECT_EQ(def.beforeMap[0].line, 2u);
    EXPECT_EQ(def.music, 13u);
    // A statement the file omits stays empty instead of becoming 0, which lets the builder keep
    // the theme of the level before.
    EXPECT_FALSE(def.genre);
    ASSERT_EQ(def.afterMap.size(), 3u);
    // One Pipein stands between the map and the start. The checkpoint statement between them is
    // not a placement and does not raise the count.
    EXPECT_EQ(def.startAt, 1u);
    EXPECT_EQ(def.checkpointStart, (LevelPoint{400, 25}));
    EXPECT_EQ(def.afterMap[0].args,
              (std::vector<ArgValue>{1.0, 2.0, 3.0, 4.0, 0.0, 1.0, 2.0, false, 7.0}));
    EXPECT_EQ(def.afterMap[1].args,
              (std::vector<ArgValue>{0.0, 0.0, std::string("back_hill"), 0.5}));
    // Only two arguments are written; the third comes from the kind's default.
    EXPECT_EQ(def.afterMap[2].args, (std::vector<ArgValue>{25.0, 50.0, std::string("l")}));
    EXPECT_EQ(def.afterMap[2].line, 25u);
}

TEST(Placements, EveryKindIsKnownWithDefaultsOnlyAtTheEnd) {
    // Written out by hand and compared as a whole, so adding, renaming or dropping a kind fails
    // here until the list is changed to match.
    const std::set<std::string> kinds = {
        "Coin",          "Brick",       "BrickMulti",     "Bonus",         "Lava",
        "Cannon",        "Mill",        "ElevatorLoop",   "ElevatorFall",  "Finish",
        "Pipein",        "GameEnd",     "LastLevel",      "Background",    "Cloud",
        "Grass",         "Lantern",     "Back",           "AddGraphic",    "Mobbit",
        "ShellkinGreen", "ShellkinRed", "Hardbug",        "Prickel",       "FlyGreen",
        "FlyRed",        "Nimbrel",     "HammerShellkin", "JumperThrower", "Snapweed",
        "Flareweed",     "Thornweed",   "Vorgul"};
    std::set<std::string> known;
    for (auto& kind : placementKinds()) {
        known.insert(kind.name);
        // Defaults only at the end, so a shorter line always means the last ones are left out.
        bool defaulted = false;
        for (auto& arg : kind.args) {
            // Once one argument has a default, the ones after it need one too. What counts is
            // whether a default exists, not its value, so a default of 0 or false is as good as
            // another.
            EXPECT_FALSE(defaulted && !arg.fallback) << kind.name << " " << arg.name;
            defaulted = defaulted || arg.fallback;
        }
    }
    EXPECT_EQ(known, kinds);
}

// --------------------------------------------------------------- the builder

struct Build : ::testing::Test {
    TestWorld world;
    // Owns the definitions, while Pelko::services.levels holds only a plain pointer to them. It
    // must therefore live as long as levels may be built from it.
    std::unique_ptr<LevelSource> source;

    // The services outlast the fixture, so the pointer is cleared before `source` is destroyed;
    // otherwise the next test would build from freed memory.
    void TearDown() override { Pelko::services.levels = nullptr; }

    // Replaces the whole source, so only the ids given in the latest call can be built. The texts
    // must be good: a parse error throws out of the test.
    void use(std::map<uint32_t, std::string> texts) {
        std::map<uint32_t, LevelDefinition> byId;
        for (auto& [id, text] : texts) byId.emplace(id, parseLevel("f.lvl", text));
        source = std::make_unique<LevelSource>(std::move(byId));
        Pelko::services.levels = source.get();
    }
    // The id has to be set first, because clearLevel takes no level of its own and builds the one
    // that Pelko::levelid names.
    void build(uint32_t id) {
        Pelko::levelid = id;
        Pelko::clearLevel();
    }
    // Asks the scene tree itself whether the lives screen hangs under the root, so it tells what
    // is on show and not what some flag claims.
    static bool livesScreenUp() { return Pelko::root->contains(Pelko::Waiter->GFX); }
};

TEST_F(Build, SetsTheThemeBeforeDrawingAndThenTheClockAndTheLivesScreen) {
    use({{3, "genre 1\nmusic 2\nsky 1\n" + mapBlock({"0" + std::string(15, ' ')}) +
                 "start 25 300\n"}});
    // Leftovers of an earlier level: the build must overwrite the time but leave the interval as
    // it is.
    Pelko::Hud->Time = 12;
    Pelko::Hud->Interval = 7;
    build(3);
    EXPECT_EQ(Pelko::levelGenre, 1u);
    EXPECT_EQ(Pelko::musika, 2u);
    // Blank cells get no picture: one pipe tile and the 16 cells of the floor make 17. The rows
    // are drawn from the top, so the pipe is child 0.
    ASSERT_EQ(Pelko::layerWall->numChildren(), 17u);
    // Pipes have a look of their own in theme 1.
    auto pipe = std::dynamic_pointer_cast<scene::Picture>(Pelko::layerWall->children()[0]);
    // AccessGFX answers for the current theme, so this comparison only holds while the theme is 1.
    // Asking again under theme 0 gives another image, which shows that the pipe was drawn after
    // the theme had been set.
    EXPECT_EQ(pipe->image, Pelko::classGFX->AccessGFX("Wall_0"));
    Pelko::levelGenre = 0;
    EXPECT_NE(pipe->image, Pelko::classGFX->AccessGFX("Wall_0"));
    EXPECT_EQ(Pelko::levelWid, 16u);
    EXPECT_EQ(Pelko::levelHei, 15u);
    // Once built, a solid cell reads 'x' whatever its tile was; the file had 'M' here.
    EXPECT_EQ(Pelko::level[14], std::string(16, 'x'));
    EXPECT_EQ(Pelko::Hud->Time, 320);
    EXPECT_EQ(Pelko::Hud->Interval, 7); // the unit under way runs on into the new level
    EXPECT_EQ(Pelko::sequence, 0u);
    EXPECT_TRUE(livesScreenUp());
    EXPECT_TRUE(Pelko::stepping);
    EXPECT_TRUE(Pelko::playerControllable);
}

TEST_F(Build, KeepsWhatALevelLeavesOut) {
    // Level 16 names no track, so the 2 set by level 15 must still stand after both builds.
    use({{15, levelText("genre 3\nmusic 2\n")}, {16, levelText("genre 3\n")}});
    build(15);
    build(16);
    EXPECT_EQ(Pelko::levelGenre, 3u);
    EXPECT_EQ(Pelko::musika, 2u);
}

TEST_F(Build, LiftsAHeroStartingInTheFloorByOneCellOnce) {
    // Twelve blank rows and two solid ones, with mapBlock's floor below, put the surface at 12 *
    // 25 = 300.
    std::vector<std::string> rows(12, std::string(16, ' '));
    rows.resize(14, std::string(16, 'M')); // the floor is three cells deep
    // A small hero is 24 px tall. From 275 his feet are at 299, clear of the surface; from 280
    // they are at 304, so he goes up 25 to 255. From 330 he goes to 305 and stays in the floor, as
    // the lift is not repeated.
    struct Case {
        int32_t y, pY;
    } cases[] = {{275, 275}, {280, 255}, {330, 305}};
    for (auto c : cases) {
        use({{2, mapBlock(rows) + "start 40 " + std::to_string(c.y) + "\n"}});
        build(2);
        EXPECT_EQ(Player::pX, 40);
        EXPECT_EQ(Player::pY, c.pY) << c.y;
    }
}

TEST_F(Build, StartsAtTheCheckpointOnlyWhenItNamesThisLevel) {
    use({{11, levelText("", "start 25 75\ncheckpoint-start 4450 75\n")}});
    // A checkpoint of 11 names the level being built and gives its checkpoint start. The others, 0
    // and 10, leave the ordinary start in force, although the file has a checkpoint start.
    for (auto [checkPoint, x] : {std::pair{11u, 4450}, {0u, 25}, {10u, 25}}) {
        Pelko::checkPoint = checkPoint;
        build(11);
        EXPECT_EQ(Player::pX, x) << checkPoint;
        EXPECT_EQ(Player::pY, 75);
    }
}

TEST_F(Build, AppliesPlacementsInFileOrderAroundTheMap) {
    // One placement stands before the map, one between the map and the start, and one after the
    // start, so all three positions in a file are covered.
    use({{4, "Finish 100 300\n" + levelText("", "Pipein 1 2 3 4 1 0\nstart 25 300\n"
                                                "Pipein 5 6 7 8 3 4 2 false 9\n")}});
    build(4);
    ASSERT_EQ(Pelko::instObjects.size(), 3u);
    auto* goal = dynamic_cast<Finish*>(Pelko::instObjects[0].get());
    auto* first = dynamic_cast<Pipein*>(Pelko::instObjects[1].get());
    auto* second = dynamic_cast<Pipein*>(Pelko::instObjects[2].get());
    ASSERT_TRUE(goal && first && second);
    // The goal came before the rows, so its post stands beneath the tiles.
    EXPECT_EQ(Pelko::layerWall->indexOf(goal->GFX1), 0u);
    // The different first arguments tell the two pipes apart and show that they were made in file
    // order.
    EXPECT_EQ(first->oX, 1);
    EXPECT_EQ(second->oX, 5);
    // From here on each field is matched with its place in the line "5 6 7 8 3 4 2 false 9": the
    // sixth argument, then the three optional ones, all given values other than their defaults.
    EXPECT_EQ(second->dirout, 4);
    EXPECT_EQ(second->backid, 2u);
    EXPECT_FALSE(second->scroll);
    EXPECT_EQ(second->lockX, 9u);
}

TEST_F(Build, AnEndingSceneDrawsRow0sWidthAndHidesTheHeroAndTheHud) {
    // Four lower rows reach two columns past row 0, the shape the parser allows from row 11 down.
    std::string rows;
    for (int i = 0; i < 11; ++i) rows += "|" + std::string(30, ' ') + "|\n";
    rows += "|" + std::string(32, 'd') + "|\n";
    for (int i = 0; i < 3; ++i) rows += "|" + std::string(32, 'g') + "|\n";
    use({{7, "music 13\nmap\n" + rows + "end\nstart 0 0\n"}});
    Pelko::sequence = 1; // built from play
    build(7);
    EXPECT_EQ(Pelko::levelWid, 30u);
    // Only row 0's 30 columns are drawn. The two columns beyond them in the four lower rows get no
    // picture, so there are 120 and not 128.
    EXPECT_EQ(Pelko::layerWall->numChildren(), 4u * 30u);
    // Cells past the level's width keep the file's letter and are not marked solid, so the row
    // still holds 32 characters.
    EXPECT_EQ(Pelko::level[11], std::string(30, 'x') + "dd");
    // Cells are 25 px wide: x 749 is the last pixel of column 29 and solid, and x 750 is the first
    // of column 30 and open.
    EXPECT_TRUE(Pelko::levelColl(29 * 25 + 24, 11 * 25));
    EXPECT_FALSE(Pelko::levelColl(30 * 25, 11 * 25));
    EXPECT_FALSE(Pelko::levelColl(31 * 25 + 24, 14 * 25));
    EXPECT_FALSE(Pelko::playerControllable);
    EXPECT_EQ(Player::GFX2->alpha, 0);
    EXPECT_EQ(Pelko::Hud->Hud()->alpha, 0);
    EXPECT_FALSE(livesScreenUp());
    // An ending leaves the sequence as it found it, where a level for play sets it back to 0.
    EXPECT_EQ(Pelko::sequence, 1u);
    EXPECT_TRUE(Pelko::stepping);
}

// The arena after the second ending keeps that ending's track, and is still played.
TEST_F(Build, OnlyTheEndingIdsHideTheHeroWhateverTrackIsKept) {
    // Level 16 names no track, so after level 17 it is built with 13 still playing.
    use({{16, levelText()}, {17, "music 13\n" + levelText()}});
    build(17);
    EXPECT_FALSE(Pelko::playerControllable);
    Player::GFX2->alpha = Pelko::Hud->Hud()->alpha = 1; // as the title's Continue shows them
    build(16);
    // The ending's track is still set, yet the hero is shown and can be controlled: the level's id
    // decides, not the music.
    EXPECT_EQ(Pelko::musika, 13u);
    EXPECT_TRUE(Pelko::playerControllable);
    EXPECT_EQ(Player::GFX2->alpha, 1);
    EXPECT_EQ(Pelko::Hud->Hud()->alpha, 1);
    EXPECT_TRUE(livesScreenUp());
}

// A player's own level comes round again after its goal: the same id, the lives screen, and
// never an id past the catalogue in the save record.
TEST_F(Build, APlayersOwnLevelRepeatsUnderItsIdAfterEveryGoal) {
    TempDir dir;
    // The stream is a temporary, so it is closed at the end of this statement and the text is on
    // disk before fromFile reads it.
    std::ofstream(dir / "own.lvl") << levelText();
    source = LevelSource::fromFile(dir / "own.lvl");
    Pelko::services.levels = source.get();
    build(0);
    // Ids end at 17, so if each goal raised the id, 18 passes would carry it from 0 past the last
    // one.
    for (int pass = 1; pass <= 18; ++pass) {
        // Set away from 0 before each goal, so finding it back at 0 shows that the level really
        // was built again.
        Pelko::sequence = 1;
        Pelko::nextLevel();
        ASSERT_EQ(Pelko::levelid, 0u) << "pass " << pass;
        ASSERT_EQ(Pelko::sequence, 0u) << "pass " << pass;
        ASSERT_TRUE(livesScreenUp()) << "pass " << pass;
    }
    // The id stands still, but the count of finished levels goes on, so it is what tells that a
    // goal was reached.
    EXPECT_EQ(Pelko::levelsFinished, 18u);
    EXPECT_EQ(world.store.records["PelkoQuestSave"]["level"], "0");
}

TEST_F(Build, EveryBuildWritesTheSaveRecordAndAClearWithoutOneDoesNot) {
    use({{0, levelText()}, {6, levelText()}});
    build(6);
    // Compares the whole record, so a second field slipping into the save would fail here.
    EXPECT_EQ(world.store.records["PelkoQuestSave"], (Store::Record{{"level", "6"}}));
    build(0);
    EXPECT_EQ(world.store.records["PelkoQuestSave"]["level"], "0");
    // The id differs from the saved one, so a record written by mistake would show as 6.
    Pelko::levelid = 6;
    Pelko::clearLevel(false);
    EXPECT_EQ(world.store.records["PelkoQuestSave"]["level"], "0");
}

TEST_F(Build, TakesItsLevelsFromTheShippedCatalogueWithoutASource) {
    // A null source means the shipped catalogue; 211 is the width of its level 0, as in the
    // Catalogue table below.
    Pelko::services.levels = nullptr;
    build(0);
    EXPECT_EQ(Pelko::levelWid, 211u);
}

// Where a pipe hands the hero back: just clear of the exit, in the exit's direction.
LevelPoint exitOf(const Pipein& pipe) {
    // A big hero is 45 tall and a small one 24. Raising the big one by the difference, 21, at a
    // sideways exit puts his feet where the small one's would be.
    int32_t h = int32_t(Player::pHei), lift = Player::pSize ? 21 : 0;
    switch (pipe.dirout) {
    case 0:
        return {pipe.endX + 22, pipe.endY - lift};
    case 1:
        return {pipe.endX - 12, pipe.endY};
    case 2:
        return {pipe.endX - 22, pipe.endY - lift};
    default:
        return {pipe.endX - 12, pipe.endY - h};
    }
}

// The pointers belong to Pelko::instObjects and die with the level, so callers fetch them again
// after a build. Their order is that of the objects, which makes an index mean the same pipe after
// a rebuild.
std::vector<Pipein*> pipesOfLevel() {
    std::vector<Pipein*> pipes;
    for (auto& object : Pelko::instObjects)
        if (auto* pipe = dynamic_cast<Pipein*>(object.get())) pipes.push_back(pipe);
    return pipes;
}

// Puts the hero at the pipe's mouth and holds its key until the hero is back in play or
// the next level is built (which frees the pipe).
void travel(TestWorld& world, const Pipein& pipe) {
    // Indexed by the pipe's dirin: 0 right, 1 down, 2 left, 3 up. The order must match that of
    // `mouth` below.
    const int keyOfSlot[] = {keys::Right, keys::Down, keys::Left, keys::Up};
    int32_t h = int32_t(Player::pHei);
    // For 0 to 2 the hero's feet are level with the pipe's oY, hence the height taken off; for 3
    // he is below the pipe with his head at oY.
    const LevelPoint mouth[] = {{pipe.oX - 22, pipe.oY - h},
                                {pipe.oX - 11, pipe.oY - h},
                                {pipe.oX, pipe.oY - h},
                                {pipe.oX - 11, pipe.oY}};
    int key = keyOfSlot[pipe.dirin];
    // Taken before the trip, because a change in this count is the sign that the next level has
    // been built.
    uint32_t finished = Pelko::levelsFinished;
    Player::ResetPlayer(mouth[pipe.dirin].x, mouth[pipe.dirin].y);
    world.press(key);
    world.step();
    // One frame with the key down is enough to start the trip. A failure here leaves only this
    // function; the caller's checks still run.
    ASSERT_EQ(pipe.seq, 1);
    world.release(key);
    // The count is tested before pipe.seq, and that order matters: once the next level is built
    // the pipe is gone and must not be read. The limit of 200 frames ends a trip that never
    // finishes.
    for (int frames = 0; frames < 200 && Pelko::levelsFinished == finished && pipe.seq != 0;
         ++frames)
        world.step();
}

// Every pipe of the test course and of the shipped levels, taken by a small and a big hero.
TEST_F(Build, EveryPipeTakesTheHeroWhereItLeads) {
    auto course = LevelSource::fromFile(kTestLevel);
    // The course is paired with its own source under an id outside the shipped range; a null
    // source stands for the shipped levels.
    std::vector<std::pair<const LevelSource*, uint32_t>> levels = {{course.get(), 20}};
    for (auto& [id, def] : LevelSource::shipped().byId()) levels.push_back({nullptr, id});
    int trips = 0;
    for (auto [from, id] : levels) {
        Pelko::services.levels = from;
        build(id);
        size_t count = pipesOfLevel().size();
        for (size_t index = 0; index < count; ++index) {
            for (uint32_t size : {0u, 1u}) {
                SCOPED_TRACE(testing::Message()
                             << "level " << id << " pipe " << index << " size " << size);
                // Built afresh for each trip, so the hero's state, the level and the pipe carry
                // nothing over from the trip before.
                build(id);
                world.step(60); // the lives screen
                // Size and height are set together, and after the build, because exitOf and travel
                // both read them.
                Player::pSize = size;
                Player::pHei = size ? 45 : 24;
                // Must be fetched after the build just above, which freed the pipes counted
                // earlier.
                Pipein& pipe = *pipesOfLevel()[index];
                bool onward = pipe.dirout == Pipein::kNextLevel;
                // Worked out before the trip, since an onward pipe no longer exists after it. For
                // such a pipe the value goes unused.
                LevelPoint exit = exitOf(pipe);
                travel(world, pipe);
                ++trips;
                // An onward trip ends in a newly built level, so the checks below, which read the
                // pipe, have to be skipped.
                if (onward) {
                    EXPECT_EQ(Pelko::levelid, from ? id : id + 1); // a player's own file repeats
                    continue;
                }
                EXPECT_EQ(pipe.seq, 0);
                EXPECT_TRUE(Pelko::playerControllable);
                EXPECT_EQ((LevelPoint{Player::pX, Player::pY}), exit);
            }
        }
    }
    // Without this count the test would pass even if no pipe were found. Six pipes taken at two
    // sizes make 12 trips.
    EXPECT_EQ(trips, 2 * (5 + 1)); // the course's five pipes and the one of level 15
}

// --------------------------------------------------------------- the catalogue

struct Shipped {
    uint32_t id;
    // Empty where the level's file does not state the setting, as with the theme and sky of level
    // 7.
    std::optional<uint32_t> genre, music, sky;
    uint32_t width;
    // The ordinary start, not the checkpoint's.
    LevelPoint start;
    // Empty for a level without a Finish, such as the ending scene.
    std::optional<LevelPoint> goal;
    // The tile letters used anywhere in the map, blanks left out. Their order does not matter, as
    // they are compared as a set.
    std::string tiles;
    int pits; // open runs in the bottom row
};

// Looks at whole rows, including columns beyond row 0's width in an ending scene.
std::set<char> tilesOf(const LevelDefinition& def) {
    std::set<char> used;
    for (auto& row : def.rows)
        for (char c : row)
            if (c != ' ') used.insert(c);
    return used;
}

// Counts a run at its first blank only, so "MM  M " has two runs, one of them at the row's end. An
// empty row has none.
int openRuns(const std::string& row) {
    int runs = 0;
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i] == ' ' && (i == 0 || row[i - 1] != ' ')) ++runs;
    return runs;
}

// Gives the first Finish after the map; one placed before the map would not be found. Arguments
// are held as doubles, so they are converted back to whole pixels.
std::optional<LevelPoint> goalOf(const LevelDefinition& def) {
    for (auto& p : def.afterMap)
        if (p.kind->name == "Finish")
            return LevelPoint{int32_t(std::get<double>(p.args[0])),
                              int32_t(std::get<double>(p.args[1]))};
    return std::nullopt;
}

TEST(Catalogue, EveryShippedLevelFollowsItsSettings) {
    const Shipped levels[] = {
        {0, 0, 0, 0, 211, {75, 325}, LevelPoint{4825, 325}, "0123cdefghM", 4},
        {1, 1, 1, 1, 269, {75, 325}, LevelPoint{5275, 325}, "0123cdeM", 6},
        {2, 0, 0, 0, 253, {75, 325}, LevelPoint{5275, 325}, "0123cdeM", 6},
        {3, 0, 2, 0, 243, {75, 325}, LevelPoint{5275, 325}, "012345cdezMR", 7},
        {4, 0, 0, 0, 248, {50, 225}, LevelPoint{5150, 300}, "01cdefghM", 8},
        {5, 0, 1, 0, 267, {50, 225}, LevelPoint{5900, 200}, "cdeghM", 21},
        {6, 1, 2, 1, 257, {75, 325}, LevelPoint{5275, 325}, "MST", 2},
        {7, std::nullopt, 13, std::nullopt, 30, {0, 0}, std::nullopt, "dg", 0},
    };
    const LevelSource& shipped = LevelSource::shipped();
    for (auto& want : levels) {
        SCOPED_TRACE(want.id);
        const LevelDefinition& def = shipped.definition(want.id);
        EXPECT_EQ(def.genre, want.genre);
        EXPECT_EQ(def.music, want.music);
        EXPECT_EQ(def.sky, want.sky);
        EXPECT_EQ(def.width(), want.width);
        EXPECT_EQ(def.start, want.start);
        EXPECT_EQ(goalOf(def), want.goal);
        std::set<char> tiles(want.tiles.begin(), want.tiles.end());
        EXPECT_EQ(tilesOf(def), tiles);
        // The bottom row is cut to the level's width, so columns that are never drawn cannot add a
        // pit.
        EXPECT_EQ(openRuns(def.rows[14].substr(0, def.width())), want.pits);
    }
    // Wider than the 30 columns of row 0: the shipped ending really uses the longer lower rows.
    EXPECT_EQ(shipped.definition(7).rows[11].size(), 32u);
}

TEST_F(Build, EveryShippedLevelBuilds) {
    for (auto& [id, def] : LevelSource::shipped().byId()) {
        SCOPED_TRACE(id);
        EXPECT_NO_THROW(build(id));
        EXPECT_EQ(Pelko::levelWid, def.width());
    }
}

// --------------------------------------------------------------- the save record

TEST(SaveRecord, ContinueGoesBackOneLevelButNotBeforeItsWorld) {
    // Ids 4, 8 and 12 begin a world and stay where they are, while 5 goes back to 4 and 7 to 6.
    // Level 16 does go back, to 15. Anything that is not wholly a number from 0 to 17 gives 0,
    // including " 5" and "5x".
    const std::pair<std::optional<std::string>, uint32_t> cases[] = {
        {std::nullopt, 0}, {"0", 0},  {"1", 0},          {"3", 2},   {"4", 4},   {"5", 4},
        {"7", 6},          {"8", 8},  {"9", 8},          {"11", 10}, {"12", 12}, {"16", 15},
        {"17", 16},        {"18", 0}, {"-1", 0},         {"abc", 0}, {"", 0},    {"3.5", 0},
        {" 5", 0},         {"5x", 0}, {"99999999999", 0}};
    TestWorld world;
    for (auto& [saved, want] : cases) {
        // Cleared for each case, so that the one without a record really has none.
        world.store.records.clear();
        if (saved) world.store.records["PelkoQuestSave"] = {{"level", *saved}};
        std::ostringstream warnings;
        EXPECT_EQ(continueLevel(warnings), want) << saved.value_or("(none)");
        // Only a record that holds no level id is worth a word.
        bool broken = saved && want == 0 && *saved != "0" && *saved != "1";
        // Both "0" and "1" lead to level 0 rightly, so a result of 0 alone does not mean a bad
        // record. A missing record is silent too.
        EXPECT_EQ(warnings.str().empty(), !broken) << saved.value_or("(none)");
    }
    // The record exists but lacks its field, which earns a warning, unlike having no record at
    // all.
    world.store.records["PelkoQuestSave"] = {{"other", "9"}};
    std::ostringstream warnings;
    EXPECT_EQ(continueLevel(warnings), 0u);
    EXPECT_EQ(warnings.str(), "pelko: warning: cannot read the save record (PelkoQuestSave.txt: no "
                              "field 'level'); Continue starts at 1-1\n");
}

// A save record on disk that cannot be used: Continue starts at 1-1 and says why, in one line,
// without reading more of the file than a record can hold.
TEST(SaveRecord, ARecordThatCannotBeReadIsNamed) {
    TempDir tmp;
    const fs::path file = tmp / "PelkoQuestSave.txt";
    const std::string path = file.string();
    struct Case {
        // Puts the unusable record in place. It runs inside the loop, after the one before has
        // been removed.
        std::function<void()> make;
        // The part of the warning between the brackets; the words around it are the same for all
        // cases.
        std::string problem;
    } cases[] = {
        {[&] { std::ofstream(file) << "level=abc\n"; },
         path + ": 'level' must be a level id from 0 to 17, not 'abc'"},
        {[&] { std::ofstream(file) << "level=4294967296\n"; },
         path + ": 'level' must be a level id from 0 to 17, not '4294967296'"},
        {[&] { std::ofstream(file) << "level=5\ngarbage\n"; },
         path + ":2: 'garbage' is not key=value"},
        {[&] { std::ofstream(file) << "\xEF\xBB\xBFlevel=5\n"; }, path + ": no field 'level'"},
        {[&] { fs::create_directory(file); }, path + ": is a directory, not a save record"},
        {[&] { // 200 MB, though none of it is on the disk
             // The file begins as a good record, so its size is the only reason to refuse it.
             std::ofstream(file) << "level=5\n";
             // Growing the file only moves its end: 200u << 20 is 209715200 bytes, the 200 MB of
             // the message.
             fs::resize_file(file, 200u << 20);
         },
         path + ": the file is 200 MB; a save record may be at most 4 KB"},
    };
    Store store(tmp.path);
    TestWorld world;
    // Swaps the world's in-memory records for a store working on the real folder, so that the
    // errors come from actual files.
    Pelko::services.store = &store;
    for (const Case& c : cases) {
        // remove_all copes with a file, a directory or nothing at all; a directory left in place
        // would keep the next case from writing its file.
        fs::remove_all(file);
        c.make();
        std::ostringstream warnings;
        EXPECT_EQ(continueLevel(warnings), 0u) << c.problem;
        EXPECT_EQ(warnings.str(), "pelko: warning: cannot read the save record (" + c.problem +
                                      "); Continue starts at 1-1\n");
    }
    fs::remove_all(file);
    std::ostringstream none;
    EXPECT_EQ(continueLevel(none), 0u);
    EXPECT_EQ(none.str(), ""); // no record yet: nothing to say
    // The world gets its own store back before it is torn down, so the services no longer point at
    // the local one.
    Pelko::services.store = &world.store;
}

} // namespace
