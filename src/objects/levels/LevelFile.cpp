#include "objects/levels/LevelFile.hpp"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "objects/levels/Placements.hpp"
#include "platform/DecimalText.hpp"

namespace {

constexpr uint32_t kMinWidth = 16, kMaxWidth = 340;
// Rows from here down may run longer than row 0 (an ending scene's ground); the extra cells
// are never drawn or solid, since the map's width is row 0's.
constexpr size_t kFirstLongRow = 11;
constexpr uint32_t kLastTrack = 8;

bool isTile(char c) {
    return c == ' ' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'U');
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && (isSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Plain decimals only: an optional minus, digits, optionally a point and more digits.
std::optional<double> decimal(std::string_view word) {
    std::string_view digits = word.starts_with('-') ? word.substr(1) : word;
    size_t point = digits.find('.');
    std::string_view whole = digits.substr(0, point);
    std::string_view fraction = point == digits.npos ? "0" : digits.substr(point + 1);
    auto allDigits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == s.npos;
    };
    if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
    double value = 0;
    readDouble(word.data(), word.data() + word.size(), value);
    return value;
}

ArgToken wordToken(std::string_view word) {
    ArgToken token{std::string(word), std::nullopt};
    if (word == "true" || word == "false")
        token.value = word == "true";
    else if (auto n = decimal(word))
        token.value = *n;
    return token;
}

// Splits a statement line into words; `#` outside a string ends it.
std::vector<ArgToken> tokenize(std::string_view line) {
    std::vector<ArgToken> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i]) || line[i] == '\r') {
            ++i;
        } else if (line[i] == '#') {
            break;
        } else if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw ArgError("a string has no closing \"");
            std::string body(line.substr(i + 1, close - i - 1));
            tokens.push_back({'"' + body + '"', ArgValue(body)});
            i = close + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !isSpace(line[end]) && line[end] != '#' &&
                   line[end] != '\r')
                ++end;
            tokens.push_back(wordToken(line.substr(i, end - i)));
            i = end;
        }
    }
    return tokens;
}

