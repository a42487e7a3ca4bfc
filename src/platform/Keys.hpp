#pragma once

// Key codes the game understands. Keyboard and gamepad both arrive as these.
namespace keys {
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int M = 77;
constexpr int S = 83;
constexpr int Z = 90;
} // namespace keys
