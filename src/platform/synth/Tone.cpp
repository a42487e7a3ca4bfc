#include "platform/synth/Tone.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/synth/Blep.hpp"

namespace synth {
namespace {

// Clicks come from levels that jump, so no note starts or stops faster than this.
constexpr double kMinAttack = 0.001;
constexpr double kMinDecay = 0.002;
// Pitch, pulse width and filters move at this many samples per step; the level moves per sample.
constexpr size_t kControlBlock = 32;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Ties a key to the field it sets and its allowed range, both ends included. A plain numeric
// setting needs only a row in the table below to be recognised, checked and stored.
struct NumberKey {
    const char* name;
    double Tone::*field;
    double min, max;
};

constexpr NumberKey kNumberKeys[] = {
    {"duty", &Tone::duty, 0, 1},
    {"duty_sweep", &Tone::dutySweep, -50, 50},
    {"attack", &Tone::attack, 0, 10},
    {"sustain", &Tone::sustain, 0, 60},
    {"punch", &Tone::punch, 0, 8},
    {"decay", &Tone::decay, 0, 10},
    {"fade", &Tone::fade, 0, 400},
    {"slide", &Tone::slide, -2000, 2000},
    {"delta_slide", &Tone::deltaSlide, -20000, 20000},
    {"vibrato_depth", &Tone::vibratoDepth, 0, 24},
    {"vibrato_rate", &Tone::vibratoRate, 0, 200},
    {"vibrato_delay", &Tone::vibratoDelay, 0, 60},
    {"arp_step", &Tone::arpStep, 0.001, 10},
    {"lowpass", &Tone::lowpass, 0, 20000},
    {"lowpass_sweep", &Tone::lowpassSweep, -40, 40},
    {"highpass", &Tone::highpass, 0, 20000},
    {"volume", &Tone::volume, 0, 1},
};

const NumberKey* findNumberKey(const std::string& key) {
    for (const auto& k : kNumberKeys)
        if (key == k.name) return &k;
    return nullptr;
}

void needValues(const std::string& key, const std::vector<std::string>& args, size_t count,
                const Where& at) {
    if (args.size() != count)
        fail(at,
             "'" + key + "' takes " + std::to_string(count) + " value" + (count == 1 ? "" : "s"));
}

// There is nothing to return after the last line, so this relies on fail() not returning.
Wave parseWave(const std::string& word, const Where& at) {
    static const std::pair<const char*, Wave> kWaves[] = {{"pulse", Wave::Pulse},
                                                          {"triangle", Wave::Triangle},
                                                          {"saw", Wave::Saw},
                                                          {"sine", Wave::Sine},
                                                          {"noise", Wave::Noise}};
    for (const auto& [name, wave] : kWaves)
        if (word == name) return wave;
    fail(at, "unknown wave '" + word + "' (pulse, triangle, saw, sine or noise)");
}

// The times are in seconds, with the attack and decay raised to their minimums: no attack, a hold
// of 0.1 and no decay last 0.103 in all. `fadeRate` turns decibels per second into an exponent: a
// fade of 20 gives about 2.303, and exp(-2.303) is a tenth of the level after one second.
struct Envelope {
    double attack, hold, decay, peak, fadeRate;

    explicit Envelope(const Tone& t, double holdSeconds)
        : attack(std::max(t.attack, kMinAttack)), hold(std::max(holdSeconds, 0.0)),
          decay(std::max(t.decay, kMinDecay)), peak(1 + t.punch),
          fadeRate(t.fade * std::numbers::ln10 / 20) {}

    double seconds() const { return attack + hold + decay; }
};

// Walks an envelope one sample at a time, with no transcendental call per sample.
class EnvelopeRun {
  public:
    // At 44100 samples per second an attack of 0.001 ends at sample 44, and a hold of 0.1 ends at
    // 4454. With a punch of 0.5 the level starts the hold at 1.5 and falls in a straight line
    // towards 1 over those 4410 samples. Without a hold there is no such line, and its step is 0
    // instead of a division by zero.
    EnvelopeRun(const Envelope& env, int rate)
        : attackEnd_(std::lround(env.attack * rate)),
          holdEnd_(attackEnd_ + std::lround(env.hold * rate)), peak_(env.peak),
          fadeStep_(std::exp(-env.fadeRate / rate)), attackStep_(env.peak / double(attackEnd_)),
          punchStep_(holdEnd_ > attackEnd_ ? (env.peak - 1) / double(holdEnd_ - attackEnd_) : 0),
          decayStep_(1.0 / (env.decay * rate)) {}

