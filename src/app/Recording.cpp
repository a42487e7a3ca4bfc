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
        s.file = line.substr(line.find("file") + 5);
        return s;
    }
    r.fail("expected 'start title', 'start level ID' or 'start file PATH'");
}

Recording::Event readEvent(const LineReader& r, const std::vector<std::string>& w,
                           uint64_t lastFrame) {
    Recording::Event e{r.number(w[0], "a frame number"), {}};
    if (e.frame < lastFrame) r.fail("frame " + w[0] + " comes before an earlier event's frame");
    if (w.size() == 2 && w[1] == "focus-lost") {
        e.input.kind = InputEvent::FocusLost;
    } else if (w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
        e.input.kind = w[1] == "down" ? InputEvent::KeyDown : InputEvent::KeyUp;
        e.input.key = int(r.number(w[2], "a key code"));
    } else {
        r.fail("expected '<frame> down KEY', '<frame> up KEY' or '<frame> focus-lost'");
    }
    return e;
}

} // namespace

Recording Recording::read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string name = path.string();
    if (!in) throw RecordingError(name + ": cannot open the recording");
    Recording rec;
    bool header = false, seed = false, start = false, end = false;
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
        } else if (w[0] == "end" && w.size() == 2) {
            rec.endFrame = r.number(w[1], "a frame count");
            end = true;
        } else if (seed && start) {
            rec.events.push_back(readEvent(r, w, rec.events.empty() ? 0 : rec.events.back().frame));
        } else {
            r.fail("expected 'seed N' and 'start ...' before the events");
        }
    }
    if (!header || !seed || !start) throw RecordingError(name + ": the recording is incomplete");
    if (!end) throw RecordingError(name + ": the recording has no 'end' line");
    if (!rec.events.empty() && rec.events.back().frame > rec.endFrame)
        throw RecordingError(name + ": an event comes after the recording's end");
    return rec;
}

Recorder::Recorder(const std::filesystem::path& file, uint64_t seed, const StartPoint& start)
    : out_(file) {
    if (!out_) throw RecordingError(file.string() + ": cannot write the recording");
    out_ << "pelko-recording 1\nseed " << seed << "\nstart ";
    if (start.kind == StartPoint::Title)
        out_ << "title\n";
    else if (start.kind == StartPoint::Level)
        out_ << "level " << start.level << "\n";
    else
        out_ << "file " << start.file << "\n";
}

void Recorder::event(uint64_t frame, const InputEvent& e) {
    if (e.kind == InputEvent::FocusLost)
        out_ << frame << " focus-lost\n";
    else if (e.kind == InputEvent::KeyDown)
        out_ << frame << " down " << e.key << "\n";
    else if (e.kind == InputEvent::KeyUp)
        out_ << frame << " up " << e.key << "\n";
    out_.flush();
}

void Recorder::finish(uint64_t frames) {
    out_ << "end " << frames << "\n" << std::flush;
}
