// Measures what the game really sent to the sound device during a replay, captured with SDL's
// disk driver (raw mono 16-bit samples at 44100 Hz): the whole mix, and the same replay with
// only the music and with only the effects (tools/sound/capture.sh makes all three).
//
//   sound_capture NAME MIX.raw MUSIC.raw EFFECTS.raw [MIX.wav [PLAYS.log]]
//
// prints a Markdown report: loudness, loudness range, true peak, the effects against the music
// under them, gaps of silence and discontinuities; with MIX.wav it also writes the mix there.
// PLAYS.log (PELKO_CAPTURE_LOG of the effects-alone run: "<sample> <name>" a line) says which
// effect started where, for a table of each effect against the music; without it the starts
// are found in the effects alone.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/synth/Loudness.hpp"
#include "platform/synth/SoundBank.hpp"
#include "platform/synth/TruePeak.hpp"

namespace {

constexpr int kRate = 44100;
constexpr double kSilentDb = -60; // below this a stretch counts as silence
constexpr double kGapSeconds = 0.3;

std::vector<float> readRaw(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<float> out;
    int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) out.push_back(float(s) / 32768.0f);
    return out;
}

double dbOf(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

double quantile(std::vector<double> v, double share) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v[size_t(std::lround(share * double(v.size() - 1)))];
}

// The loudness of samples [from, from + width) of `x`, -inf when silent or out of range.
double loudnessOf(const std::vector<float>& x, double fromSeconds, double seconds) {
    const auto from = size_t(std::max(0.0, fromSeconds) * kRate);
    const size_t to = std::min(x.size(), from + size_t(seconds * kRate));
    if (from >= to) return -INFINITY;
    return synth::windowLoudness({x.begin() + long(from), x.begin() + long(to)}, kRate, seconds,
                                 seconds)[0];
}

struct Onset {
    double at;        // seconds
    std::string name; // empty when found in the signal
};

// Where an effect starts: the 10 ms level of the effects alone jumps 10 dB over the 50 ms before.
std::vector<Onset> effectOnsets(const std::vector<float>& effects) {
    const size_t block = kRate / 100;
    std::vector<double> levels;
    for (size_t at = 0; at + block <= effects.size(); at += block) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) sum += double(effects[i]) * effects[i];
        levels.push_back(10 * std::log10(std::max(sum / double(block), 1e-18)));
    }
    std::vector<Onset> onsets;
    for (size_t b = 5; b < levels.size(); ++b) {
        const double before =
            *std::max_element(levels.begin() + long(b - 5), levels.begin() + long(b));
        if (levels[b] > -50 && levels[b] > before + 10) onsets.push_back({double(b) / 100, ""});
    }
    return onsets;
}

std::vector<Onset> loggedOnsets(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<Onset> onsets;
    uint64_t at;
    std::string name;
    while (in >> at >> name) onsets.push_back({double(at) / kRate, name});
    return onsets;
}

struct OverBed {
    std::vector<double> lu; // each effect's loudest 100 ms over the music's 3 s around it
    std::map<std::string, std::vector<double>> byName; // the same, by effect, when known
    double mixAboveMusic6 = 0; // share of 400 ms windows with the mix 6 LU over the music
};

OverBed effectsOverBed(const std::vector<float>& mix, const std::vector<float>& music,
                       const std::vector<float>& effects, const std::vector<Onset>& onsets) {
    OverBed o;
    for (const Onset& onset : onsets) {
        double loudest = -INFINITY;
        for (double t = onset.at - 0.02; t < onset.at + 0.3; t += 0.01)
            loudest = std::max(loudest, loudnessOf(effects, t, 0.1));
        const double bed = loudnessOf(music, onset.at - 1.5, 3);
        if (bed <= -50 || loudest <= -70) continue; // no music under it, or not heard
        o.lu.push_back(loudest - bed);
        if (!onset.name.empty()) o.byName[onset.name].push_back(loudest - bed);
    }
    const auto mixWindows = synth::windowLoudness(mix, kRate, 0.4, 0.1);
    const auto musicWindows = synth::windowLoudness(music, kRate, 0.4, 0.1);
    size_t counted = 0, over = 0;
    for (size_t i = 0; i < std::min(mixWindows.size(), musicWindows.size()); ++i) {
        if (musicWindows[i] < -50) continue;
        ++counted;
        over += mixWindows[i] > musicWindows[i] + 6;
    }
    o.mixAboveMusic6 = counted ? double(over) / double(counted) : 0;
    return o;
}

