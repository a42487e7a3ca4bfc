// Every shipped level that has a recording, played from it: frames a second headless, and the
// costliest view of the run drawn at 2x the way a window draws it (every layer, the glows, the
// HUD, the art rastered for 2x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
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

void WindowedFrame(benchmark::State& state) {
    Recording rec = levelRecording(state.range(0));
    SoftwareCanvas canvas(2);
    uint64_t frame = costliestFrame(rec, canvas);
    Replay replay(windowed().services, rec);
    while (replay.session->frames() < frame) replay.session->frame();
    for (auto _ : state) canvas.draw(*windowed().services.view);
    state.counters["frame"] = double(frame);
}

void ShippedLevels(benchmark::internal::Benchmark* b) {
    for (int64_t id = 0; id <= 16; ++id)
        if (fs::exists(recordingOf(id))) b->Arg(id);
    b->ArgName("level");
}

} // namespace

BENCHMARK(HeadlessReplay)->Apply(ShippedLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowedFrame)->Apply(ShippedLevels)->Unit(benchmark::kMicrosecond);