    double next() {
        const int64_t i = i_++;
        // Starts at exactly 0; the full peak comes with the first sample of the hold.
        if (i < attackEnd_) return level_ = attackStep_ * double(i);
        if (i < holdEnd_) {
            level_ = (peak_ - punchStep_ * double(i - attackEnd_)) * fade_;
            fade_ *= fadeStep_;
            return level_;
        }
        // `level_` stays at the last value of the hold, or of the attack if there was no hold, so
        // the release runs down from wherever the note had got to.
        released_ = std::max(0.0, released_ - decayStep_);
        return level_ * released_;
    }

  private:
    int64_t attackEnd_, holdEnd_, i_ = 0;
    double peak_, fadeStep_, attackStep_, punchStep_, decayStep_;
    double level_ = 0, fade_ = 1, released_ = 1;
};

// Deterministic noise: a seeded xorshift, new for every note, so the same note always sounds
// the same while two drum hits with different seeds do not.
class Noise {
  public:
    // Both operations are reversible in 32 bits, so different seeds give different states. Zero is
    // the exception that needs replacing: a xorshift would never leave it.
    explicit Noise(uint32_t seed) : state_(seed * 0x9e3779b9u ^ 0x85ebca6bu) {
        if (state_ == 0) state_ = 0x9e3779b9u;
    }
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The upper 24 bits fit a float exactly; divided by 2^23 and lowered by 1 they cover -1 up
        // to just below 1.
        return float(state_ >> 8) / float(1 << 23) - 1.0f;
    }

  private:
    uint32_t state_;
};

class Oscillator {
  public:
    Oscillator(Wave wave, uint32_t seed) : wave_(wave), noise_(seed) {}

    double next(double inc, double duty) {
        switch (wave_) {
        case Wave::Pulse:
        case Wave::Triangle:
        case Wave::Saw:
            return bandLimited(inc, duty);
        case Wave::Sine: {
            // Taken before the phase moves, so a sine starts at 0.
            const double p = phase_;
            advance(inc);
            return std::sin(kTwoPi * p);
        }
        case Wave::Noise:
            // At 1000 Hz and 44100 samples per second the phase moves about 0.36 per sample, so a
            // level is held for two or three samples. A high pitch can go round several times in
            // one sample and still draws one level.
            if (advance(inc * kNoiseClock)) held_ = noise_.next();
            return held_;
        }
        return 0;
    }

    // Band-limited waves come out of the smoother kHalf samples late: run them that far ahead
    // before the note starts, so that its envelope rises over the wave's own first samples
    // instead of cutting in on a wave already under way.
    void prime(double inc, double duty) {
        if (wave_ == Wave::Sine || wave_ == Wave::Noise) return;
        for (int i = 0; i < EdgeSmoother::kHalf; ++i) bandLimited(inc, duty); // its silent head
    }

  private:
    // True when the phase went round.
    bool advance(double inc) {
        phase_ += inc;
        if (phase_ < 1) return false;
        // The noise clock can move the phase by several periods at once, and then a single
        // subtraction is not enough: 3.4 has to become 0.4.
        phase_ = phase_ < 2 ? phase_ - 1 : phase_ - std::floor(phase_);
        return true;
    }

    // The naive wave of the newest sample, with every jump and kink since the last one
    // handed to the smoother at the point of the period where it fell.
    double bandLimited(double inc, double duty) {
        // An edge is placed by how many samples ago it fell. From 0.98 with an `inc` of 0.05 the
        // phase reaches 1.03, so the wrap at 1 lies 0.03 / 0.05 = 0.6 samples back. control()
        // keeps the pitch at 1 Hz or more, so `inc` is above zero here.
        const double before = phase_, through = before + inc; // `through` not wrapped
        const bool wrapped = advance(inc);
        const double p = phase_;
        auto back = [&](double at) { return (through - at) / inc; };
        auto passed = [&](double at) { return before < at && through >= at; };
        double naive = 0;
        switch (wave_) {
        case Wave::Pulse:
            // One sample can hold both edges: going from 0.9 to 1.2 with a duty of 0.1, the wave
            // rises at 1 and falls at 1.1, which is why duty + 1 is tested too.
            if (wrapped) edges_.jump(2, back(1));
            for (double fall : {duty, duty + 1})
                if (passed(fall)) edges_.jump(-2, back(fall));
            // Takes off the wave's mean: a duty of 0.25 has a mean of -0.5, so the levels become
            // 1.5 and -0.5.
            naive = (p < duty ? 1.0 : -1.0) - (2 * duty - 1); // centred: a narrow pulse wastes
            break;                                            // no headroom
        case Wave::Triangle:
            // The slope turns from -4 to 4 per period at the middle and back at the wrap, a change
            // of 8 per period or 8 * inc per sample.
            if (passed(0.5)) edges_.kink(8 * inc, back(0.5));
            if (wrapped) edges_.kink(-8 * inc, back(1));
            naive = 4 * std::abs(p - 0.5) - 1;
            break;
        default: // saw
            if (wrapped) edges_.jump(-2, back(1));
            naive = 2 * p - 1;
        }
        edges_.add(naive);
        return edges_.take();
    }

