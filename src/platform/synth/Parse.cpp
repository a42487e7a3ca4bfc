/*
 * Cuts a sound definition into numbered lines of words and turns single words into numbers, notes
 * and frequencies. The parse functions report bad input through fail, which throws, so whatever
 * they return has passed their checks. noteNumber returns nothing instead, which lets
 * parseFrequency try a note name first and then fall back to a number.
 */
#include "platform/synth/Parse.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/DecimalText.hpp"

namespace synth {

void fail(const Where& at, const std::string& message) {
    throw ParseError(at.file + ":" + std::to_string(at.line) + ": " + message);
}

namespace {

std::string stripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return std::string(line.substr(0, i));
    return std::string(line);
}

} // namespace

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    size_t start = 0;
    // Equality is let in, so text that ends in a line feed gets one last empty line, which is then
    // dropped. After the last line start is size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        std::istringstream in(stripComment(text.substr(start, end - start)));
        Line line{number, {}};
        for (std::string word; in >> word;) line.words.push_back(word);
        // Blank and comment lines are left out but still counted, so the numbers match the file.
        if (!line.words.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string formatNumber(double value) {
    // Six decimals come first, then the zeros go: 0.500000 becomes 0.5. The point stops the
    // trimming, so 40.000000 becomes "40." and then 40, not 4.
    std::string s = std::to_string(value);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

double parseNumber(const std::string& word, const std::string& key, const Where& at) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = readDouble(word.data(), end, value);
    // The whole word must be used up, so "12x" fails although it starts with a number.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        fail(at, "'" + key + "' expects a number, got '" + word + "'");
    return value;
}

std::optional<int> noteNumber(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t pos = 1;
    // Only a small b is a flat. In "Bb3" the first letter is the note, giving 11 - 1 = 10.
    if (name[pos] == '#' || name[pos] == 'b') semitone += name[pos++] == '#' ? 1 : -1;
    int octave = 0;
    auto [ptr, ec] = std::from_chars(name.data() + pos, name.data() + name.size(), octave);
    if (ec != std::errc() || ptr != name.data() + name.size() || pos == name.size() || octave < 0 ||
        octave > 9)
        return std::nullopt;
    // C4 is 12 * 5 + 0 = 60. The sharp or flat may cross the octave: Cb4 is 59, and B#9 reaches
    // 132, past MIDI's 127.
    return 12 * (octave + 1) + semitone;
}

double midiFrequency(double midiNote) {
    // Note 69 is 440 Hz, and 12 notes up doubles it: 81 gives 880.
    return 440.0 * std::exp2((midiNote - 69.0) / 12.0);
}

double parseFrequency(const std::string& word, const std::string& key, const Where& at) {
    if (auto note = noteNumber(word)) return midiFrequency(*note);
    // Catches a misspelt note such as "H4" here, so that the message mentions note names.
    if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0])))
        fail(at, "'" + key + "' expects a frequency or a note name, got '" + word + "'");
    const double hz = parseNumber(word, key, at);
    // Note names skip this check but stay within it: the highest, B#9, is about 16744 Hz.
    if (hz <= 0 || hz > 20000) fail(at, "'" + key + "' must be between 0 and 20000 Hz");
    return hz;
}

} // namespace synth
