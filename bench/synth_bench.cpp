// Preparing every sound of the game, as the loading screen does, at the output rate.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/synth/SoundBank.hpp"

namespace {

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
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
    for (auto _ : state) {
        const auto bank = synth::SoundBank::load(PELKO_ASSET_DIR "/sound", rate);
        pcm = pcmMiB(bank);
        benchmark::DoNotOptimize(bank.track(0));
    }
    state.counters["pcm_MiB"] = pcm;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}
BENCHMARK(BM_LoadAllSound)->Arg(44100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