struct Span {
    double at, seconds;
};

// Whether every sample of [from, to) of `x` is under kSilentDb.
bool silentOver(const std::vector<float>& x, size_t from, size_t to, float quiet) {
    return std::all_of(x.begin() + long(from), x.begin() + long(std::min(to, x.size())),
                       [&](float v) { return std::abs(v) < quiet; });
}

// The loudest sample of [from, to) of `x`.
float loudestOver(const std::vector<float>& x, size_t from, size_t to) {
    float loudest = 0;
    for (size_t i = from; i < std::min(to, x.size()); ++i)
        loudest = std::max(loudest, std::abs(x[i]));
    return loudest;
}

// A step the wave cannot explain: a jump above kSilentDb out of 2 ms of silence, or into it,
// that makes up more than a quarter of the level of the 1 ms beyond it (a jump, not the rise
// or fall of a note); or, within the sound, a sample that strays from the straight line
// through the two before it by more than -40 dBFS and by twenty times the usual stray over the
// 10 ms around (the edge of a low pulse or a noise drum strays less).
std::vector<Span> discontinuities(const std::vector<float>& x) {
    const size_t half = kRate / 200, quietRun = kRate / 500, ms = kRate / 1000;
    const auto quiet = float(std::pow(10.0, kSilentDb / 20));
    std::vector<double> stray(x.size(), 0.0), sums(x.size() + 1, 0.0);
    for (size_t i = 2; i < x.size(); ++i) stray[i] = std::abs(x[i] - 2.0 * x[i - 1] + x[i - 2]);
    for (size_t i = 0; i < x.size(); ++i) sums[i + 1] = sums[i] + stray[i] * stray[i];
    std::vector<Span> found;
    for (size_t i = half; i + half < x.size(); ++i) {
        const double step = std::abs(x[i] - x[i - 1]);
        const bool fromSilence = step >= quiet && silentOver(x, i - quietRun, i, quiet) &&
                                 step > 0.25 * loudestOver(x, i, i + ms);
        const bool intoSilence = step >= quiet && silentOver(x, i, i + quietRun, quiet) &&
                                 step > 0.25 * loudestOver(x, i - ms, i);
        const double others = sums[i + half] - sums[i - half] - stray[i] * stray[i];
        const bool strays =
            stray[i] >= 0.01 && stray[i] > 20 * std::sqrt(others / double(2 * half - 1));
        if (!fromSilence && !intoSilence && !strays) continue;
        if (!found.empty() && double(i) / kRate - found.back().at < 0.05) continue;
        found.push_back({double(i) / kRate, dbOf(std::max(step, stray[i]))});
    }
    return found;
}

// Stretches longer than kGapSeconds where every 10 ms of the mix stays under kSilentDb.
std::vector<Span> gaps(const std::vector<float>& mix) {
    const size_t block = kRate / 100;
    const auto quiet = float(std::pow(10.0, kSilentDb / 20));
    std::vector<Span> found;
    size_t start = 0;
    for (size_t at = 0;; at += block) {
        const bool end = at + block > mix.size();
        if (!end && silentOver(mix, at, at + block, quiet)) continue;
        if (double(at - start) / kRate > kGapSeconds)
            found.push_back({double(start) / kRate, double(at - start) / kRate});
        if (end) break;
        start = at + block;
    }
    return found;
}

std::string seconds(const std::vector<Span>& spans, bool lengths) {
    std::string out;
    char buf[64];
    for (size_t i = 0; i < spans.size() && i < 12; ++i) {
        if (lengths)
            std::snprintf(buf, sizeof buf, "%s%.1f s (%.2f s)", i ? ", " : "", spans[i].at,
                          spans[i].seconds);
        else
            std::snprintf(buf, sizeof buf, "%s%.2f s (%.0f dBFS)", i ? ", " : "", spans[i].at,
                          spans[i].seconds);
        out += buf;
    }
    if (spans.size() > 12) out += ", …";
    return out.empty() ? "none" : out;
}

