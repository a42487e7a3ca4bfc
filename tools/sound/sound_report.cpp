// Measures the exported sounds (`pelko --export-sounds DIR`) as a mix engineer would: the
// loudness of each effect and what a small speaker leaves of it, the peaks of effects that
// sound together, the loudness and loudness range of each track; and draws spectrograms.
//
//   sound_report DIR [SHEET_PREFIX]
//
// prints Markdown tables; with SHEET_PREFIX it also writes SHEET_PREFIX-effects.png and
// SHEET_PREFIX-music.png, one spectrogram a row in the order of the tables.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Png.hpp"
#include "platform/synth/Loudness.hpp"
#include "platform/synth/SoundBank.hpp"

namespace fs = std::filesystem;

namespace {

struct Sound {
    std::string name;
    int rate = 0;
    std::vector<float> samples; // full scale at 1
};

uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(b[at + size_t(i)])) << (8 * i);
    return v;
}

// A 16-bit mono PCM WAV file, as the game exports them.
Sound readWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE"))
        throw std::runtime_error(file.string() + ": not a WAV file");
    Sound s{file.stem().string(), 0, {}};
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = le(b, at + 4, 4);
        if (id == "fmt ") {
            if (le(b, at + 8, 2) != 1 || le(b, at + 10, 2) != 1 || le(b, at + 22, 2) != 16)
                throw std::runtime_error(file.string() + ": not 16-bit mono PCM");
            s.rate = int(le(b, at + 12, 4));
        } else if (id == "data") {
            for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2)
                s.samples.push_back(float(int16_t(le(b, i, 2))) / 32768.0f);
        }
        at += 8 + size + (size & 1);
    }
    if (s.rate == 0) throw std::runtime_error(file.string() + ": no format chunk");
    return s;
}

double peakDb(const std::vector<float>& v) {
    float peak = 0;
    for (float x : v) peak = std::max(peak, std::abs(x));
    return 20 * std::log10(std::max(peak, 1e-9f));
}

double rmsDb(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += double(x) * x;
    return 10 * std::log10(std::max(sum / double(std::max<size_t>(v.size(), 1)), 1e-18));
}

// `a` and `b` summed, `b` starting `offset` samples after `a`.
std::vector<float> overlaid(const std::vector<float>& a, const std::vector<float>& b,
                            size_t offset) {
    std::vector<float> mix(std::max(a.size(), b.size() + offset), 0.0f);
    for (size_t i = 0; i < a.size(); ++i) mix[i] += a[i];
    for (size_t i = 0; i < b.size(); ++i) mix[offset + i] += b[i];
    return mix;
}

// The loudest sum of two sounds started up to `frames` frames apart, either first.
double worstPairPeak(const Sound& a, const Sound& b, int frames) {
    double worst = -200;
    const auto frame = size_t(a.rate / 60);
    for (int f = 0; f <= frames; ++f) {
        worst = std::max(worst, peakDb(overlaid(a.samples, b.samples, size_t(f) * frame)));
        worst = std::max(worst, peakDb(overlaid(b.samples, a.samples, size_t(f) * frame)));
    }
    return worst;
}

// The loudest moment of `effect` laid over the track anywhere, in steps of 5 ms.
double worstOverTrack(const std::vector<float>& effect, const Sound& track) {
    float worst = 0;
    const auto step = size_t(track.rate / 200);
    for (size_t at = 0; at + effect.size() < track.samples.size(); at += step)
        for (size_t i = 0; i < effect.size(); ++i)
            worst = std::max(worst, std::abs(effect[i] + track.samples[at + i]));
    return 20 * std::log10(worst);
}

// "points" as the walk after the goal plays it: a new one every frame for a second.
std::vector<float> everyFrame(const Sound& s) {
    std::vector<float> mix(size_t(s.rate) + s.samples.size(), 0.0f);
    for (int f = 0; f < 60; ++f)
        for (size_t i = 0; i < s.samples.size(); ++i)
            mix[size_t(f) * size_t(s.rate) / 60 + i] += s.samples[i];
    mix.resize(size_t(s.rate));
    return mix;
}

