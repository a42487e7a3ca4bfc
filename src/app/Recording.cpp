/*
 * Turns recording text into a Recording and back, and writes one piece by piece while a run is
 * under way. `parse` cuts the text into lines and words, hands the longer statements to the small
 * readers, and reports a rejected line as a RecordingError naming file and line.
 * `Recording::write` and Recorder share the same line writers, so both produce one text form. A
 * Recorder needs its calls in frame order with `finish` last, since `parse` refuses frames that go
 * backwards and statements after 'end'.
 */
#include "app/Recording.hpp"

#include <sstream>

#include "platform/InputFile.hpp"
#include "platform/NumberText.hpp"
#include "platform/TextCheck.hpp"

namespace {

constexpr uint64_t kLastLevel = 17;

// Refers to the file name without copying it, so that string must outlive the reader; `parse`
// builds one per line around its own local `name`.
struct LineReader {
    const std::string& file;
    int line;
    // Must stay [[noreturn]]: `readStart` ends on this call with no value to return.
    [[noreturn]] void fail(const std::string& message) const {
        throw RecordingError(file + ":" + std::to_string(line) + ": " + message);
    }
    // `most` is itself allowed. The bound also makes the callers' narrowing casts lossless: a
    // level of at most 17 fits uint32_t, a key of at most INT32_MAX fits int.
    uint64_t number(const std::string& word, const char* what, uint64_t most) const {
        auto v = numtext::readCount(word);
        if (!v || *v > most)
            fail(std::string(what) + " must be a whole number from 0 to " + std::to_string(most) +
                 ", not '" + shown(word) + "'");
        return *v;
    }
    uint64_t frame(const std::string& word) const {
        return number(word, "a frame number", Recording::kMostFrames);
    }
};

// Splits at runs of whitespace, so a '\r' left by getline joins no word and a blank line gives an
// empty list.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Works on the raw line because `words` would lose inner spaces: "start file my maps/a.lvl" with
// "file" gives "my maps/a.lvl". The first occurrence of `word` counts, and callers have already
// seen it in the line. Nothing after it gives "".
std::string restAfter(const std::string& line, const std::string& word) {
    size_t from = line.find_first_not_of(" \t", line.find(word) + word.size());
    size_t to = line.find_last_not_of(" \t\r");
    return from == std::string::npos ? "" : line.substr(from, to + 1 - from);
}

StartPoint readStart(const LineReader& r, const std::vector<std::string>& w,
                     const std::string& line) {
    StartPoint s;
    if (w.size() == 2 && w[1] == "title") return s;
    if (w.size() == 3 && w[1] == "level") {
        s.kind = StartPoint::Level;
        s.level = uint32_t(r.number(w[2], "the level id", kLastLevel));
        return s;
    }
    // Three words or more, since a path with spaces is split into several.
    if (w.size() >= 3 && w[1] == "file") {
        s.kind = StartPoint::File;
        s.file = restAfter(line, "file");
        return s;
    }
    r.fail("expected 'start title', 'start level ID' or 'start file PATH'");
}

// The frame is read before the shape of the line is judged, so a statement `parse` did not accept,
// such as a second 'seed 42', is reported as a bad frame number.
Recording::Event readEvent(const LineReader& r, const std::vector<std::string>& w) {
    Recording::Event e{r.frame(w[0]), {}};
    if (w.size() == 2 && w[1] == "focus-lost") {
        e.input.kind = InputEvent::FocusLost;
    } else if (w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
        e.input.kind = w[1] == "down" ? InputEvent::KeyDown : InputEvent::KeyUp;
        e.input.key = int(r.number(w[2], "a key code", INT32_MAX));
    } else {
        r.fail("expected '<frame> down KEY', '<frame> up KEY', '<frame> focus-lost' or "
               "'<frame> hash DIGEST'");
    }
    return e;
}

// The caller must have checked that there are three words.
Recording::Check readCheck(const LineReader& r, const std::vector<std::string>& w) {
    auto hash = numtext::readHex(w[2]);
    if (!hash)
        r.fail("expected a hexadecimal digest of at most 16 digits, found '" + shown(w[2]) + "'");
    return {r.frame(w[0]), *hash};
}

// A timed line: an input event or a state digest, never earlier than the line before it.
void readTimed(const LineReader& r, const std::vector<std::string>& w, Recording& rec,
               uint64_t& lastFrame) {
    uint64_t frame;
    if (w.size() == 3 && w[1] == "hash") {
        rec.checks.push_back(readCheck(r, w));
        frame = rec.checks.back().frame;
    } else {
        rec.events.push_back(readEvent(r, w));
        frame = rec.events.back().frame;
    }
    // Equal frames pass, as several keys may change before the same frame. Events and digests
    // share `lastFrame`, which leaves both lists in ascending order, as `write` needs.
    if (frame < lastFrame) r.fail("frame " + w[0] + " comes before an earlier line's frame");
    lastFrame = frame;
}

} // namespace

Recording Recording::read(const std::filesystem::path& path) {
    try {
        return parse(readInputFile(path, kMaxBytes, "a recording"), path.string());
    } catch (const InputFileError& e) {
        // Rethrown as RecordingError so that callers handle an unreadable file and a malformed one
        // alike.
        throw RecordingError(e.what());
    }
}