    // Noise takes a new random level this many times per period of its pitch.
    static constexpr double kNoiseClock = 16;
    Wave wave_;
    double phase_ = 0;
    float held_ = 0;
    Noise noise_;
    EdgeSmoother edges_;
};

// One bilinear one-pole section: its cut-off stays where it is set at any sample rate.
class OnePole {
  public:
    void setCutoff(double cutoff, int rate) {
        // The tangent grows without bound towards half the sample rate, so the cut-off is held
        // just below it.
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.49 * rate) / rate);
        gain_ = g / (1 + g);
    }
    double lowpass(double x) {
        const double v = (x - state_) * gain_;
        const double low = v + state_;
        // The state outlives a change of cut-off, so a sweep carries on from the present output.
        // With a gain of 0.1 a steady input of 1 gives 0.1, then 0.28.
        state_ = low + v;
        return low;
    }

  private:
    double gain_ = 1, state_ = 0;
};

// A two-pole low-pass and a one-pole high-pass, both optional.
class Filters {
  public:
    // The high-pass does not sweep, so it is set once; a cut-off of 0 leaves either filter out.
    Filters(const Tone& t, int rate) : tone_(t), rate_(rate) {
        if (tone_.highpass > 0) high_.setCutoff(tone_.highpass, rate_);
    }

    void at(double seconds) {
        if (tone_.lowpass <= 0) return;
        // The sweep is in octaves per second: 2000 Hz with a sweep of -2 is at 500 Hz after one
        // second. It stops falling at 10 Hz.
        const double cutoff =
            std::max(tone_.lowpass * std::exp2(tone_.lowpassSweep * seconds), 10.0);
        low1_.setCutoff(cutoff, rate_);
        low2_.setCutoff(cutoff, rate_);
    }
    double apply(double x) {
        if (tone_.lowpass > 0) x = low2_.lowpass(low1_.lowpass(x));
        // What the low-pass lets through is taken away, leaving the highs.
        if (tone_.highpass > 0) x -= high_.lowpass(x);
        return x;
    }

  private:
    const Tone& tone_;
    int rate_;
    OnePole low1_, low2_, high_;
};

double arpOffset(const Tone& t, double seconds) {
    if (t.arp.empty()) return 0;
    // With offsets 0, 4, 7 and a step of 0.05, the time 0.17 falls in step 3: a looping arp is
    // back at 0, any other stays on its last offset, 7.
    auto step = size_t(seconds / t.arpStep);
    step = t.arpLoop ? step % t.arp.size() : std::min(step, t.arp.size() - 1);
    return t.arp[step];
}

double semitonesAt(const Tone& t, double s) {
    // The slide's own change builds up with the square of time: a slide of 12 and a delta of -24
    // give 6 - 3 = 3 semitones after half a second.
    double semis = t.slide * s + 0.5 * t.deltaSlide * s * s + arpOffset(t, s);
    // Time is counted from the end of the delay, so the vibrato sets in at zero and the pitch does
    // not jump.
    if (t.vibratoDepth > 0 && s > t.vibratoDelay)
        semis += t.vibratoDepth * std::sin(kTwoPi * t.vibratoRate * (s - t.vibratoDelay));
    return semis;
}

} // namespace

// Has to accept the same keys as setToneKey(), so a key that is not in the number table must be
// added to both.
bool isToneKey(const std::string& key) {
    return findNumberKey(key) || key == "wave" || key == "freq" || key == "arp" ||
           key == "arp_loop";
}

