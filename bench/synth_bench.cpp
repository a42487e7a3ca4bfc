// Preparing every sound of the game, as the loading screen does, at the output rate.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "platform/synth/SoundBank.hpp"

namespace {

rusage usageNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Processor time of every thread, so the cost on a machine with fewer cores can be judged.
double cpuSeconds() {
    const rusage usage = usageNow();
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What the bank keeps as samples: the effects. The music is made as it plays.
double pcmMiB(const synth::SoundBank& bank) {
    size_t samples = bank.jingle()->samples.size();
    for (const auto& name : synth::effectNames()) samples += bank.effect(name)->samples.size();
    return double(samples * sizeof(int16_t)) / (1024.0 * 1024.0);
}

void BM_LoadAllSound(benchmark::State& state) {
    const int rate = int(state.range(0));
    double pcm = 0;
    const double cpuBefore = cpuSeconds();
    for (auto _ : state) {
        const auto bank = synth::SoundBank::load(PELKO_ASSET_DIR "/sound", rate);
        pcm = pcmMiB(bank);
        benchmark::DoNotOptimize(bank.track(0));
    }
    state.counters["all_threads_cpu_ms"] =
        1000 * (cpuSeconds() - cpuBefore) / double(state.iterations());
    state.counters["pcm_MiB"] = pcm;
    state.counters["peak_rss_MiB"] = double(usageNow().ru_maxrss) / 1024; // KiB on Linux
}
BENCHMARK(BM_LoadAllSound)->Arg(44100)->Unit(benchmark::kMillisecond)->UseRealTime();

// Playing a track from its notes, as the sound device's thread does: the share of one core it
// takes is the time per second of music.
void BM_PlayTrack(benchmark::State& state) {
    const int rate = 44100;
    static const auto bank = synth::SoundBank::load(PELKO_ASSET_DIR "/sound", rate);
    const auto stream = bank.track(int(state.range(0)))->start(Music::Head::Silent);
    std::vector<int16_t> second(static_cast<size_t>(rate));
    for (auto _ : state) {
        stream->read(second.data(), second.size());
        benchmark::DoNotOptimize(second.data());
    }
    state.SetLabel("time per second of music");
}
BENCHMARK(BM_PlayTrack)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

} // namespace
