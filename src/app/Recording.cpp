#include "app/Recording.hpp"

#include <charconv>
#include <sstream>

namespace {

struct LineReader {
    const std::string& file;
    int line;
    [[noreturn]] void fail(const std::string& message) const {
        throw RecordingError(file + ":" + std::to_string(line) + ": " + message);
    }
    uint64_t number(const std::string& word, const char* what) const {
        uint64_t v = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        if (word.empty() || ec != std::errc() || end != word.data() + word.size())
            fail(std::string("expected ") + what + ", found '" + word + "'");
        return v;
    }
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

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
        s.level = uint32_t(r.number(w[2], "a level id"));
        if (s.level > 17) r.fail("level id " + w[2] + " is outside 0..17");
        return s;
    }
    if (w.size() >= 3 && w[1] == "file") {
        s.kind = StartPoint::File;
        s.file = restAfter(line, "file");
        return s;
    }
    r.fail("expected 'start title', 'start level ID' or 'start file PATH'");
}

Recording::Event readEvent(const LineReader& r, const std::vector<std::string>& w) {
    Recording::Event e{r.number(w[0], "a frame number"), {}};
    if (w.size() == 2 && w[1] == "focus-lost") {
        e.input.kind = InputEvent::FocusLost;
    } else if (w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
        e.input.kind = w[1] == "down" ? InputEvent::KeyDown : InputEvent::KeyUp;
        e.input.key = int(r.number(w[2], "a key code"));
    } else {
        r.fail("expected '<frame> down KEY', '<frame> up KEY', '<frame> focus-lost' or "
               "'<frame> hash DIGEST'");
    }
    return e;
}

Recording::Check readCheck(const LineReader& r, const std::vector<std::string>& w) {
    Recording::Check c{r.number(w[0], "a frame number"), 0};
    const std::string& hex = w[2];
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), c.hash, 16);
    if (hex.empty() || ec != std::errc() || end != hex.data() + hex.size())
        r.fail("expected a hexadecimal digest, found '" + hex + "'");
    return c;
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
    if (frame < lastFrame) r.fail("frame " + w[0] + " comes before an earlier line's frame");
    lastFrame = frame;
}

} // namespace

Recording Recording::read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string name = path.string();
    if (!in) throw RecordingError(name + ": cannot open the recording");
    return parse(in, name);
}

Recording Recording::parse(std::istream& in, const std::string& name) {
    Recording rec;
    bool header = false, seed = false, start = false, end = false;
    uint64_t lastFrame = 0;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        LineReader r{name, n};
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (end) r.fail("nothing may follow 'end'");
        if (!header) {
            if (w.size() != 2 || w[0] != "pelko-recording" || w[1] != "1")
                r.fail("not a Pelko Quest recording (expected 'pelko-recording 1')");
            header = true;
        } else if (w[0] == "seed" && w.size() == 2 && !seed) {
            rec.seed = r.number(w[1], "a seed");
            seed = true;
        } else if (w[0] == "start" && !start) {
            rec.start = readStart(r, w, line);
            start = true;
        } else if (w[0] == "carry" && start && !rec.carry && rec.events.empty() &&
                   rec.checks.empty()) {
            try {
                rec.carry = CarriedState::parse(restAfter(line, "carry"));
            } catch (const std::invalid_argument& e) {
                r.fail(std::string("carry: ") + e.what());
            }
        } else if (w[0] == "expect" && rec.expect.empty()) {
            rec.expect = restAfter(line, "expect");
        } else if (w[0] == "end" && w.size() == 2) {
            rec.endFrame = r.number(w[1], "a frame count");
            end = true;
        } else if (seed && start) {
            readTimed(r, w, rec, lastFrame);
        } else {
            r.fail("expected 'seed N' and 'start ...' before the events");
        }
    }
    if (!header || !seed || !start) throw RecordingError(name + ": the recording is incomplete");
    if (!end) throw RecordingError(name + ": the recording has no 'end' line");
    if (lastFrame > rec.endFrame)
        throw RecordingError(name + ": a line comes after the recording's end");
    return rec;
}

namespace {

void writeCheck(std::ostream& out, uint64_t frame, uint64_t hash) {
    out << frame << " hash " << std::hex << hash << std::dec << "\n";
}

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
        for (; c < checks.size() && checks[c].frame <= e.frame; ++c)
            writeCheck(out, checks[c].frame, checks[c].hash);
        Recorder::writeEvent(out, e.frame, e.input);
    }
    for (; c < checks.size(); ++c) writeCheck(out, checks[c].frame, checks[c].hash);
    writeEnd(out, endFrame, expect);
}

Recorder::Recorder(const std::filesystem::path& file, uint64_t seed, const StartPoint& start)
    : out_(file) {
    if (!out_) throw RecordingError(file.string() + ": cannot write the recording");
    writeHead(out_, seed, start);
}

void Recorder::writeHead(std::ostream& out, uint64_t seed, const StartPoint& start) {
    out << "pelko-recording 1\nseed " << seed << "\nstart ";
    if (start.kind == StartPoint::Title)
        out << "title\n";
    else if (start.kind == StartPoint::Level)
        out << "level " << start.level << "\n";
    else
        out << "file " << start.file << "\n";
}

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

void Recorder::check(uint64_t frame, uint64_t hash) {
    writeCheck(out_, frame, hash);
}

void Recorder::finish(uint64_t frames, const std::string& status) {
    writeEnd(out_, frames, status);
    out_ << std::flush;
}
