#include "support/TestWorld.hpp"

#include <algorithm>
#include <iostream>

#include "app/GameSession.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"
#include "platform/Random.hpp"
#include "platform/synth/SoundBank.hpp"

namespace {

// How a recording names a fixture: from the project's top folder, so that the game and the
// tools find it from there.
std::string fromTopFolder(const std::filesystem::path& course) {
    // The test folder is cut from the path and `tests` put in front, so
    // PELKO_TEST_DIR/levels/a.txt becomes tests/levels/a.txt.
    return (std::filesystem::path("tests") / course.lexically_relative(PELKO_TEST_DIR)).string();
}

} // namespace

const ArtLibrary& testArt() {
    static const ArtLibrary art(PELKO_ASSET_DIR "/art", 1, ArtLibrary::Mode::SizeOnly);
    return art;
}

const synth::SoundBank& testSounds() {
    static const synth::SoundBank bank = synth::SoundBank::silent(22050);
    return bank;
}

Services TestDoubles::services(const LevelSource* levels) {
    Services s;
    s.view = scene::make<scene::Node>();
    // The services hold bare addresses of this object's members, so the doubles must stay in place
    // for as long as a game uses them.
    s.audio = &audio, s.store = &store, s.browser = &browser;
    s.art = &testArt(), s.sounds = &testSounds(), s.levels = levels;
    return s;
}

LevelFileDoubles::LevelFileDoubles(const std::filesystem::path& file)
    : course(LevelSource::fromFile(file)) {}

LevelFileDoubles::~LevelFileDoubles() = default;

CourseRun::CourseRun(const std::filesystem::path& course) : doubles(course) {}

void CourseRun::start(const std::string& file, uint64_t seed, GameSession::Options o) {
    // Seeding comes before the session is made, so that numbers drawn while it is being built
    // already follow the seed.
    Random::seed(seed);
    o.start = {StartPoint::File, 0, file};
    game = std::make_unique<GameSession>(doubles.services(), o);
}

ReplayedCourse::ReplayedCourse(const std::filesystem::path& course,
                               const std::filesystem::path& recording, Trace* trace)
    : CourseRun(course), route(Recording::read(recording)) {
    GameSession::Options o;
    o.replay = &route, o.trace = trace;
    start(course.string(), route.seed, o);
}

RecordingCourse::RecordingCourse(const std::filesystem::path& course,
                                 const std::filesystem::path& recording, uint64_t seed)
    : CourseRun(course), recorder(recording, seed, {StartPoint::File, 0, fromTopFolder(course)}) {
    GameSession::Options o;
    o.recorder = &recorder;
    start(fromTopFolder(course), seed, o);
}

TestWorld::TestWorld() {
    game = std::make_unique<Pelko>(services());
}

TestWorld::~TestWorld() {
    game.reset();
}

void TestWorld::loadMap(const std::vector<std::string>& rows) {
    Pelko::level = rows;
    // The first row sets the width for the whole map, so the rows should be equally long; an empty
    // map is 0 wide.
    Pelko::levelWid = uint32_t(rows.empty() ? 0 : rows[0].size());
    Pelko::levelHei = uint32_t(rows.size());
    Pelko::drawLevel();
    Pelko::sequence = 1;
    Pelko::playerControllable = true;
    Pelko::stepping = true;
    Player::GFX2->alpha = 1;
}

void TestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) Pelko::MainGame();
}

std::vector<std::string> TestWorld::takeEffects() {
    std::vector<std::string> out;
    for (auto& e : audio.events)
        if (e.kind == NullAudio::Event::Effect) out.push_back(e.name);
    // Everything goes, music events too, so musicStarts() afterwards sees only the tracks asked
    // for since.
    audio.events.clear();
    return out;
}

std::vector<std::string> flatMap(size_t width) {
    std::vector<std::string> rows(15, std::string(width, ' '));
    rows[13] = rows[14] = std::string(width, 'M');
    return rows;
}

std::vector<std::string> shownAwards() {
    std::vector<std::string> keys;
    // The key is the art name after its 14-character prefix: effect_points_100 gives 100. A name
    // shorter than the prefix would make substr throw.
    for (auto& e : Pelko::instEffects)
        if (auto* p = dynamic_cast<Points*>(e.get()))
            keys.push_back(p->GFX->image->name.substr(std::string("effect_points_").size()));
    return keys;
}

std::string nameAt(const scene::Node& group, double x, double y) {
    for (const auto& child : group.children()) {
        auto* picture = dynamic_cast<const scene::Picture*>(child.get());
        // The position is compared exactly and only direct children are looked at; the first match
        // wins.
        if (picture && picture->x == x && picture->y == y && picture->image)
            return picture->image->name;
    }
    return "";
}

std::string flatLevelText(size_t width, int x, int y) {
    std::string text = "map\n";
    for (const std::string& row : flatMap(width)) text += "|" + row + "|\n";
    return text + "end\nstart " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::vector<std::pair<std::string, double>> musicStarts(const NullAudio& audio) {
    std::vector<std::pair<std::string, double>> out;
    for (auto& e : audio.events)
        if (e.kind == NullAudio::Event::Music) out.push_back({e.name, e.value});
    return out;
}

size_t playLegs(GameSession& game, const std::vector<Leg>& legs, uint64_t limit) {
    std::set<int> held;
    size_t leg = 0;
    while (leg < legs.size() && game.frames() < limit) {
        // Only differences are sent: going from keys {1, 2} to {2, 3} lets go of 1 and presses 3,
        // while 2 stays down. The last leg's keys are still held on return.
        for (int key : held)
            if (!legs[leg].hold.count(key)) game.event({InputEvent::KeyUp, key, false, 0, 0});
        for (int key : legs[leg].hold)
            if (!held.count(key)) game.event({InputEvent::KeyDown, key, false, 0, 0});
        held = legs[leg].hold;
        game.frame();
        if (!legs[leg].done()) continue;
        std::cout << "leg " << leg << " done at frame " << game.frames() << " x " << Player::pX
                  << " y " << Player::pY << " size " << Player::pSize << "\n";
        ++leg;
    }
    return leg;
}

size_t recordLegs(const std::filesystem::path& course, const std::filesystem::path& recording,
                  uint64_t seed, const std::vector<Leg>& legs, bool keepStatus,
                  const std::function<void(const GameSession&)>& check) {
    RecordingCourse run(course, recording, seed);
    size_t done = playLegs(*run.game, legs, 20000);
    if (check) check(*run.game);
    run.recorder.finish(run.game->frames(), keepStatus ? run.game->statusLine() : "");
    return done;
}

void playRecorded(GameSession& game, const Recording& recording, uint64_t from, uint64_t to) {
    // The events have to be in frame order, since `next` only moves forward; several on one frame
    // are all given before it is played.
    auto next = std::find_if(recording.events.begin(), recording.events.end(),
                             [from](auto& e) { return e.frame >= from; });
    for (uint64_t f = from; f < to; ++f) {
        for (; next != recording.events.end() && next->frame == f; ++next) game.event(next->input);
        game.frame();
    }
}

std::function<bool()> afterFrames(int frames) {
    // Copies of the function share one count through the pointer. With 3 the count goes 2, 1, 0,
    // so the third call is the first to hold.
    auto left = std::make_shared<int>(frames);
    return [left] { return --*left <= 0; };
}
