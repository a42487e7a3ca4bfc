/*
 * Reads a song written as text and renders it as one loop. SongReader first goes through all the
 * lines, gathering settings, instruments and each voice's tokens from Lexer; only then does a
 * VoiceReader per voice play those tokens into Song::notes. Tempo, meter and instruments may
 * therefore stand after the voices that depend on them. Time is counted in whole ticks until
 * rendering, which lets bar lines and voice lengths be compared exactly. renderSong finally turns
 * each note into samples and adds them to the mix.
 */
#include "platform/synth/Song.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/synth/Mix.hpp"

namespace synth {
namespace {

constexpr double kLongestSong = 600; // seconds; guards against runaway repeats
constexpr int kDefaultRepeats = 2;

// One command of a voice, kept with its source line because errors in pitch, ties or bar lines
// only show up when the voice is played. hasValue tells a length left out from a written one.
struct Token {
    char kind = 0;    // a note is 'n'; otherwise the command letter or symbol
    int semitone = 0; // of a note, counted from C
    int value = 0;    // length of a note or rest, number after a command, repeat count
    int dots = 0;
    bool hasValue = false;
    std::string name; // instrument after '@'
    int line = 0;
};

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Cuts one line of voice text into tokens and appends them to `out`, so a voice can continue over
// several lines. A length or number must follow its command directly, with no blank between them.
class Lexer {
  public:
    Lexer(std::string_view text, Where at) : s_(text), at_(std::move(at)) {}

    void run(std::vector<Token>& out) {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i_;
                continue;
            }
            Token t;
            t.kind = c;
            t.line = at_.line;
            ++i_;
            if (c >= 'a' && c <= 'g') {
                t.kind = 'n';
                // The sum may leave 0 to 11: c- gives -1 and b+ gives 12. The pitch then falls in
                // the neighbouring octave, as it should, since the note number is a plain sum.
                t.semitone = semitone(c) + accidental();
                lengthAndDots(t);
            } else if (c == 'r' || c == 'l') {
                lengthAndDots(t);
            } else if (c == 'o' || c == 'v' || c == 'q') {
                if (!number(t)) fail(at_, std::string("'") + c + "' needs a number");
            } else if (c == ']') {
                // A bare ']' plays its passage twice in all, not twice more.
                if (!number(t)) t.value = kDefaultRepeats;
                if (t.value < 1 || t.value > 99) fail(at_, "repeat count must be 1 to 99");
            } else if (c == '@') {
                while (i_ < s_.size() && isNameChar(s_[i_])) t.name += s_[i_++];
                if (t.name.empty()) fail(at_, "'@' needs an instrument name");
            } else if (std::string_view("<>&|[").find(c) == std::string_view::npos) {
                fail(at_, std::string("unexpected '") + c + "'");
            }
            out.push_back(std::move(t));
        }
    }

  private:
    static int semitone(char c) {
        static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
        return kSemitone[c - 'a'];
    }
    // Consumes a sharp or flat if one is next, and otherwise leaves the position alone.
    int accidental() {
        if (i_ >= s_.size()) return 0;
        if (s_[i_] == '+' || s_[i_] == '#') return ++i_, 1;
        if (s_[i_] == '-') return ++i_, -1;
        return 0;
    }
    bool number(Token& t) {
        if (i_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[i_]))) return false;
        int v = 0;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
            v = v * 10 + (s_[i_++] - '0');
            // Checked after each digit, so v cannot overflow however many digits follow.
            if (v > 100000) fail(at_, "number too large");
        }
        t.value = v;
        t.hasValue = true;
        return true;
    }
    // The result of number is ignored on purpose: a missing length leaves hasValue false, and the
    // voice's current default applies later.
    void lengthAndDots(Token& t) {
        number(t);
        while (i_ < s_.size() && s_[i_] == '.') ++t.dots, ++i_;
    }

    std::string_view s_;
    Where at_;
    size_t i_ = 0;
};

std::string beatsText(int64_t ticks) {
    const std::string n = formatNumber(double(ticks) / double(Song::kTicksPerBeat));
    return n + (n == "1" ? " beat" : " beats");
}

// Each dot adds half of what the previous part added.
int64_t dotted(int64_t ticks, int dots, const Where& at) {
    int64_t part = ticks, total = ticks;
    for (int d = 0; d < dots; ++d) {
        // Ticks stay whole: 96 with two dots is 96 + 48 + 24 = 168, but a part that has become odd
        // cannot be halved again.
        if (part % 2) fail(at, "too many dots");
        part /= 2;
        total += part;
    }
    return total;
}

// `division` is the denominator of the note length, 4 for a quarter note. It must divide the whole
// note without remainder, or rounding would let voices drift apart.
int64_t lengthTicks(int division, int dots, const Where& at) {
    if (division < 1 || Song::kWholeNote % division != 0)
        fail(at, "bad note length " + std::to_string(division) +
                     " (1, 2, 4, 8, 16, 32, 64, or 3, 6, 12, 24, 48 for triplets)");
    return dotted(Song::kWholeNote / division, dots, at);
}

