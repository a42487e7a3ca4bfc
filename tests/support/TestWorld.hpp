#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Pelko.hpp"
#include "app/GameSession.hpp"
#include "platform/Audio.hpp"
#include "platform/Browser.hpp"
#include "platform/Store.hpp"
#include "support/TempDir.hpp"

class ArtLibrary;
namespace synth {
class SoundBank;
}

// The shipped art, read for sizes only (no pixels), shared by every test of a binary.
const ArtLibrary& testArt();
// Every sound name with no samples.
const synth::SoundBank& testSounds();

// 15 rows of `width` cells: open air over two rows of hard blocks.
std::vector<std::string> flatMap(size_t width = 40);
// The text of a level file holding flatMap(width) with the hero's start at (x, y).
std::string flatLevelText(size_t width, int x, int y);
// The art name of the picture whose top-left corner is at (x, y) in `group`, or "" if none is.
std::string nameAt(const scene::Node& group, double x, double y);

// The award keys of the score pop-ups still showing, oldest first.
std::vector<std::string> shownAwards();

// The tracks the music channel was asked to play, as (track name, times), in order.
std::vector<std::pair<std::string, double>> musicStarts(const NullAudio& audio);

// How many entries of `list` are a T, and the first of them (or null).
template <class T, class List> size_t countOf(const List& list) {
    return size_t(std::count_if(list.begin(), list.end(),
                                [](auto& e) { return dynamic_cast<T*>(e.get()) != nullptr; }));
}
template <class T, class List> T* firstOf(const List& list) {
    for (auto& e : list)
        if (auto* t = dynamic_cast<T*>(e.get())) return t;
    return nullptr;
}

// The test doubles a game runs on: audio that records, a store in memory, a fake browser.
struct TestDoubles {
    // Services over these doubles, the shared test art and sounds, and `levels` (or the
    // shipped levels when null).
    Services services(const LevelSource* levels = nullptr);
    NullAudio audio;
    MemoryStore store;
    FakeBrowser browser;
};

// The test doubles, with one level file standing in for every level.
struct LevelFileDoubles : TestDoubles {
    explicit LevelFileDoubles(const std::filesystem::path& file);
    ~LevelFileDoubles();
    Services services() { return TestDoubles::services(course.get()); }
    std::unique_ptr<LevelSource> course;
};

// A game on a level file that stands in for every level, from the file's start. The game
// points into the run's members, so a run stays where it was made.
struct CourseRun {
    CourseRun(const CourseRun&) = delete;
    CourseRun& operator=(const CourseRun&) = delete;

    LevelFileDoubles doubles;
    std::unique_ptr<GameSession> game;

  protected:
    explicit CourseRun(const std::filesystem::path& course);
    void start(const std::string& file, uint64_t seed, GameSession::Options o);
};

// A recording played back under its seed; `trace`, if given, gets a row for every frame.
struct ReplayedCourse : CourseRun {
    ReplayedCourse(const std::filesystem::path& course, const std::filesystem::path& recording,
                   Trace* trace = nullptr);
    ~ReplayedCourse() { game.reset(); } // before the recording it plays

    Recording route;
};

// A run under `seed` that writes every input to `recording`, naming the course from the
// project's top folder.
struct RecordingCourse : CourseRun {
    RecordingCourse(const std::filesystem::path& course, const std::filesystem::path& recording,
                    uint64_t seed);
    ~RecordingCourse() { game.reset(); } // before the recorder it writes to

    Recorder recorder;
};

// A whole game with test doubles: audio that records, a store in memory, a fake browser.
// Construction runs start-up, so the game stands at the logo screen (state 3).
struct TestWorld : TestDoubles {
    TestWorld();
    ~TestWorld();

    // Puts a map of text rows in place (drawn like a level) and enters play (state 1).
    void loadMap(const std::vector<std::string>& rows);
    void press(int key) { game->keyDown(key); }
    void release(int key) { game->keyUp(key); }
    void step(int frames = 1);
    // Names of the effects played since the last call, in order.
    std::vector<std::string> takeEffects();

    std::unique_ptr<Pelko> game;
};

// One stretch of a scripted run: the keys held until `done` holds.
struct Leg {
    std::set<int> hold;
    std::function<bool()> done;
};
// Plays the legs in turn, one frame at a time, pressing and letting go of keys where the held
// set changes, for at most `limit` frames. Prints a line as each leg is done, for whoever
// tunes the script. Returns the number of legs done.
size_t playLegs(GameSession& game, const std::vector<Leg>& legs, uint64_t limit);
// Writes a replayed fixture again: plays the legs on a RecordingCourse for at most 20000
// frames. `keepStatus` also writes the status line the run ends on, for the replay to check;
// `check` looks at the game once the legs are played. Returns the number of legs done.
size_t recordLegs(const std::filesystem::path& course, const std::filesystem::path& recording,
                  uint64_t seed, const std::vector<Leg>& legs, bool keepStatus,
                  const std::function<void(const GameSession&)>& check = {});
// Plays the frames `from` to `to` - 1 of `recording` on from where `game` stands, giving their
// events as a player would (so that a recorder hears them too).
void playRecorded(GameSession& game, const Recording& recording, uint64_t from, uint64_t to);
// A `done` that holds on its `frames`-th call.
std::function<bool()> afterFrames(int frames);