Recording Recording::parse(std::string_view text, const std::string& fileName) {
    const std::string name = escapeControls(fileName);
    if (auto problem = plainTextProblem(text, "a recording"))
        throw RecordingError(name + ":" + std::to_string(problem->line) + ": " + problem->text());
    std::istringstream in{std::string(text)};
    Recording rec;
    bool header = false, seed = false, start = false, end = false;
    uint64_t lastFrame = 0;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        LineReader r{name, n};
        auto w = words(line);
        // Skipped before the check for 'end', so blank lines and '#' comments may follow it; they
        // still count in `n`, which keeps reported line numbers right.
        if (w.empty() || w[0][0] == '#') continue;
        if (end) r.fail("nothing may follow 'end'");
        if (!header) {
            if (w.size() != 2 || w[0] != "pelko-recording" || w[1] != "1")
                r.fail("not a Pelko Quest recording (expected 'pelko-recording 1')");
            header = true;
        } else if (w[0] == "seed" && w.size() == 2 && !seed) {
            rec.seed = r.number(w[1], "the seed", UINT64_MAX);
            seed = true;
        } else if (w[0] == "start" && !start) {
            rec.start = readStart(r, w, line);
            start = true;
        } else if (w[0] == "carry" && start && !rec.carry && rec.events.empty() &&
                   rec.checks.empty()) {
            // Reached only after 'start' and before the first event or digest.
            try {
                rec.carry = CarriedState::parse(restAfter(line, "carry"));
            } catch (const std::invalid_argument& e) {
                r.fail(std::string("carry: ") + e.what());
            }
        } else if (w[0] == "expect" && rec.expect.empty()) {
            rec.expect = restAfter(line, "expect");
        } else if (w[0] == "end" && w.size() == 2) {
            rec.endFrame = r.number(w[1], "the frame count of 'end'", kMostFrames);
            end = true;
        } else if (seed && start) {
            readTimed(r, w, rec, lastFrame);
        } else {
            r.fail("expected 'seed N' and 'start ...' before the events");
        }
    }
    if (!header || !seed || !start) throw RecordingError(name + ": the recording is incomplete");
    if (!end) throw RecordingError(name + ": the recording has no 'end' line");
    // A line at the end frame itself is allowed: with 'end 120', a digest at 120 describes the
    // state after the last frame.
    if (lastFrame > rec.endFrame)
        throw RecordingError(name + ": a line comes after the recording's end");
    return rec;
}

namespace {

// Goes back to decimal afterwards because the stream keeps its base: frame 60 on the next line
// would otherwise come out as 3c.
void writeCheck(std::ostream& out, uint64_t frame, uint64_t hash) {
    out << frame << " hash " << std::hex << hash << std::dec << "\n";
}

// 'expect' has to precede 'end', after which `parse` accepts no statement.
void writeEnd(std::ostream& out, uint64_t frames, const std::string& status) {
    if (!status.empty()) out << "expect " << status << "\n";
    out << "end " << frames << "\n";
}

} // namespace

void Recording::write(std::ostream& out) const {
    Recorder::writeHead(out, seed, start);
    if (carry) out << carry->line() << "\n";
    // Events and digests in frame order, as a recorder writes them: the digest after `n`
    // frames is taken before the events that arrive after those frames.
    size_t c = 0;
    for (const Event& e : events) {
        // With an event and a digest both at 60, `<=` puts the digest first.
        for (; c < checks.size() && checks[c].frame <= e.frame; ++c)
            writeCheck(out, checks[c].frame, checks[c].hash);
        Recorder::writeEvent(out, e.frame, e.input);
    }
    // Digests later than the last event, or all of them if there are no events.
    for (; c < checks.size(); ++c) writeCheck(out, checks[c].frame, checks[c].hash);
    writeEnd(out, endFrame, expect);
}

// Opening the stream empties a file that already exists.
Recorder::Recorder(const std::filesystem::path& file, uint64_t seed, const StartPoint& start)
    : out_(file) {
    if (!out_) throw RecordingError(file.string() + ": cannot write the recording");
    writeHead(out_, seed, start);
}

// `parse` wants seed and start before the first timed line. The path is written unquoted, as
// `restAfter` takes it back up to the line's end.
void Recorder::writeHead(std::ostream& out, uint64_t seed, const StartPoint& start) {
    out << "pelko-recording 1\nseed " << seed << "\nstart ";
    if (start.kind == StartPoint::Title)
        out << "title\n";
    else if (start.kind == StartPoint::Level)
        out << "level " << start.level << "\n";
    else
        out << "file " << start.file << "\n";
}

// An event of another kind writes nothing.
void Recorder::writeEvent(std::ostream& out, uint64_t frame, const InputEvent& e) {
    if (e.kind == InputEvent::FocusLost)
        out << frame << " focus-lost\n";
    else if (e.kind == InputEvent::KeyDown)
        out << frame << " down " << e.key << "\n";
    else if (e.kind == InputEvent::KeyUp)
        out << frame << " up " << e.key << "\n";
}

void Recorder::event(uint64_t frame, const InputEvent& e) {
    writeEvent(out_, frame, e);
    out_.flush();
}

// Not flushed here: the line may wait in the stream's buffer until the next event or `finish`.
void Recorder::check(uint64_t frame, uint64_t hash) {
    writeCheck(out_, frame, hash);
}

void Recorder::finish(uint64_t frames, const std::string& status) {
    writeEnd(out_, frames, status);
    out_ << std::flush;
}
