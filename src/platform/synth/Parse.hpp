#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

// A bad sound definition; what() is "file:line: message".
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A place in a definition file, for error messages.
struct Where {
    std::string file;
    int line = 0;
};

[[noreturn]] void fail(const Where& at, const std::string& message);

// The definition split into lines, each cut into words. A '#' at the start of a line or after
// a blank starts a comment, so note names such as C#5 keep their sharp.
struct Line {
    int number = 0;
    std::vector<std::string> words;
};
std::vector<Line> splitLines(std::string_view text);

// A number for a message: no trailing zeros ("0.5", "40").
std::string formatNumber(double value);
double parseNumber(const std::string& word, const std::string& key, const Where& at);
// A note name such as "A4", "C#5" or "Bb3" as a MIDI note number; nothing if it is not one.
std::optional<int> noteNumber(std::string_view name);
double midiFrequency(double midiNote);
// Hertz, written as a number or as a note name.
double parseFrequency(const std::string& word, const std::string& key, const Where& at);

} // namespace synth
