/*
 * Makes outside text fit for a message, and finds the first byte that keeps a file from being
 * plain text. The two display functions share one loop, escapedUpTo, which walks bytes but counts
 * characters, and differ only in their limit. plainTextProblem makes its own single pass and stops
 * at the first fault, showing a bad byte through the same escape. No state is kept between calls.
 */
#include "platform/TextCheck.hpp"

#include <cstdint>

namespace {

constexpr size_t kShownCharacters = 40;
constexpr char kHex[] = "0123456789abcdef";

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// Two digits in every case, high half first: 0x1B becomes \x1b.
std::string escaped(unsigned char byte) {
    return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

// The first byte of a UTF-8 character, not one of its continuation bytes.
bool startsCharacter(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

// The code points U+0080 to U+009F, the second set of control characters, in UTF-8.
bool isSecondControl(std::string_view text, size_t i) {
    // The length is tested before the second byte is read, so a lone 0xC2 at the end of the text
    // counts as no control.
    return uint8_t(text[i]) == 0xC2 && i + 1 < text.size() && uint8_t(text[i + 1]) >= 0x80 &&
           uint8_t(text[i + 1]) <= 0x9F;
}

// The first `most` characters of `text`, control characters escaped, "…" for the rest.
std::string escapedUpTo(std::string_view text, size_t most) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = uint8_t(text[i]);
        // Only a first byte raises the count, so the cut never splits a character. With a limit of
        // 40, the 41st character triggers it; a text of exactly 40 gets no "…".
        if (startsCharacter(byte) && characters++ == most) return out + "…";
        if (isControl(byte)) {
            out += escaped(byte);
        } else if (isSecondControl(text, i)) {
            auto code = uint8_t(text[++i]);
            out += std::string("\\u00") + kHex[code >> 4] + kHex[code & 0xF];
        } else {
            out += char(byte);
        }
    }
    return out;
}

} // namespace

std::string shown(std::string_view word) {
    return escapedUpTo(word, kShownCharacters);
}

std::string escapeControls(std::string_view text) {
    return escapedUpTo(text, SIZE_MAX);
}

std::string TextProblem::text() const {
    return column == 0 ? message : "column " + std::to_string(column) + ": " + message;
}

std::optional<TextProblem> plainTextProblem(std::string_view text, std::string_view what) {
    if (text.starts_with("\xEF\xBB\xBF"))
        return TextProblem{1, 0,
                           "a byte-order mark at the start of the file; save it as plain UTF-8 "
                           "without one"};
    TextProblem at{1, 1, {}};
    // Columns count bytes, so a two-byte character moves them on by two.
    for (size_t i = 0; i < text.size(); ++i, ++at.column) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            // Column 0, because the loop's own step then makes it 1 for the first byte of the new
            // line.
            ++at.line, at.column = 0;
        } else if (byte == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) {
            continue; // the end of a Windows line
        } else if (byte == '\r') {
            at.message = "a carriage return (CR) without a line feed ends a line here; save the "
                         "file with LF or CRLF line ends";
            return at;
        } else if (byte != '\t' && isControl(byte)) {
            at.message = "the control byte " + escaped(byte) + " has no place in " +
                         std::string(what) + ", which is text";
            return at;
        }
    }
    return std::nullopt;
}
