// Every shipped level that has a recording, played from it: frames a second headless, and the
// costliest view of the run drawn at 2x the way a window draws it (every layer, the glows, the
// HUD, the art rastered for 2x), at a fixed frame of each recording.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameSession.hpp"
#include "app/Headless.hpp"
#include "app/Recording.hpp"
#include "platform/Random.hpp"
#include "platform/SdlRenderer.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = PELKO_ASSET_DIR "/../tests/replays";

fs::path recordingOf(int64_t id) {
    return kReplays / ((id < 10 ? "level-0" : "level-") + std::to_string(id) + ".rec");
}

Recording levelRecording(int64_t id) {
    return Recording::read(recordingOf(id));
}

// The recording played from its start in a session of its own.
struct Replay {
    Replay(const Services& services, const Recording& rec) : rec(rec) {
        Random::seed(rec.seed);
        GameSession::Options o;
        o.start = rec.start, o.replay = &this->rec;
        session = std::make_unique<GameSession>(services, o);
    }
    Recording rec;
    std::unique_ptr<GameSession> session;
};

Headless& headless() {
    static Headless h;
    return h;
}

// Whole replays, one after another; each frame counts as an item.
void HeadlessReplay(benchmark::State& state) {
    Recording rec = levelRecording(state.range(0));
    Services services = headless().services();
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Replay replay(services, rec);
        state.ResumeTiming();
        while (!replay.session->finished()) replay.session->frame();
        frames += replay.session->frames();
        state.PauseTiming();
        replay.session.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(frames));
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

// The same services with the art rastered as for a 2x window.
struct Windowed {
    Windowed() : art(PELKO_ASSET_DIR "/art", 2, ArtLibrary::Mode::Raster) {
        services = headless().services();
        services.art = &art;
    }
    ArtLibrary art;
    Services services;
};

Windowed& windowed() {
    static Windowed w;
    return w;
}

double secondsToDraw(SoftwareCanvas& canvas, const scene::Node& view) {
    auto t0 = std::chrono::steady_clock::now();
    canvas.draw(view);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The frame of the run whose view takes longest to draw, looked at every 10 frames; each is
// drawn twice and the second timed, so that first sights of pictures do not count.
uint64_t costliestFrame(const Recording& rec, SoftwareCanvas& canvas) {
    Replay replay(windowed().services, rec);
    uint64_t worst = 0;
    double most = 0;
    while (!replay.session->finished()) {
        replay.session->frame();
        if (replay.session->frames() % 10 != 0) continue;
        canvas.draw(*windowed().services.view);
        double s = secondsToDraw(canvas, *windowed().services.view);
        if (s > most) most = s, worst = replay.session->frames();
    }
    return worst;
}

// The view drawn for each level: the costliest of its recording, found by drawing every tenth
// frame five times in each of three runs and taking the middle figure. On a busy machine the
// search itself picks other frames from run to run, so the bench draws a fixed one. A
// recording is known by its last digest; one made again is searched anew.
struct View {
    int64_t level;
    uint64_t lastDigest;
    uint64_t frame;
};
constexpr View kViews[] = {
    {0, 0x162cd819b050d472, 1800},  {1, 0x4207045210183de6, 310},   {2, 0x238991a4bf0cb270, 630},
    {3, 0xbcb3ec9551b28bfa, 2000},  {4, 0x2f35439116065ebb, 1300},  {5, 0x8871885a0f84326c, 2060},
    {6, 0x715517746a2e8e19, 1590},  {9, 0xe62169e157b647b7, 2590},  {10, 0x9969c36a15277fa6, 740},
    {11, 0xf28b70b9840266ab, 1290}, {12, 0x315febcbe74a0e80, 1350}, {13, 0x17990eb91184de66, 1020},
    {14, 0xe1826afd3e2b7790, 60},   {15, 0xeefbc1da2ca42deb, 1500}, {16, 0x158e6a711ab7fd67, 1300},
};

// The fixed frame of the level's view, or none when the recording is not the one searched.
std::optional<uint64_t> fixedFrame(int64_t id, const Recording& rec) {
    if (rec.checks.empty()) return std::nullopt;
    for (const View& v : kViews)
        if (v.level == id && v.lastDigest == rec.checks.back().hash) return v.frame;
    return std::nullopt;
}

void WindowedFrame(benchmark::State& state) {
    Recording rec = levelRecording(state.range(0));
    SoftwareCanvas canvas(2);
    std::optional<uint64_t> fixed = fixedFrame(state.range(0), rec);
    uint64_t frame = fixed ? *fixed : costliestFrame(rec, canvas);
    Replay replay(windowed().services, rec);
    while (replay.session->frames() < frame) replay.session->frame();
    for (auto _ : state) canvas.draw(*windowed().services.view);
    state.counters["frame"] = double(frame);
    state.counters["searched"] = fixed ? 0 : 1; // 1: a new recording, its frame searched anew
}

void ShippedLevels(benchmark::internal::Benchmark* b) {
    for (int64_t id = 0; id <= 16; ++id)
        if (fs::exists(recordingOf(id))) b->Arg(id);
    b->ArgName("level");
}

} // namespace

BENCHMARK(HeadlessReplay)->Apply(ShippedLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowedFrame)->Apply(ShippedLevels)->Unit(benchmark::kMicrosecond);
