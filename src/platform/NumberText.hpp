#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Numbers written in outside text (level files, recordings, the save record, the command
// line). Each kind is read by one function, so that a port to another standard library
// changes one place.
namespace numtext {

// A plain decimal: an optional minus, digits, optionally a point and more digits. A value too
// large for a double reads as an infinity of its sign, so that a range check refuses it.
std::optional<double> readDecimal(std::string_view word);
// Digits only, 0 to 18446744073709551615; nothing when the word is not that.
std::optional<uint64_t> readCount(std::string_view word);
// Hexadecimal digits only, of at most 64 bits.
std::optional<uint64_t> readHex(std::string_view word);

} // namespace numtext
