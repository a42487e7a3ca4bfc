#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A word of outside input as a message can show it: control bytes escaped (a raw NUL would
// cut the message short, a raw escape would drive the terminal) and anything past 40
// characters cut, with "…" standing for the rest.
std::string shown(std::string_view word);
// The same without the cut, for a path.
std::string escapeControls(std::string_view text);

// The first reason why `text` is not plain text of lines: a byte-order mark, a carriage return
// that ends a line without a line feed, or a control byte other than a tab. `what` names the
// kind of file in the message ("a level file").
struct TextProblem {
    size_t line = 1, column = 0; // from 1; column 0 for the file as a whole
    std::string message;
    // "column C: message", or the message alone.
    std::string text() const;
};
std::optional<TextProblem> plainTextProblem(std::string_view text, std::string_view what);