// Plays one voice's commands onto the song's time line.
class VoiceReader {
  public:
    // Bar length and time limit are copied here, so the song's meter and tempo must be final
    // before a reader is made. Octave, volume, gate, length and instrument start afresh with each
    // reader and do not carry over between voices.
    VoiceReader(Song& song, const std::string& file)
        : song_(song), file_(file), barTicks_(song.barTicks),
          maxTicks_(int64_t(kLongestSong / song.secondsPerTick())) {}

    int64_t read(const std::vector<Token>& tokens) {
        tokens_ = &tokens;
        // Has to come before run, which trusts match_ to hold the closing bracket of each '['.
        matchBrackets();
        run(0, tokens.size());
        if (tie_) fail(at(tokens.back()), "'&' at the end of a voice ties to nothing");
        return pos_;
    }

  private:
    Where at(const Token& t) const { return {file_, t.line}; }

    // A stack of open brackets pairs each ']' with the nearest '[' still open, which is what makes
    // repeats nest.
    void matchBrackets() {
        const auto& tokens = *tokens_;
        match_.assign(tokens.size(), 0);
        std::vector<size_t> open;
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].kind == '[') open.push_back(i);
            if (tokens[i].kind != ']') continue;
            if (open.empty()) fail(at(tokens[i]), "']' without '['");
            match_[open.back()] = i;
            open.pop_back();
        }
        if (!open.empty()) fail(at(tokens[open.back()]), "'[' is never closed");
    }

    // Plays the tokens from begin up to, not including, end, calling itself for each pass of a
    // repeat: "[c [d]3]2" plays c d d d c d d d. Settings persist from pass to pass, so "[c >]2"
    // plays its second c an octave higher.
    void run(size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const Token& t = (*tokens_)[i];
            if (t.kind == '[') {
                const size_t close = match_[i];
                for (int k = 0; k < (*tokens_)[close].value; ++k) run(i + 1, close);
                // Continues after the ']', so brackets never reach command.
                i = close;
            } else {
                command(t);
            }
        }
    }

    void command(const Token& t) {
        switch (t.kind) {
        case 'n':
            note(t);
            break;
        case 'r':
            rest(t);
            break;
        case 'o':
            setOctave(t, t.value);
            break;
        case '<':
            setOctave(t, octave_ - 1);
            break;
        case '>':
            setOctave(t, octave_ + 1);
            break;
        case 'l':
            // A bare 'l' goes back to quarter notes.
            defaultTicks_ = lengthTicks(t.hasValue ? t.value : 4, t.dots, at(t));
            break;
        case 'v':
            volume_ = checked(t, "volume", 0, 15);
            break;
        case 'q':
            gate_ = checked(t, "gate", 1, 8);
            break;
        case '@':
            instrument(t);
            break;
        case '&':
            if (!lastNote_) fail(at(t), "'&' with no note before it");
            // Only marks the tie; the next note completes it. Bar lines leave the mark alone, so a
            // note can be held across one.
            tie_ = true;
            break;
        case '|':
            barLine(t);
            break;
        }
    }

    int checked(const Token& t, const char* what, int lo, int hi) const {
        if (t.value < lo || t.value > hi)
            fail(at(t), std::string(what) + " must be " + std::to_string(lo) + " to " +
                            std::to_string(hi));
        return t.value;
    }
    // Both absolute and relative octave changes pass through here, so '<' at octave 0 is an error
    // instead of a silent stop.
    void setOctave(const Token& t, int octave) {
        if (octave < 0 || octave > 8) fail(at(t), "octave must be 0 to 8");
        octave_ = octave;
    }
    void instrument(const Token& t) {
        for (size_t k = 0; k < song_.instruments.size(); ++k)
            if (song_.instruments[k].name == t.name) {
                instrument_ = k;
                return;
            }
        fail(at(t), "unknown instrument '" + t.name + "'");
    }
    int64_t ticksOf(const Token& t) const {
        // Dots without a number extend the default: after l8, "c." lasts a dotted eighth.
        return t.hasValue ? lengthTicks(t.value, t.dots, at(t))
                          : dotted(defaultTicks_, t.dots, at(t));
    }
    void advance(const Token& t, int64_t ticks) {
        pos_ += ticks;
        // Counts repeats as they are played out, not the written length.
        if (pos_ > maxTicks_) fail(at(t), "voice is longer than 10 minutes");
    }
    void rest(const Token& t) {
        if (tie_) fail(at(t), "'&' must join two notes of the same pitch");
        advance(t, ticksOf(t));
    }
    void note(const Token& t) {
        if (!instrument_) fail(at(t), "note before any instrument ('@name')");
        const int64_t ticks = ticksOf(t);
        const double freq = midiFrequency(12 * (octave_ + 1) + t.semitone);
        // A tied note adds no entry: it lengthens the earlier one, which keeps its own gain, gate
        // and instrument and sounds without a new attack. Comparing frequencies exactly works
        // because equal note numbers go through the same calculation, so c+ ties to d-.
        if (tie_) {
            Song::Note& prev = song_.notes[*lastNote_];
            if (prev.freq != freq) fail(at(t), "'&' must join two notes of the same pitch");
            prev.ticks += ticks;
            tie_ = false;
        } else {
            // Must precede advance, since pos_ is still the note's start here. Volume 12 gives a
            // gain of 0.8.
            song_.notes.push_back({pos_, ticks, gate_, freq, volume_ / 15.0, *instrument_});
            lastNote_ = song_.notes.size() - 1;
        }
        advance(t, ticks);
    }
    // A bar line takes no time; it only checks that the position is a multiple of the bar length.
    void barLine(const Token& t) const {
        if (const int64_t into = pos_ % barTicks_)
            fail(at(t),
                 "bar line falls " + beatsText(into) + " into a bar of " + beatsText(barTicks_));
    }

    Song& song_;
    const std::string& file_;
    int64_t barTicks_, maxTicks_;
    const std::vector<Token>* tokens_ = nullptr;
    std::vector<size_t> match_;
    int octave_ = 4, volume_ = 12, gate_ = 8;
    int64_t defaultTicks_ = Song::kTicksPerBeat, pos_ = 0;
    // lastNote_ is an index, not a pointer, because song_.notes may move its elements as it grows.
    std::optional<size_t> instrument_, lastNote_;
    bool tie_ = false;
};

