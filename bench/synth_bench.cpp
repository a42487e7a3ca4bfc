// Preparing every sound of the game, as the loading screen does, at the output rate.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

double pcmMiB(const synth::SoundBank& bank) {
    size_t samples = bank.jingle()->samples.size();
    for (const auto& name : synth::effectNames()) samples += bank.effect(name)->samples.size();
    for (int i = 0; i < synth::kTrackCount; ++i) samples += bank.track(i)->samples.size();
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

} // namespace
