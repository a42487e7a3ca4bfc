#pragma once
#include <filesystem>

// Where the game's art and sound are. An installed game keeps them beside its executable's
// folder, at the same place relative to it wherever the tree was installed or moved; a game
// run from its build tree uses the source checkout's assets.
const std::filesystem::path& dataDir();

// The rule behind dataDir(): `executableDir` joined with `installed` when that folder holds
// the art, otherwise `builtIn`.
std::filesystem::path findDataDir(const std::filesystem::path& executableDir,
                                  const std::filesystem::path& installed,
                                  const std::filesystem::path& builtIn);

// The user's folder for the game of one XDG kind: `$variable/pelko` when the variable holds an
// absolute path, else `~/fallback/pelko`; empty when neither is known.
std::filesystem::path userDir(const char* variable, const char* fallback);

// Where the pages installed with the game (its about page) are: the installed data folder, or
// the build tree for a game run from it.
std::filesystem::path pagesDir();
