#pragma once
#include <cmath>
#include <cstdint>

// The game's integer fields keep only the whole part of what is stored into them and wrap at
// 32 bits; these helpers make that explicit wherever a float meets such a field.
namespace num {

inline int64_t cut(double v) {
    constexpr double limit = 9.2e18;
    if (std::fabs(v) < limit) return static_cast<int64_t>(v); // toward zero; the usual case
    if (!std::isfinite(v)) return 0;
    return v > 0 ? INT64_MAX : INT64_MIN;
}
inline int32_t i32(double v) {
    return static_cast<int32_t>(static_cast<uint32_t>(cut(v)));
}
inline uint32_t u32(double v) {
    return static_cast<uint32_t>(cut(v));
}
// Nearest whole number, halves up: 2.5 gives 3, -2.5 gives -2.
inline double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

} // namespace num
