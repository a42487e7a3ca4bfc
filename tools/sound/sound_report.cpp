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
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Mixer.hpp"
#include "platform/Png.hpp"
#include "platform/synth/Loudness.hpp"
#include "platform/synth/SoundBank.hpp"

namespace fs = std::filesystem;

namespace {

// The name is the file's stem, which find looks up and the tables print. The samples are mono, so
// the length in seconds is samples.size() / rate.
struct Sound {
    std::string name;
    int rate = 0;
    std::vector<float> samples; // full scale at 1
};

// Assembles a little-endian number: the bytes 0x44 0xAC give 0xAC44, or 44100. The cast to uint8_t
// comes first because a signed char of 0x80 or more would widen to a negative number and set all
// the higher bits.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(b[at + size_t(i)])) << (8 * i);
    return v;
}

// A 16-bit mono PCM WAV file, as the game exports them.
Sound readWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    // compare returns 0 on a match, so a nonzero result means the tag differs. The size test runs
    // first, so both tags are known to be present.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE"))
        throw std::runtime_error(file.string() + ": not a WAV file");
    Sound s{file.stem().string(), 0, {}};
    // Walks the chunks after the 12-byte RIFF header. Each has a four-letter id, a four-byte size
    // and then its body; ids other than "fmt " and "data" are stepped over.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = le(b, at + 4, 4);
        if (id == "fmt ") {
            if (le(b, at + 8, 2) != 1 || le(b, at + 10, 2) != 1 || le(b, at + 22, 2) != 16)
                throw std::runtime_error(file.string() + ": not 16-bit mono PCM");
            s.rate = int(le(b, at + 12, 4));
        } else if (id == "data") {
            // Stops at the end of the chunk or of the file, whichever comes first, and a lone last
            // byte is dropped. The cast to int16_t brings back the sign, so 0x8000 becomes -1.0
            // and 0x7FFF just under 1.
            for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2)
                s.samples.push_back(float(int16_t(le(b, i, 2))) / 32768.0f);
        }
        // Chunk bodies are padded to an even length, and the size field leaves the padding out: a
        // body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // The rate is still 0 only if no format chunk set it. Later code divides by the rate and
    // derives frame lengths from it.
    if (s.rate == 0) throw std::runtime_error(file.string() + ": no format chunk");
    return s;
}

// Half of full scale gives about -6.0 dB. Silence or an empty vector stops at the floor of 1e-9,
// which is -180 dB, instead of minus infinity.
double peakDb(const std::vector<float>& v) {
    float peak = 0;
    for (float x : v) peak = std::max(peak, std::abs(x));
    return 20 * std::log10(std::max(peak, 1e-9f));
}

// The factor is 10, not 20, because the mean of squares is already a power. A full-scale sine
// gives about -3.0 dB. The floor of 1e-18 is again -180 dB, and dividing by at least 1 keeps an
// empty vector from giving 0 / 0.
double rmsDb(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += double(x) * x;
    return 10 * std::log10(std::max(sum / double(std::max<size_t>(v.size(), 1)), 1e-18));
}

// Undoes the division by 32768 in readWav, so samples from a file return to their exact 16-bit
// values. It expects that range: a sample of exactly 1.0 would become 32768, which int16_t can't
// hold.
std::shared_ptr<const Pcm> pcmOf(const Sound& s) {
    auto pcm = std::make_shared<Pcm>(Pcm{s.name, s.rate, {}, false});
    for (float x : s.samples) pcm->samples.push_back(int16_t(std::lround(x * 32768)));
    return pcm;
}

// A track's samples from `from` on, round and round.
class LoopStream : public SampleStream {
  public:
    // The start must be below the sample count, since read uses at_ as an index before it wraps
    // it.
    LoopStream(std::shared_ptr<const Pcm> pcm, size_t from) : pcm_(std::move(pcm)), at_(from) {}
    void read(int16_t* out, size_t n) override {
        for (size_t i = 0; i < n; ++i, at_ = (at_ + 1) % pcm_->samples.size())
            out[i] = pcm_->samples[at_];
    }