std::string fixed(double v, int digits = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// ---- spectrograms ----

// One column per `hop` samples, `height` rows from Nyquist (top) down to 0 Hz, each the
// loudest bin it covers in dB (0 dB is a full-scale sine).
std::vector<std::vector<double>> spectrogram(const std::vector<float>& x, size_t hop, int height) {
    constexpr size_t kSize = 2048;
    std::vector<std::vector<double>> columns;
    std::vector<float> piece(kSize);
    for (size_t start = 0; start < x.size(); start += hop) {
        for (size_t i = 0; i < kSize; ++i) piece[i] = start + i < x.size() ? x[start + i] : 0;
        const auto amplitude = synth::amplitudeSpectrum(piece.data(), kSize);
        std::vector<double> column(size_t(height), -200);
        for (size_t bin = 1; bin < kSize / 2; ++bin) {
            const auto row = size_t(height - 1) - bin * size_t(height) / (kSize / 2);
            column[row] = std::max(column[row], 20 * std::log10(amplitude[bin] + 1e-12));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

// -120 dB black, through blue and red to yellow-white at 0 dB.
void colour(double db, uint8_t* px) {
    const double t = std::clamp((db + 120) / 120, 0.0, 1.0);
    px[0] = uint8_t(255 * std::clamp(t * 2 - 0.6, 0.0, 1.0));
    px[1] = uint8_t(255 * std::clamp(t * 3 - 2.0, 0.0, 1.0));
    px[2] = uint8_t(255 * std::clamp(t < 0.5 ? t * 2 : 2 - t * 2.2, 0.0, 1.0));
    px[3] = 255;
}

void writeSheet(const fs::path& file, const std::vector<Sound>& sounds, size_t hop, int height) {
    std::vector<std::vector<std::vector<double>>> rows;
    size_t width = 1;
    for (const Sound& s : sounds) {
        rows.push_back(spectrogram(s.samples, hop, height));
        width = std::max(width, rows.back().size());
    }
    const int rowHeight = height + 2; // a grey rule under every row
    std::vector<uint8_t> rgba(width * rows.size() * size_t(rowHeight) * 4, 40);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                uint8_t* px = &rgba[((r * size_t(rowHeight) + size_t(y)) * width + x) * 4];
                if (x < rows[r].size())
                    colour(rows[r][x][size_t(y)], px);
                else
                    px[3] = 255;
            }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!writePng(file, int(width), int(rows.size()) * rowHeight, rgba))
        throw std::runtime_error("cannot write " + file.string());
}

// ---- the tables ----

Sound find(const std::vector<Sound>& all, const std::string& name) {
    for (const Sound& s : all)
        if (s.name == name) return s;
    throw std::runtime_error("no " + name + ".wav");
}

void effectTable(const std::vector<Sound>& effects) {
    std::printf("| effect | length (s) | peak (dBFS) | L100 (LUFS) | L100 through 250 Hz "
                "high-pass | loss (dB) |\n|---|---:|---:|---:|---:|---:|\n");
    for (const Sound& s : effects) {
        const double l = synth::loudest100ms(s.samples, s.rate);
        const double h = synth::loudest100ms(synth::highPassed(s.samples, s.rate, 250), s.rate);
        std::printf("| %s | %.3f | %s | %s | %s | %s |\n", s.name.c_str(),
                    double(s.samples.size()) / s.rate, fixed(peakDb(s.samples)).c_str(),
                    fixed(l).c_str(), fixed(h).c_str(), fixed(l - h).c_str());
    }
    const Sound points = find(effects, "points");
    std::printf("\n\"points\" started every frame for one second: %s LUFS (integrated), peak "
                "%s dBFS\n",
                fixed(synth::integratedLoudness(everyFrame(points), points.rate)).c_str(),
                fixed(peakDb(everyFrame(points))).c_str());
}

void overlapTable(const std::vector<Sound>& effects, const std::vector<Sound>& tracks) {
    std::printf("\n| overlap (started 0 to 10 frames apart) | peak (dBFS) |\n|---|---:|\n");
    const std::pair<const char*, const char*> pairs[] = {{"jump", "coin"},   {"jump", "bump"},
                                                         {"stomp", "stomp"}, {"jump", "sprout"},
                                                         {"stomp", "coin"},  {"kick", "stompduck"}};
    for (const auto& [a, b] : pairs)
        std::printf("| %s + %s | %s |\n", a, b,
                    fixed(worstPairPeak(find(effects, a), find(effects, b), 10)).c_str());
    const Sound jump = find(effects, "jump"), coin = find(effects, "coin");
    double worst = -200;
    std::vector<float> best;
    for (int f = 0; f <= 10; ++f) {
        auto mix = overlaid(jump.samples, coin.samples, size_t(f) * size_t(jump.rate / 60));
        if (peakDb(mix) > worst) worst = peakDb(mix), best = mix;
    }
    std::printf("| jump + coin over track 0 | %s |\n",
                fixed(worstOverTrack(best, find(tracks, "music_0"))).c_str());
}

void trackTable(const std::vector<Sound>& tracks) {
    std::printf("\n| track | length (s) | peak (dBFS) | RMS (dBFS) | integrated (LUFS) | "
                "loudness range (LU) |\n|---|---:|---:|---:|---:|---:|\n");
    for (const Sound& s : tracks)
        std::printf("| %s | %.3f | %s | %s | %s | %s |\n", s.name.c_str(),
                    double(s.samples.size()) / s.rate, fixed(peakDb(s.samples)).c_str(),
                    fixed(rmsDb(s.samples)).c_str(),
                    fixed(synth::integratedLoudness(s.samples, s.rate)).c_str(),
                    fixed(synth::loudnessRange(s.samples, s.rate)).c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: sound_report DIR [SHEET_PREFIX]\n");
        return 2;
    }
    try {
        const fs::path dir = argv[1];
        std::vector<Sound> effects, tracks;
        for (const auto& name : synth::effectNames())
            effects.push_back(readWav(dir / (name + ".wav")));
        effects.push_back(readWav(dir / "jingle.wav"));
        for (int i = 0; i < synth::kTrackCount; ++i)
            tracks.push_back(readWav(dir / ("music_" + std::to_string(i) + ".wav")));
        effectTable(effects);
        overlapTable(effects, tracks);
        trackTable(tracks);
        if (argc == 3) {
            writeSheet(std::string(argv[2]) + "-effects.png", effects, 256, 128);
            writeSheet(std::string(argv[2]) + "-music.png", tracks, 2048, 160);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_report: %s\n", e.what());
        return 1;
    }
    return 0;
}