struct VoiceSource {
    std::string name;
    int line = 0;
    std::vector<Token> tokens;
};

// "name:rest" splits into the voice name and the text after the colon.
std::optional<std::pair<std::string, std::string>> voiceLine(const Line& line) {
    const std::string& first = line.words[0];
    const size_t colon = first.find(':');
    // Without a usable name before the colon the line is no voice, and readLine goes on to try it
    // as a directive.
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    std::string name = first.substr(0, colon);
    for (char c : name)
        if (!isNameChar(c)) return std::nullopt;
    std::string text = first.substr(colon + 1);
    for (size_t i = 1; i < line.words.size(); ++i) text += " " + line.words[i];
    return std::pair{name, text};
}

// Reads the single value of a directive; both bounds are allowed.
double numberIn(const Line& line, double lo, double hi, const Where& at) {
    const std::string& key = line.words[0];
    if (line.words.size() != 2) fail(at, "'" + key + "' takes 1 value");
    const double v = parseNumber(line.words[1], key, at);
    if (v < lo || v > hi)
        fail(at, "'" + key + "' must be between " + formatNumber(lo) + " and " + formatNumber(hi));
    return v;
}

int64_t parseMeter(const Line& line, const Where& at) {
    if (line.words.size() == 2) {
        const std::string& m = line.words[1];
        const size_t slash = m.find('/');
        if (slash != std::string::npos) {
            const double beats = parseNumber(m.substr(0, slash), "meter", at);
            const double unit = parseNumber(m.substr(slash + 1), "meter", at);
            const bool goodUnit = unit == 1 || unit == 2 || unit == 4 || unit == 8 || unit == 16;
            // Only whole beats pass, so the conversion below loses nothing: 6/8 gives six eighths,
            // or three quarters of a whole note.
            if (goodUnit && beats >= 1 && beats <= 32 && beats == std::floor(beats))
                return int64_t(beats) * Song::kWholeNote / int64_t(unit);
        }
    }
    fail(at, "'meter' takes beats/unit, like 4/4 or 6/8");
}

// Holds the song while it is being built. `file` is kept by reference and must outlive the reader.
class SongReader {
  public:
    explicit SongReader(const std::string& file) : file_(file) {}

    Song read(std::string_view text) {
        for (const Line& line : splitLines(text)) readLine(line);
        if (voices_.empty()) fail({file_, 1}, "no voices");
        for (const VoiceSource& voice : voices_) playVoice(voice);
        // Catches voices that contain only settings such as "v5", which would leave a loop of no
        // samples.
        if (song_.lengthTicks == 0) fail({file_, voices_[0].line}, "the song has no length");
        return std::move(song_);
    }