  private:
    // Shared ownership keeps the samples alive for as long as a mixer holds the stream.
    std::shared_ptr<const Pcm> pcm_;
    size_t at_;
};

// Effects that start together, each `frames` frames after the first, over a track or not.
struct Overlap {
    // Each pair is a sound and its start in sixtieths of a second. The sounds aren't owned: the
    // pointers lead into the vectors of effects and tracks, which must outlive the Overlap and not
    // be resized.
    std::vector<std::pair<const Sound*, int>> effects;
    const Sound* track = nullptr;
    // A sample index into the track, not a frame count.
    size_t trackFrom = 0;
};

// The peak of the plain sum (what 16-bit channel mixing clips) and of the same through the
// game's bus, in dBFS.
std::pair<double, double> peaks(const Overlap& o) {
    // The first effect's rate serves for the whole overlap, so there must be at least one effect,
    // and the others and the track are taken to share its rate. At 44100 Hz a frame is 735
    // samples.
    const int rate = o.effects.front().first->rate;
    const auto frame = size_t(rate / 60);
    size_t length = 0;
    for (const auto& [s, f] : o.effects)
        length = std::max(length, size_t(f) * frame + s->samples.size());
    std::vector<float> sum(length, 0.0f);
    for (const auto& [s, f] : o.effects)
        for (size_t i = 0; i < s->samples.size(); ++i) sum[size_t(f) * frame + i] += s->samples[i];
    // A new mixer for every call, so nothing still sounding from an earlier overlap gets into this
    // peak.
    Mixer mixer(rate);
    if (o.track) {
        // Wraps round the track's end just as LoopStream does, so the plain sum and the bus get
        // the same stretch of music.
        for (size_t i = 0; i < length; ++i)
            sum[i] += o.track->samples[(o.trackFrom + i) % o.track->samples.size()];
        auto loop = pcmOf(*o.track);
        // The lambda holds its own reference to the samples and the start position, so each stream
        // it makes begins at trackFrom.
        Music music{o.track->name, rate, loop->samples.size(), [loop, from = o.trackFrom](auto) {
                        return std::unique_ptr<SampleStream>(new LoopStream(loop, from));
                    }};
        mixer.playMusic(music, 1, AudioOut::kQuickFadeSeconds);
    }
    // A tenth of a second longer than the plain sum, so whatever the bus still puts out after the
    // last effect ends counts towards its peak.
    std::vector<int16_t> out(length + size_t(rate / 10));
    size_t done = 0;
    // Sorted by start, because the output is filled only forwards: an earlier start after a later
    // one would make the unsigned count in the loop below wrap to a huge number.
    auto order = o.effects;
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.second < b.second; });
    for (const auto& [s, f] : order) {
        // Renders up to this effect's start before playing it. With starts at frames 0 and 3 and
        // 735 samples a frame, it fills 0, plays, fills 2205 and plays; effects on the same frame
        // fill 0 between them.
        mixer.fill(out.data() + done, size_t(f) * frame - done);
        done = size_t(f) * frame;
        mixer.playEffect(pcmOf(*s));
    }
    mixer.fill(out.data() + done, out.size() - done);
    std::vector<float> bus;
    for (int16_t v : out) bus.push_back(float(v) / 32768.0f);
    return {peakDb(sum), peakDb(bus)};
}

// The frame offset (0 to `frames`) at which `b` after `a` peaks highest in the plain sum.
int worstOffset(const Sound& a, const Sound& b, int frames) {
    int worst = 0;
    // Below the -180 dB floor of peakDb, so offset 0 is always taken first. Later offsets must be
    // strictly louder, so a tie keeps the smallest.
    double loudest = -200;
    for (int f = 0; f <= frames; ++f)
        if (const double p = peaks({{{&a, 0}, {&b, f}}}).first; p > loudest) loudest = p, worst = f;
    return worst;
}

