/*
 * Turns whole words into numbers or nothing. readDecimal checks the shape itself before it
 * converts, while readCount and readHex share readBase, which insists that the conversion used up
 * the word.
 */
#include "platform/NumberText.hpp"

#include <charconv>
#include <limits>

#include "platform/DecimalText.hpp"

namespace numtext {

namespace {

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == s.npos;
}

std::optional<uint64_t> readBase(std::string_view word, int base) {
    if (word.empty() || word.front() == '-' || word.front() == '+') return std::nullopt;
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // Refuses leftovers and overflow alike: "12x" stops early, 18446744073709551616 is out of
    // range, and in base 16 "0xff" stops at the x.
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> readDecimal(std::string_view word) {
    bool negative = word.starts_with('-');
    std::string_view digits = negative ? word.substr(1) : word;
    size_t point = digits.find('.');
    std::string_view whole = digits.substr(0, point);
    // Without a point, "0" is put in to pass the digit check. "5." leaves an empty fraction and is
    // refused, as are ".5" and "1e5".
    std::string_view fraction = point == digits.npos ? "0" : digits.substr(point + 1);
    if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
    double value = 0;
    auto result = readDouble(word.data(), word.data() + word.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Past a double's reach: huge when a digit other than 0 stands before the point, else
        // too small to tell from 0.
        bool huge = whole.find_first_not_of('0') != whole.npos;
        // A 1 with 400 zeros after it becomes infinity.
        double inf = std::numeric_limits<double>::infinity();
        value = huge ? (negative ? -inf : inf) : 0.0;
    }
    return value;
}

std::optional<uint64_t> readCount(std::string_view word) {
    return allDigits(word) ? readBase(word, 10) : std::nullopt;
}

std::optional<uint64_t> readHex(std::string_view word) {
    return readBase(word, 16);
}

} // namespace numtext