// Returns false, with the tone unchanged, for a key that is not a tone's; a wrong count or value
// of a known key goes to fail().
bool setToneKey(Tone& tone, const std::string& key, const std::vector<std::string>& args,
                const Where& at) {
    if (const NumberKey* k = findNumberKey(key)) {
        needValues(key, args, 1, at);
        const double v = parseNumber(args[0], key, at);
        if (v < k->min || v > k->max)
            fail(at, "'" + key + "' must be between " + formatNumber(k->min) + " and " +
                         formatNumber(k->max));
        tone.*(k->field) = v;
    } else if (key == "wave") {
        needValues(key, args, 1, at);
        tone.wave = parseWave(args[0], at);
    } else if (key == "freq") {
        needValues(key, args, 1, at);
        tone.freq = parseFrequency(args[0], key, at);
    } else if (key == "arp") {
        if (args.empty()) fail(at, "'arp' needs at least one semitone offset");
        tone.arp.clear();
        for (const auto& a : args) tone.arp.push_back(parseNumber(a, key, at));
    } else if (key == "arp_loop") {
        needValues(key, args, 1, at);
        if (args[0] != "0" && args[0] != "1") fail(at, "'arp_loop' is 0 or 1");
        tone.arpLoop = args[0] == "1";
    } else {
        return false;
    }
    return true;
}

// Everything a sounding note carries from one sample to the next.
struct ToneVoice::State {
    State(const Tone& t, double freq, double hold, int r, uint32_t seed)
        : tone(t), rate(r), env(t, hold), level(env, r), baseFreq(t.freq > 0 ? t.freq : freq),
          osc(t.wave, seed), filters(t, r) {
        control(0);
        osc.prime(inc, duty);
    }

    // Pitch, pulse width and filters for the control block starting at sample `at`.
    void control(size_t at) {
        const double s = double(at) / rate;
        // Twelve semitones double the frequency. The upper limit, 19845 Hz at a rate of 44100,
        // keeps `inc` below half a period, so the oscillator meets the middle of a triangle at
        // most once per sample.
        const double f =
            std::clamp(baseFreq * std::exp2(semitonesAt(tone, s) / 12), 1.0, 0.45 * rate);
        duty = std::clamp(tone.duty + tone.dutySweep * s, 0.02, 0.98);
        filters.at(s);
        inc = f / rate;
    }

    // Not a copy: the tone must outlive the voice, and `filters` refers to the same one.
    const Tone& tone;
    int rate;
    Envelope env;
    EnvelopeRun level;
    double baseFreq;
    Oscillator osc;
    Filters filters;
    double duty = 0.5, inc = 0;
};

ToneVoice::ToneVoice(const Tone& tone, double freq, double hold, int rate, uint32_t seed)
    : state_(std::make_unique<State>(tone, freq, hold, rate, seed)),
      length_(size_t(std::lround(state_->env.seconds() * rate))) {}

// Defaulted here, where State is complete, because destroying the pointer to it needs the full
// type.
ToneVoice::~ToneVoice() = default;
ToneVoice::ToneVoice(ToneVoice&&) noexcept = default;
ToneVoice& ToneVoice::operator=(ToneVoice&&) noexcept = default;

// Writes no more than what is left of the note and leaves the rest of `out` untouched.
void ToneVoice::render(float* out, size_t n) {
    State& st = *state_;
    const double volume = st.tone.volume;
    for (const size_t end = std::min(length_, done_ + n); done_ < end;) {
        // Control points depend on the note's own position, not on the calls. From sample 20 a
        // request for 50 runs to 32, 64 and 70, with new settings at 32 and 64; the next call
        // keeps those until 96.
        if (done_ % kControlBlock == 0) st.control(done_);
        const size_t blockEnd = std::min(end, (done_ / kControlBlock + 1) * kControlBlock);
        for (; done_ < blockEnd; ++done_)
            *out++ =
                float(st.filters.apply(st.osc.next(st.inc, st.duty)) * st.level.next() * volume);
    }
}

void renderTone(const Tone& tone, double freq, double hold, int rate, std::vector<float>& out,
                uint32_t seed) {
    ToneVoice voice(tone, freq, hold, rate, seed);
    out.assign(voice.length(), 0.0f);
    voice.render(out.data(), out.size());
}

} // namespace synth
