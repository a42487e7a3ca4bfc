/*
 * Reading and writing both lean on the C library but decide the form of the text here. readDouble
 * finds where a valid number ends with its own scanners, then has strtod convert just that part.
 * writeDouble gets the fewest digits that read back as the same double, builds the fixed and the
 * exponent form from them and keeps the shorter. On failure neither touches its output: the value
 * or the buffer stays as it was.
 */
#include "platform/DecimalText.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* skipDigits(const char* p, const char* last) {
    while (p != last && isDigit(*p)) ++p;
    return p;
}

// Case-blind match of `word` at p; the end of it, or nullptr.
const char* matchWord(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || std::tolower(static_cast<unsigned char>(*p)) != *word) return nullptr;
    return p;
}

// The end of "inf", "infinity", "nan" or "nan(chars)" at p, or nullptr.
const char* endOfSpecial(const char* p, const char* last) {
    // A partly spelled "infinity" still counts as "inf": of "infinit" the first three letters are
    // taken and the rest is left unread.
    if (const char* end = matchWord(p, last, "inf")) {
        const char* longer = matchWord(end, last, "inity");
        return longer ? longer : end;
    }
    const char* end = matchWord(p, last, "nan");
    if (!end || end == last || *end != '(') return end;
    // A bracket that is not closed, or holds anything but letters, digits and '_', is not part of
    // the number: "nan(a-b)" ends after "nan".
    for (const char* q = end + 1; q != last; ++q) {
        if (*q == ')') return q + 1;
        if (!std::isalnum(static_cast<unsigned char>(*q)) && *q != '_') break;
    }
    return end;
}

// The end of digits[.digits][e[+-]digits] at p (at least one mantissa digit), or nullptr.
const char* endOfDecimal(const char* p, const char* last) {
    const char* end = skipDigits(p, last);
    bool digits = end != p;
    if (end != last && *end == '.') {
        const char* fraction = skipDigits(end + 1, last);
        // Digits on either side of the point will do: "5." and ".5" pass, a lone "." does not.
        digits = digits || fraction != end + 1;
        end = fraction;
    }
    if (!digits) return nullptr;
    if (end != last && (*end == 'e' || *end == 'E')) {
        // An exponent without digits is left unread rather than refused: "1e+" ends after the 1.
        const char* q = end + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exponent = skipDigits(q, last);
        if (exponent != q) end = exponent;
    }
    return end;
}

// Decimal digits and exponent of the shortest form: value = 0.d1d2d3... * 10^point.
struct Shortest {
    std::string digits;
    int point = 0;
};

Shortest shortestDigits(double value) {
    char buf[40];
    // Tries one significant digit more each time until the text reads back as the same value. 17
    // digits are enough for any double, so the loop ends there at the latest. `value` must be
    // finite, as the scan below runs up to the 'e'.
    for (int precision = 1;; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
        if (std::strtod(buf, nullptr) == value || precision == 17) break;
    }
    Shortest s;
    const char* e = buf;
    while (*e != 'e') {
        if (isDigit(*e)) s.digits += *e;
        ++e;
    }
    // %e puts one digit before the point and 0.d1d2... puts none, hence the 1 added: 1500 prints
    // as 1.5e+03 and gives digits "15" with point 4.
    s.point = std::atoi(e + 1) + 1;
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
    return s;
}

// A whole number is written with all of its exact digits, not padded with zeros.
std::string fixedForm(const Shortest& s, double value) {
    const int n = int(s.digits.size());
    // 0.00015 has digits "15" and point -3, so three zeros go between "0." and the digits.
    if (s.point <= 0) return "0." + std::string(size_t(-s.point), '0') + s.digits;
    if (s.point >= n) {
        // Room enough, as the largest double has 309 digits. 2^60 comes out as
        // 1152921504606846976, though its shortest digits are 1152921504606847.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", value);
        return whole;
    }
    return s.digits.substr(0, size_t(s.point)) + "." + s.digits.substr(size_t(s.point));
}

std::string exponentForm(const Shortest& s) {
    std::string text = s.digits.substr(0, 1);
    // The 1 is a start position, not a length: everything from the second digit on is appended.
    if (s.digits.size() > 1) text.append(".").append(s.digits, 1);
    const int exponent = s.point - 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

std::string shortestText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    // Zero keeps its sign, so that -0 reads back as -0.
    if (value == 0) return sign + "0";
    const double magnitude = std::fabs(value);
    const Shortest s = shortestDigits(magnitude);
    std::string fixed = fixedForm(s, magnitude), exponent = exponentForm(s);
    // 10000 ties with 1e+04 at five characters and stays fixed; 100000 is longer than 1e+05 and
    // gives way to it.
    return sign + (exponent.size() < fixed.size() ? exponent : fixed);
}

} // namespace

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* end = endOfSpecial(p, last);
    if (!end) end = endOfDecimal(p, last);
    if (!end) return {first, std::errc::invalid_argument};
    // strtod reads exactly the checked text: a copy ends it where the check did.
    const std::string text(first, end);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    // strtod may also report ERANGE for a tiny subnormal result, which is still a good value. Only
    // overflow to infinity and underflow to zero are refused.
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

std::to_chars_result writeDouble(char* first, char* last, double value) {
    const std::string text = shortestText(value);
    if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}
