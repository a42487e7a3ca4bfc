/*
 * Turns the text of a level file into a LevelDefinition, or throws a LevelError that names the
 * line at fault. The text is cut into lines, a line into words, and the first word picks the
 * handler that checks the rest against argument rules and stores the result. A map statement is
 * the exception: it reads on through the lines below it until its closing word. The handlers share
 * the current line index, which error messages read, and the definition being filled. What a
 * finished level must contain is checked after the last line.
 */
#include "objects/levels/LevelFile.hpp"

#include <map>

#include "objects/levels/Placements.hpp"
#include "platform/InputFile.hpp"
#include "platform/NumberText.hpp"
#include "platform/TextCheck.hpp"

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

// A word that is neither true, false nor a decimal number keeps no value. That is no error yet:
// statement names arrive this way too, and checkArgs refuses such a token where an argument was
// wanted.
ArgToken wordToken(std::string_view word) {
    ArgToken token{std::string(word), std::nullopt};
    if (word == "true" || word == "false")
        token.value = word == "true";
    else if (auto n = numtext::readDecimal(word))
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
            // The text keeps its quotes, so a message can show the word as it was written, while
            // the value goes without them. A backslash has no special meaning, so a string cannot
            // hold a quote.
            tokens.push_back({'"' + body + '"', ArgValue(body)});
            i = close + 1;
        } else {
            size_t end = i;
            // A # ends a word even without a blank before it, but a quote does not: 50#x gives 50
            // and a comment, while a"b" stays one word.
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

// A final newline adds no empty line, but empty lines in between are kept, so the numbers match
// those an editor shows. The views point into the text passed in.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    uint32_t number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        lines.push_back({++number, text.substr(0, end)});
        // Without a newline the rest is the last line; end + 1 would then wrap round to 0 and the
        // loop would never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

const std::vector<ArgRule> kPointArgs = {{"x", ArgType::Whole, {}, reach::kLeft, reach::kRight},
                                         {"y", ArgType::Whole, {}, reach::kTop, reach::kBottom}};

// Works through one text once, since run() moves the definition out. The lines are views into the
// caller's text, which must stay alive until then; the definition holds copies.
class Parser {
  public:
    Parser(std::string_view file, std::string_view text) : text_(text), lines_(splitLines(text)) {
        def_.file = file;
    }

    LevelDefinition run() {
        checkPlainText();
        // The index is a member because map() moves it too: after a map it stands on the 'end'
        // line, and the increment here steps past it.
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
        throw LevelError(escapeControls(def_.file) + ":" + std::to_string(line == 0 ? 1 : line) +
                         ": " + message);
    }

    uint32_t here() const { return lines_[line_].number; }

    void checkPlainText() {
        auto problem = plainTextProblem(text_, "a level file");
        if (!problem) return;
        line_ = problem->line - 1;
        fail(problem->text());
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
        // On a repeat emplace leaves the old entry untouched, so at->second is still the line of
        // the first one.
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
        setting(def_.music, "music", count("track", 0, LevelDefinition::kEndingTrack), args);
        // The range above still lets 9 to 12 through, and this test refuses them: 9 is over 8 and
        // is not 13.
        if (*def_.music > kLastTrack && *def_.music != LevelDefinition::kEndingTrack)
            fail("music must be a track 0 to 8, or 13 for an ending scene, not " +
                 shown(args[0].text));
    }

    static LevelPoint point(const char* what, const std::vector<ArgToken>& args) {
        auto values = checkArgs(what, kPointArgs, args);
        return {int32_t(std::get<double>(values[0])), int32_t(std::get<double>(values[1]))};
    }

    void start(const std::vector<ArgToken>& args) {
        once("start");
        if (!mapLine_) fail("'start' must come after the map");
        def_.start = point("start", args);
        // Counts the placements made since the map. With two of them between the map and 'start'
        // this becomes 2, and the builder makes those two, then the hero, then the rest.
        def_.startAt = def_.afterMap.size();
        startLine_ = here();
    }

    void checkpointStart(const std::vector<ArgToken>& args) {
        once("checkpoint-start");
        def_.checkpointStart = point("checkpoint-start", args);
    }

    void place(const std::string& word, const std::vector<ArgToken>& args) {
        const PlacementKind* kind = findPlacementKind(word);
        if (!kind) fail("'" + shown(word) + "' is not a statement or a placement kind");
        if (def_.beforeMap.size() + def_.afterMap.size() == kMostPlacements)
            fail("this is placement " + std::to_string(kMostPlacements + 1) +
                 "; a level may hold at most " + std::to_string(kMostPlacements));
        // The table of kinds lives as long as the program, so the placement can keep a plain
        // pointer to its kind.
        Placement p{kind, checkArgs(word, kind->args, args), here()};
        (mapLine_ ? def_.afterMap : def_.beforeMap).push_back(std::move(p));
    }

    void map(const std::vector<ArgToken>& args) {
        once("map");
        if (!args.empty()) fail("'map' stands alone on its line; the rows follow it");
        mapLine_ = here();
        // Advances the same index run() loops over, so rows are not read again as statements and
        // an error names the row's own line. Blank and comment lines between rows are skipped.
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
        // Blanks between the bars are tiles and count towards the width; only those outside were
        // trimmed.
        std::string cells(text.substr(1, close - 1));
        size_t index = def_.rows.size();
        if (index == LevelDefinition::kRows) fail("the map has more than 15 rows");
        for (size_t c = 0; c < cells.size(); ++c)
            if (!isTile(cells[c]))
                fail("map row " + std::to_string(index) + ", column " + std::to_string(c) + ": '" +
                     shown(cells.substr(c, 1)) + "' is not a tile (use 0-9, a-z, A-U or blank)");
        checkRowWidth(index, cells.size());
        def_.rows.push_back(std::move(cells));
    }

    // Row 0 sets the width for rows 1 to 10. Row 11 may be wider, up to 340 columns, and rows 12
    // to 14 must match row 11. With a row 0 of 20 columns and a row 11 of 30, row 10 needs 20 and
    // row 12 needs 30.
    void checkRowWidth(size_t index, size_t width) {
        std::string name = "map row " + std::to_string(index);
        if (index == 0) {
            if (width < kMinWidth || width > kMaxWidth)
                fail("the map is " + std::to_string(width) + " columns wide; it must be " +
                     std::to_string(kMinWidth) + " to " + std::to_string(kMaxWidth));
            return;
        }
        size_t wide = def_.rows[0].size();
        if (index == kFirstLongRow && width > kMaxWidth)
            fail(name + " is " + std::to_string(width) + " columns wide; it may be at most " +
                 std::to_string(kMaxWidth));
        if (index == kFirstLongRow && width < wide)
            fail(name + " is " + std::to_string(width) + " columns wide, less than row 0 (" +
                 std::to_string(wide) + ")");
        size_t like = index > kFirstLongRow ? kFirstLongRow : 0;
        if (index != kFirstLongRow && width != def_.rows[like].size())
            fail(name + " is " + std::to_string(width) + " columns wide, row " +
                 std::to_string(like) + " is " + std::to_string(def_.rows[like].size()));
    }

    // A sixteenth row was already refused in row(), so what fails here is a map with too few.
    void checkRowCount() {
        if (def_.rows.size() != LevelDefinition::kRows)
            fail("the map needs exactly 15 rows, not " + std::to_string(def_.rows.size()));
    }

    std::string_view text_;
    std::vector<Line> lines_;
    size_t line_ = 0;
    LevelDefinition def_;
    std::map<std::string, uint32_t> seen_; // statement → the line that gave it
    // Line numbers start at 1, so 0 stands for not given yet.
    uint32_t mapLine_ = 0, startLine_ = 0;
};

} // namespace

LevelDefinition parseLevel(std::string_view fileName, std::string_view text) {
    return Parser(fileName, text).run();
}

LevelDefinition readLevelFile(const std::filesystem::path& path) {
    // A file that cannot be read becomes a LevelError too, so callers have one type to catch.
    try {
        return parseLevel(path.string(), readInputFile(path, kMaxLevelFileBytes, "a level file"));
    } catch (const InputFileError& e) {
        throw LevelError(e.what());
    }
}
