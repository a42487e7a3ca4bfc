// The portable decimal text of doubles must agree with the standard library's own, character
// for character and bit for bit, wherever that library has it.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/DecimalText.hpp"

namespace {

// No terminator is expected in the buffer, so the text is taken up to the returned end. The
// shortest exact form of a double has at most 24 characters, so 64 bytes cannot be the reason for
// a failure.
std::string written(double v) {
    char buf[64];
    auto [end, ec] = writeDouble(buf, buf + sizeof buf, v);
    EXPECT_EQ(ec, std::errc());
    return std::string(buf, end);
}

std::string standardWritten(double v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Compares the characters consumed, the error and the value. For "25px" both must stop after two
// characters.
void expectReadsAsStandard(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // Both start from the same odd value. When a text is refused and nothing is written, both must
    // still hold -7, so a stray write by one of them shows up.
    double ours = -7, theirs = -7;
    auto a = readDouble(first, last, ours);
    auto b = std::from_chars(first, last, theirs);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << "'" << text << "'";
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    // The bits of a NaN are not compared, since its sign and payload may differ; the last check
    // only asks that both readers give a NaN or neither does.
    if (!std::isnan(theirs)) {
        EXPECT_EQ(bitsOf(ours), bitsOf(theirs)) << "'" << text << "'";
    }
    EXPECT_EQ(std::isnan(ours), std::isnan(theirs)) << "'" << text << "'";
}

} // namespace

// The list covers both signs of zero, the ends of the range, the infinities and values around the
// switch between plain and exponent form: 100 is shorter written out, 1e+20 is shorter with an
// exponent.
TEST(DecimalText, WritesWhatTheStandardLibraryWrites) {
    const double d = std::numeric_limits<double>::denorm_min();
    for (double v : {0.0,
                     -0.0,
                     1.0,
                     -1.0,
                     0.1,
                     0.5,
                     2.5,
                     100.0,
                     1e20,
                     1e21,
                     1e22,
                     123456789.0,
                     1e-3,
                     1e-4,
                     1e-5,
                     0.0001234,
                     12.34,
                     99.99,
                     33.33,
                     1.0 / 3,
                     2.0 / 3,
                     1e100,
                     1.7976931348623157e308,
                     2.2250738585072014e-308,
                     d,
                     5e-324,
                     -1e-7,
                     1234567890123456789.0,
                     9007199254740993.0,
                     0.3,
                     4.35,
                     7e7,
                     8e15,
                     1e16,
                     std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(written(v), standardWritten(v)) << v;
    // Loading shares and trace speeds: hundredths and the results of game arithmetic.
    for (int i = 0; i <= 10000; ++i) {
        double percent = double(i) / 100;
        ASSERT_EQ(written(percent), standardWritten(percent)) << i;
        // Products like these pick up rounding errors and often need all 17 digits, unlike the
        // short hundredths above.
        ASSERT_EQ(written(i * 0.1 * 1.7), standardWritten(i * 0.1 * 1.7)) << i;
    }
    // A fixed seed gives the same numbers on every run, so a failure can be repeated. Random bits
    // reach all exponents, subnormals included, and only NaNs are passed over.
    std::mt19937_64 random(28);
    for (int i = 0; i < 30000; ++i) {
        uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isnan(v)) continue;
        ASSERT_EQ(written(v), standardWritten(v)) << bits;
    }
}

// 0.125 needs five characters and the buffer has three. The writer must report this and not write
// past the end.
TEST(DecimalText, TooSmallABufferIsRefused) {
    char buf[3];
    EXPECT_EQ(writeDouble(buf, buf + sizeof buf, 0.125).ec, std::errc::value_too_large);
}

TEST(DecimalText, ReadsWhatTheStandardLibraryReads) {
    // Many texts are valid only in part: "1e" and "1e+" read as 1 and leave the rest, and "0x10"
    // reads as 0. A leading plus or space is refused. The two values near 2.47e-324 lie on either
    // side of half the smallest subnormal, and the very long integer is exactly halfway between
    // the largest double and the next power of two.
    for (const char* text : {"0",
                             "-0",
                             "1",
                             "12.5",
                             "-3.25",
                             ".5",
                             "5.",
                             ".",
                             "-",
                             "",
                             "+1",
                             " 1",
                             "1 ",
                             "1e5",
                             "1E5",
                             "1e+5",
                             "1e-5",
                             "1e",
                             "1e+",
                             "2.5e-3x",
                             "0x10",
                             "0x1p3",
                             "00012",
                             "1.2.3",
                             "inf",
                             "-inf",
                             "INF",
                             "infinity",
                             "Infinity",
                             "infin",
                             "nan",
                             "NaN",
                             "nan(123)",
                             "nan(",
                             "nan(ab_c)",
                             "nan(a b)",
                             "1e400",
                             "-1e400",
                             "1e-400",
                             "4.9e-324",
                             "2.4703282292062328e-324",
                             "2.4703282292062327e-324",
                             "0.1000000000000000055511151231257827",
                             "9007199254740993",
                             "179769313486231580793728971405303415079934132710037826936173778980"
                             "444968292764750946649017977587207096330286416692887910946555547851"
                             "940402630657488671505820681908902000708383676273854845817711531764"
                             "475730270069855571366959622842914819860834936475292719074168444365"
                             "510704342711559699508093042880177904174497792",
                             "1e-310",
                             "25px",
                             "450",
                             "12.75abc"})
        expectReadsAsStandard(text);
    std::mt19937_64 random(23);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isnan(v)) continue;
        char buf[64];
        // Odd rounds print 17 significant digits, enough to identify the double exactly. Even
        // rounds print seven, so the text usually lies between two doubles and the reader has to
        // round it correctly.
        std::snprintf(buf, sizeof buf, i % 2 ? "%.17g" : "%.6e", v);
        expectReadsAsStandard(buf);
    }
}