  private:
    void readLine(const Line& line) {
        const Where at{file_, line.number};
        const std::string& key = line.words[0];
        const std::vector<std::string> args(line.words.begin() + 1, line.words.end());
        if (isToneKey(key)) {
            if (!instrument_) fail(at, "'" + key + "' outside an instrument");
            Song::Instrument& instrument = song_.instruments[*instrument_];
            setToneKey(instrument.tone, key, args, at);
            // Writing a sustain, whatever its value, makes it an upper limit on how long this
            // instrument's notes are held; see holdOf.
            if (key == "sustain") instrument.holdCapped = true;
            return;
        }
        // Must run before the dispatch below, because defineInstrument sets instrument_ again for
        // the lines that follow.
        instrument_.reset(); // any other line ends an instrument's parameters
        if (auto voice = voiceLine(line)) {
            addVoiceText(voice->first, voice->second, at);
        } else if (key == "tempo") {
            song_.tempo = numberIn(line, 20, 400, at);
        } else if (key == "peak") {
            song_.peakDb = numberIn(line, -40, 0, at);
        } else if (key == "meter") {
            song_.barTicks = parseMeter(line, at);
        } else if (key == "instrument") {
            defineInstrument(args, at);
        } else {
            fail(at, "unknown directive '" + key + "'");
        }
    }

    void defineInstrument(const std::vector<std::string>& args, const Where& at) {
        if (args.size() != 1) fail(at, "'instrument' takes a name");
        for (char c : args[0])
            if (!isNameChar(c)) fail(at, "bad instrument name '" + args[0] + "'");
        for (const auto& other : song_.instruments)
            if (other.name == args[0]) fail(at, "instrument '" + args[0] + "' defined twice");
        song_.instruments.push_back({args[0], Tone{}, false});
        // An index stays valid when later definitions make the list grow.
        instrument_ = song_.instruments.size() - 1;
    }

    // Lines with the same name join into one voice, which keeps the line number of its first
    // appearance for error messages. The pointer is used up before voices_ can grow again.
    void addVoiceText(const std::string& name, const std::string& text, const Where& at) {
        VoiceSource* voice = nullptr;
        for (auto& v : voices_)
            if (v.name == name) voice = &v;
        if (!voice) voice = &voices_.emplace_back(VoiceSource{name, at.line, {}});
        Lexer(text, at).run(voice->tokens);
    }

    // The first voice with any tokens sets the song's length and the others must match it, so that
    // all of them come round the loop together. Voices without tokens are left out of the
    // comparison.
    void playVoice(const VoiceSource& voice) {
        if (voice.tokens.empty()) return;
        const int64_t length = VoiceReader(song_, file_).read(voice.tokens);
        if (!firstVoice_) {
            firstVoice_ = &voice;
            song_.lengthTicks = length;
        } else if (length != song_.lengthTicks) {
            fail({file_, voice.line}, "voice '" + voice.name + "' lasts " + beatsText(length) +
                                          " but voice '" + firstVoice_->name + "' lasts " +
                                          beatsText(song_.lengthTicks));
        }
    }

    const std::string& file_;
    Song song_;
    std::vector<VoiceSource> voices_;
    std::optional<size_t> instrument_; // the instrument whose parameters follow
    // Points into voices_, which no longer grows once playing starts.
    const VoiceSource* firstVoice_ = nullptr;
};

} // namespace

Song parseSong(std::string_view text, const std::string& file) {
    return SongReader(file).read(text);
}

size_t loopSamples(const Song& song, int rate) {
    return size_t(std::lround(song.seconds() * rate));
}

// Worked out from the tick each time instead of by adding up note lengths, so rounding errors do
// not accumulate along the song.
size_t startSample(const Song& song, const Song::Note& note, int rate) {
    return size_t(std::lround(double(note.tick) * song.secondsPerTick() * rate));
}

// `note` must be an element of song.notes itself, not a copy, because the seed is its index plus
// 1. Each note thus gets its own seed, the same on every render.
uint32_t noiseSeed(const Song& song, const Song::Note& note) {
    return uint32_t(&note - song.notes.data()) + 1;
}

// A note lasting 0.5 s with gate 4 is held for 0.25 s; if its instrument has a written sustain of
// 0.1, it is held for 0.1 s.
double holdOf(const Song& song, const Song::Note& note) {
    const Song::Instrument& instrument = song.instruments[note.instrument];
    const double hold = double(note.ticks) * note.gate / 8.0 * song.secondsPerTick();
    return instrument.holdCapped ? std::min(hold, instrument.tone.sustain) : hold;
}

// The mix has its final length from the start, so a tail that rings past the end wraps into the
// head instead of lengthening the loop. The result is unscaled: peakDb is not applied here.
std::vector<float> renderSong(const Song& song, int rate) {
    std::vector<float> mix(loopSamples(song, rate), 0.0f), note;
    for (const Song::Note& n : song.notes) {
        renderTone(song.instruments[n.instrument].tone, n.freq, holdOf(song, n), rate, note,
                   noiseSeed(song, n));
        for (float& s : note) s *= float(n.gain);
        addLooped(mix, startSample(song, n, rate), note);
    }
    return mix;
}

} // namespace synth
