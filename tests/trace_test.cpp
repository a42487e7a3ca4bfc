// The per-frame trace: written during a replay of the test course and read back, its rows must
// show the hero moving exactly by its rules.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/GameSession.hpp"
#include "app/Trace.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kCourse = PELKO_TEST_DIR "/fixtures/testlevel.lvl";
const std::string kRoute = PELKO_TEST_DIR "/replays/testlevel-goal.rec";

using Row = std::map<std::string, double>;

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

// Replays the course's recording with a trace and reads the trace back, one row per frame.
struct TracedCourse {
    TracedCourse() {
        {
            Trace trace(dir / "course.csv");
            ReplayedCourse run(kCourse, kRoute, &trace);
            while (!run.game->finished()) run.game->frame();
            frames = run.game->frames();
        }
        std::ifstream in(dir / "course.csv");
        std::getline(in, header);
        auto names = split(header);
        for (std::string line; std::getline(in, line);) {
            auto cells = split(line);
            Row row;
            for (size_t i = 0; i < names.size() && i < cells.size(); ++i)
                row[names[i]] = std::stod(cells[i]);
            rows.push_back(row);
        }
    }
    // The row of the frame numbered `frame` (from 1).
    const Row& at(size_t frame) const { return rows.at(frame - 1); }
    // The first frame from `from` on at which `column` holds `value`.
    size_t firstFrame(const std::string& column, double value, size_t from = 1) const {
        for (size_t f = from; f <= rows.size(); ++f)
            if (at(f).at(column) == value) return f;
        return 0;
    }

    TempDir dir;
    std::string header;
    std::vector<Row> rows;
    uint64_t frames = 0;
};

const TracedCourse& course() {
    static const TracedCourse traced;
    return traced;
}

TEST(Trace, OneRowPerFrameUnderTheDocumentedHeader) {
    EXPECT_EQ(course().header, "frame,state,level,x,y,speed,vspeed,size,crouch,shield,star,lives,"
                               "score,coins,time,enemies,blocks,objects,effects,level_frames,"
                               "game_frames");
    ASSERT_EQ(course().rows.size(), course().frames);
    for (size_t f = 1; f <= course().rows.size(); ++f)
        ASSERT_EQ(course().at(f).at("frame"), double(f));
    // The run ends on the lives screen of the course again.
    EXPECT_EQ(course().rows.back().at("level"), 0);
    EXPECT_EQ(course().rows.back().at("state"), 0);
    EXPECT_GT(course().rows.back().at("score"), 0);
}

// Right held from rest: speeds 16, 32 and 48 move nothing, then the steps grow to 4 pixels a
// frame from speed 352 on.
TEST(Trace, RunningFromRestFollowsTheSpeedSteps) {
    size_t start = course().firstFrame("speed", 16);
    ASSERT_GT(start, 1u);
    const int expectedSteps[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2,
                                 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4};
    for (size_t i = 0; i < std::size(expectedSteps); ++i) {
        const Row& row = course().at(start + i);
        EXPECT_EQ(row.at("speed"), std::min(16.0 * double(i + 1), 368.0)) << "frame " << start + i;
        EXPECT_EQ(row.at("x") - course().at(start + i - 1).at("x"), expectedSteps[i])
            << "frame " << start + i;
    }
}

// The first jump, taken at top speed with Up held: 11 frames rising 7 pixels, then gravity's
// 0.4 a frame with each step rounded, half up, to the peak and down until the feet land on
// the last pixel row above the floor.
TEST(Trace, TheFirstJumpFollowsTheJumpArc) {
    size_t takeOff = course().firstFrame("vspeed", -7);
    ASSERT_GT(takeOff, 1u);
    const double ground = course().at(takeOff - 1).at("y");
    EXPECT_EQ(ground, 301); // 25k + 1 for the small hero
    EXPECT_EQ(course().at(takeOff - 1).at("speed"), 368);

    double y = ground, g = 0, peak = ground;
    size_t f = takeOff;
    for (int boost = 0; boost < 11; ++boost, ++f) {
        y -= 7;
        ASSERT_EQ(course().at(f).at("y"), y) << "boost frame " << boost;
    }
    // The boost's last frame left -6.6; from there gravity alone.
    for (g = -6.6 + 0.4; y + std::floor(g + 0.5) < ground; g += 0.4, ++f) {
        y += std::floor(g + 0.5);
        peak = std::min(peak, y);
        ASSERT_EQ(course().at(f).at("y"), y) << "frame " << f;
    }
    EXPECT_EQ(course().at(f).at("y"), ground) << "landing frame " << f;
    EXPECT_EQ(course().at(f).at("vspeed"), 0);
    EXPECT_EQ(ground - peak, 128);                                    // peak height
    EXPECT_EQ(f - takeOff, 52u);                                      // frames in the air
    EXPECT_EQ(course().firstFrame("vspeed", -7, takeOff + 1), f + 1); // pressed again on landing
}

} // namespace