// Where in the track the overlap's plain sum peaks highest, in steps of 5 ms.
size_t worstPlace(Overlap o, const Sound& track) {
    o.track = nullptr;
    const int rate = track.rate;
    const auto frame = size_t(rate / 60);
    // The effects are summed once and then slid along the track, since their own mix is the same
    // at every place.
    std::vector<float> sum;
    for (const auto& [s, f] : o.effects) {
        sum.resize(std::max(sum.size(), size_t(f) * frame + s->samples.size()), 0.0f);
        for (size_t i = 0; i < s->samples.size(); ++i) sum[size_t(f) * frame + i] += s->samples[i];
    }
    size_t best = 0;
    float loudest = 0;
    // Tries only places where the whole sum fits before the track's end, so the loop seam isn't
    // searched and a track no longer than the sum gives 0. Comparing plain amplitudes finds the
    // same maximum as decibels would, without a logarithm for each sample.
    for (size_t at = 0; at + sum.size() < track.samples.size(); at += size_t(rate / 200))
        for (size_t i = 0; i < sum.size(); ++i)
            if (const float v = std::abs(sum[i] + track.samples[at + i]); v > loudest)
                loudest = v, best = at;
    return best;
}

// "points" as the walk after the goal plays it: a new one every frame for a second.
std::vector<float> everyFrame(const Sound& s) {
    // One sound longer than a second, so the last start has room to be added in full; the resize
    // below then cuts the tail off.
    std::vector<float> mix(size_t(s.rate) + s.samples.size(), 0.0f);
    // The start is multiplied before it is divided, so rounding doesn't build up: at 22050 Hz
    // start 59 falls on sample 21682, where 59 steps of 367 would reach only 21653.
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
    // Each window starts at its column's sample and is filled with zeros past the end, so even a
    // very short sound gets a column. With the hops main passes, effect windows overlap, while
    // music shows 2048 samples out of every 4096.
    for (size_t start = 0; start < x.size(); start += hop) {
        for (size_t i = 0; i < kSize; ++i) piece[i] = start + i < x.size() ? x[start + i] : 0;
        const auto amplitude = synth::amplitudeSpectrum(piece.data(), kSize);
        // A row that no bin falls into keeps -200 dB, which colour draws as black.
        std::vector<double> column(size_t(height), -200);
        // Bin 0, the constant offset, is left out. The upper bound matters too: bin kSize / 2
        // would give a row one above the top and wrap the unsigned index.
        for (size_t bin = 1; bin < kSize / 2; ++bin) {
            // With 128 rows, eight bins share a row: bins 1 to 7 land in the bottom row 127, bin 8
            // in row 126 and bin 1023 in row 0. The 1e-12 keeps the logarithm finite for an empty
            // bin.
            const auto row = size_t(height - 1) - bin * size_t(height) / (kSize / 2);
            column[row] = std::max(column[row], 20 * std::log10(amplitude[bin] + 1e-12));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

// -120 dB black, through blue and red to yellow-white at 0 dB.
void colour(double db, uint8_t* px) {
    // Maps -120..0 dB to 0..1 and clamps the rest. At -60 dB t is 0.5, which gives red 102, green
    // 0 and blue 229.
    const double t = std::clamp((db + 120) / 120, 0.0, 1.0);
    px[0] = uint8_t(255 * std::clamp(t * 2 - 0.6, 0.0, 1.0));
    px[1] = uint8_t(255 * std::clamp(t * 3 - 2.0, 0.0, 1.0));
    px[2] = uint8_t(255 * std::clamp(t < 0.5 ? t * 2 : 2 - t * 2.2, 0.0, 1.0));
    px[3] = 255;
}

void writeSheet(const fs::path& file, const std::vector<Sound>& sounds, size_t hop, int height) {
    std::vector<std::vector<std::vector<double>>> rows;
    // All spectrograms are made before the image, because the longest sound sets the width.
    // Starting at 1 keeps the width above zero even if every sound is empty.
    size_t width = 1;
    for (const Sound& s : sounds) {
        rows.push_back(spectrogram(s.samples, hop, height));
        width = std::max(width, rows.back().size());
    }
    const int rowHeight = height + 2; // a grey rule under every row
    // The fill value of 40 is the dark grey that stays visible in the rules and to the right of
    // shorter sounds.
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
    // The rules between rows were never touched by the loop above, so their alpha is still 40
    // until this pass makes the whole sheet opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!writePng(file, int(width), int(rows.size()) * rowHeight, rgba))
        throw std::runtime_error("cannot write " + file.string());
}

// ---- the tables ----

const Sound& find(const std::vector<Sound>& all, const std::string& name) {
    for (const Sound& s : all)
        if (s.name == name) return s;
    throw std::runtime_error("no " + name + ".wav");
}

void effectTable(const std::vector<Sound>& effects) {
    std::printf("| effect | length (s) | peak (dBFS) | L100 (LUFS) | L100 through 250 Hz "
                "high-pass | loss (dB) |\n|---|---:|---:|---:|---:|---:|\n");
    for (const Sound& s : effects) {
        // The loss is the first loudness minus the second, so a larger number means more of the
        // effect lies in the bass: -20 LUFS falling to -26 prints 6.0.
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
    std::printf("\n| effects at once | plain sum (dBFS) | through the bus (dBFS) |\n"
                "|---|---:|---:|\n");
    std::vector<std::pair<std::string, Overlap>> rows;
    const std::pair<const char*, const char*> pairs[] = {{"jump", "coin"},   {"jump", "bump"},
                                                         {"stomp", "stomp"}, {"jump", "sprout"},
                                                         {"stomp", "coin"},  {"kick", "stompduck"}};
    auto at = [&](const char* name) { return &find(effects, name); };
    for (const auto& [a, b] : pairs) {
        // Tries starts up to 10 frames apart, a sixth of a second, and keeps the one with the
        // highest plain sum; the bus is then measured at that same offset.
        const int f = worstOffset(*at(a), *at(b), 10);
        rows.push_back({std::string(a) + " + " + b + " (" + std::to_string(f) + " frames apart)",
                        Overlap{{{at(a), 0}, {at(b), f}}}});
    }
    const Sound& track0 = find(tracks, "music_0");
    // Relies on jump and coin being the first of the pairs above; reordering them would put
    // another pair under the label below. The copy keeps the offset already found without music.
    Overlap jumpCoin = rows[0].second;
    jumpCoin.track = &track0;
    jumpCoin.trackFrom = worstPlace(jumpCoin, track0);
    rows.push_back({"jump + coin over track 0 at its worst moment", jumpCoin});
    // The same sound three times on one frame adds up sample by sample, so its plain sum is three
    // times as high, about 9.5 dB, before the track is added.
    Overlap three{{{at("stomp"), 0}, {at("stomp"), 0}, {at("stomp"), 0}}};
    three.track = &track0;
    three.trackFrom = worstPlace(three, track0);
    rows.push_back({"three stomps in one frame over track 0 at its worst moment", three});
    for (const auto& [label, o] : rows) {
        const auto [plain, bus] = peaks(o);
        std::printf("| %s | %s | %s |\n", label.c_str(), fixed(plain).c_str(), fixed(bus).c_str());
    }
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
        // The order of reading is the order of the table rows and of the sheet rows. Every file is
        // loaded before the first table is printed, so an unreadable one stops the run with no
        // output on stdout.
        for (const auto& name : synth::effectNames())
            effects.push_back(readWav(dir / (name + ".wav")));
        effects.push_back(readWav(dir / "jingle.wav"));
        for (int i = 0; i < synth::kTrackCount; ++i)
            tracks.push_back(readWav(dir / ("music_" + std::to_string(i) + ".wav")));
        effectTable(effects);
        overlapTable(effects, tracks);
        trackTable(tracks);
        if (argc == 3) {
            // The music hop is 16 times the effects' hop, which keeps whole tracks to a manageable
            // width: at 44100 Hz a column steps about 6 ms for effects and 93 ms for music.
            writeSheet(std::string(argv[2]) + "-effects.png", effects, 256, 128);
            writeSheet(std::string(argv[2]) + "-music.png", tracks, 4096, 128);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_report: %s\n", e.what());
        return 1;
    }
    return 0;
}