struct Line {
    uint32_t number;
    std::string_view text;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    uint32_t number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        lines.push_back({++number, text.substr(0, end)});
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// Tabs and the carriage return of a Windows line end are the only control bytes a level
// file may hold.
bool isStrayControl(char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F;
}

// A control byte as a message can show it: a raw NUL would cut the message short.
std::string escaped(char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto byte = static_cast<unsigned char>(c);
    return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

const std::vector<ArgRule> kPointArgs = {{"x", ArgType::Whole}, {"y", ArgType::Whole}};

class Parser {
  public:
    Parser(std::string_view file, std::string_view text) : lines_(splitLines(text)) {
        def_.file = file;
    }

    LevelDefinition run() {
        checkPlainText();
        for (line_ = 0; line_ < lines_.size(); ++line_) {
            try {
                statement(tokenize(lines_[line_].text));
            } catch (const ArgError& e) {
                fail(e.what());
            }
        }
        if (!mapLine_) fail("the level has no map");
        if (!startLine_) fail("the level has no 'start X Y'");
        return std::move(def_);
    }

  private:
    [[noreturn]] void fail(const std::string& message) const {
        uint32_t line = line_ < lines_.size() ? lines_[line_].number : uint32_t(lines_.size());
        throw LevelError(def_.file + ":" + std::to_string(line == 0 ? 1 : line) + ": " + message);
    }

    uint32_t here() const { return lines_[line_].number; }

    void checkPlainText() {
        for (line_ = 0; line_ < lines_.size(); ++line_) {
            std::string_view text = lines_[line_].text;
            for (size_t column = 0; column < text.size(); ++column)
                if (isStrayControl(text[column]))
                    fail("column " + std::to_string(column + 1) + ": the control byte " +
                         escaped(text[column]) + " has no place in a level file, which is text");
        }
    }

    void statement(const std::vector<ArgToken>& tokens) {
        if (tokens.empty()) return;
        const std::string& word = tokens.front().text;
        std::vector<ArgToken> args(tokens.begin() + 1, tokens.end());
        if (word == "genre")
            setting(def_.genre, "genre", count("theme", 0, 3), args);
        else if (word == "sky")
            setting(def_.sky, "sky", count("sky", 0, 1), args);
        else if (word == "music")
            music(args);
        else if (word == "start")
            start(args);
        else if (word == "checkpoint-start")
            checkpointStart(args);
        else if (word == "map")
            map(args);
        else if (word == "end")
            fail("'end' without a map");
        else
            place(word, args);
    }

    static ArgRule count(const char* name, double lo, double hi) {
        return {name, ArgType::Count, {}, lo, hi};
    }

    void once(const char* what) {
        auto [at, fresh] = seen_.emplace(what, here());
        if (!fresh)
            fail(std::string(what) + " is given twice (first on line " +
                 std::to_string(at->second) + ")");
    }

    void setting(std::optional<uint32_t>& field, const char* what, const ArgRule& rule,
                 const std::vector<ArgToken>& args) {
        once(what);
        field = uint32_t(std::get<double>(checkArgs(what, {rule}, args)[0]));
    }

    void music(const std::vector<ArgToken>& args) {
        setting(def_.music, "music", {"track", ArgType::Count}, args);
        if (*def_.music > kLastTrack && *def_.music != LevelDefinition::kEndingTrack)
            fail("music must be a track 0 to 8, or 13 for an ending scene, not " + args[0].text);
    }

    static LevelPoint point(const char* what, const std::vector<ArgToken>& args) {
        auto values = checkArgs(what, kPointArgs, args);
        return {int32_t(std::get<double>(values[0])), int32_t(std::get<double>(values[1]))};
    }

    void start(const std::vector<ArgToken>& args) {
        once("start");
        if (!mapLine_) fail("'start' must come after the map");
        def_.start = point("start", args);
        def_.startAt = def_.afterMap.size();
        startLine_ = here();
    }

    void checkpointStart(const std::vector<ArgToken>& args) {
        once("checkpoint-start");
        def_.checkpointStart = point("checkpoint-start", args);
    }

    void place(const std::string& word, const std::vector<ArgToken>& args) {
        const PlacementKind* kind = findPlacementKind(word);
        if (!kind) fail("'" + word + "' is not a statement or a placement kind");
        Placement p{kind, checkArgs(word, kind->args, args), here()};
        (mapLine_ ? def_.afterMap : def_.beforeMap).push_back(std::move(p));
    }

    void map(const std::vector<ArgToken>& args) {
        once("map");
        if (!args.empty()) fail("'map' stands alone on its line; the rows follow it");
        mapLine_ = here();
        for (++line_; line_ < lines_.size(); ++line_) {
            std::string_view text = trimmed(lines_[line_].text);
            if (text.starts_with('|'))
                row(text);
            else if (closesMap(text))
                return checkRowCount();
        }
        fail("the map begun on line " + std::to_string(mapLine_) + " has no 'end'");
    }

    bool closesMap(std::string_view text) {
        auto tokens = tokenize(text);
        if (tokens.empty()) return false;
        if (tokens.size() == 1 && tokens[0].text == "end") return true;
        fail("a map row must be written between | characters; 'end' closes the map");
    }

    void row(std::string_view text) {
        size_t close = text.find('|', 1);
        if (close == std::string_view::npos) fail("this map row has no closing |");
        std::string_view after = trimmed(text.substr(close + 1));
        if (!after.empty() && !after.starts_with('#'))
            fail("only a comment may follow a map row's closing |");
        std::string cells(text.substr(1, close - 1));
        size_t index = def_.rows.size();
        if (index == LevelDefinition::kRows) fail("the map has more than 15 rows");
        for (size_t c = 0; c < cells.size(); ++c)
            if (!isTile(cells[c]))
                fail("map row " + std::to_string(index) + ", column " + std::to_string(c) + ": '" +
                     cells[c] + "' is not a tile (use 0-9, a-z, A-U or blank)");
        checkRowWidth(index, cells.size());
        def_.rows.push_back(std::move(cells));
    }

    void checkRowWidth(size_t index, size_t width) {
        std::string name = "map row " + std::to_string(index);
        if (index == 0) {
            if (width < kMinWidth || width > kMaxWidth)
                fail("the map is " + std::to_string(width) + " columns wide; it must be " +
                     std::to_string(kMinWidth) + " to " + std::to_string(kMaxWidth));
            return;
        }
        size_t wide = def_.rows[0].size();
        if (index == kFirstLongRow && width < wide)
            fail(name + " is " + std::to_string(width) + " columns wide, less than row 0 (" +
                 std::to_string(wide) + ")");
        size_t like = index > kFirstLongRow ? kFirstLongRow : 0;
        if (index != kFirstLongRow && width != def_.rows[like].size())
            fail(name + " is " + std::to_string(width) + " columns wide, row " +
                 std::to_string(like) + " is " + std::to_string(def_.rows[like].size()));
    }

    void checkRowCount() {
        if (def_.rows.size() != LevelDefinition::kRows)
            fail("the map needs exactly 15 rows, not " + std::to_string(def_.rows.size()));
    }

    std::vector<Line> lines_;
    size_t line_ = 0;
    LevelDefinition def_;
    std::map<std::string, uint32_t> seen_; // statement → the line that gave it
    uint32_t mapLine_ = 0, startLine_ = 0;
};

} // namespace

LevelDefinition parseLevel(std::string_view fileName, std::string_view text) {
    return Parser(fileName, text).run();
}

LevelDefinition readLevelFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelError(path.string() + ": cannot read this file");
    std::ostringstream text;
    text << in.rdbuf();
    return parseLevel(path.string(), text.str());
}