// Each effect against the music under it, the most played first.
void reportByName(const OverBed& bed) {
    if (bed.byName.empty()) return;
    std::vector<std::pair<size_t, std::string>> order;
    for (const auto& [name, lu] : bed.byName) order.push_back({lu.size(), name});
    std::sort(order.rbegin(), order.rend());
    std::printf("| effect over the music bed | plays | median | extremes |\n|---|---:|---:|---|\n");
    for (const auto& [plays, name] : order) {
        const auto& lu = bed.byName.at(name);
        std::printf("| %s | %zu | %.1f LU | %.1f to %.1f |\n", name.c_str(), plays,
                    quantile(lu, 0.5), quantile(lu, 0), quantile(lu, 1));
    }
    std::printf("\n");
}

void report(const std::string& name, const std::vector<float>& mix, const std::vector<float>& music,
            const std::vector<float>& effects, const std::vector<Onset>& onsets) {
    const auto shortTerm = synth::windowLoudness(mix, kRate, 3, 0.1);
    std::vector<double> heard;
    for (double l : shortTerm)
        if (l > -70) heard.push_back(l);
    float samplePeak = 0;
    for (float v : mix) samplePeak = std::max(samplePeak, std::abs(v));
    const OverBed bed = effectsOverBed(mix, music, effects, onsets);
    const auto silences = gaps(mix);
    const auto steps = discontinuities(mix);
    std::printf("### %s\n\n| measure | value |\n|---|---|\n", name.c_str());
    std::printf("| length | %.1f s |\n", double(mix.size()) / kRate);
    std::printf("| integrated loudness: mix / music alone / effects alone | %.1f / %.1f / %.1f "
                "LUFS |\n",
                synth::integratedLoudness(mix, kRate), synth::integratedLoudness(music, kRate),
                synth::integratedLoudness(effects, kRate));
    std::printf("| short-term (3 s) loudness of the mix: median / loudest | %.1f / %.1f LUFS |\n",
                quantile(heard, 0.5), quantile(heard, 1));
    std::printf("| loudness range of the mix | %.1f LU |\n", synth::loudnessRange(mix, kRate));
    std::printf("| true peak / sample peak | %.2f dBTP / %.2f dBFS |\n",
                synth::truePeakDb(mix, 8, 16), dbOf(samplePeak));
    std::printf("| effects over the music bed (%zu plays): median, 10th-90th percentile, "
                "extremes | %.1f LU, %.1f to %.1f, %.1f to %.1f |\n",
                bed.lu.size(), quantile(bed.lu, 0.5), quantile(bed.lu, 0.1), quantile(bed.lu, 0.9),
                quantile(bed.lu, 0), quantile(bed.lu, 1));
    std::printf("| time with the mix more than 6 LU over the music | %.0f %% |\n",
                100 * bed.mixAboveMusic6);
    std::printf("| silences over %.1f s (%zu) | %s |\n", kGapSeconds, silences.size(),
                seconds(silences, true).c_str());
    std::printf("| discontinuities (%zu) | %s |\n\n", steps.size(), seconds(steps, false).c_str());
    reportByName(bed);
}

Pcm pcm16(const std::vector<float>& x) {
    Pcm p{"mix", kRate, {}};
    for (float v : x)
        p.samples.push_back(int16_t(std::clamp(std::lround(v * 32768), -32768L, 32767L)));
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: sound_capture NAME MIX.raw MUSIC.raw EFFECTS.raw "
                             "[MIX.wav [PLAYS.log]]\n");
        return 2;
    }
    try {
        const auto mix = readRaw(argv[2]), music = readRaw(argv[3]), effects = readRaw(argv[4]);
        report(argv[1], mix, music, effects,
               argc > 6 ? loggedOnsets(argv[6]) : effectOnsets(effects));
        if (argc > 5) synth::writeWav(pcm16(mix), argv[5]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_capture: %s\n", e.what());
        return 1;
    }
    return 0;
}
