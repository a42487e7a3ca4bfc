#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

// Temporary files are written beside their target under a name that holds the writer's
// process id, then renamed; a writer killed in between leaves one behind. This removes those
// in `dir` (and its subfolders when `recursive`) whose writer is gone: no process of that id
// runs, or the file has not changed for a minute. `writerOf` gives the id from a file name,
// or nothing for a name that is not such a temporary file. Best effort: a file that cannot
// be removed stays.
void removeStaleTemporaries(const std::filesystem::path& dir,
                            const std::function<std::optional<pid_t>(std::string_view)>& writerOf,
                            bool recursive);

// A process id written in decimal, or nothing.
std::optional<pid_t> processIdIn(std::string_view digits);
