/*
 * Sweeps a directory for temporary files and deletes those whose writer has gone. The caller's
 * `writerOf` turns a file name into a process id, and a name it rejects is left alone. Filesystem
 * errors are dropped, so the caller learns nothing of them.
 */
#include "platform/StaleFiles.hpp"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "platform/NumberText.hpp"

namespace fs = std::filesystem;

namespace {

// A writer takes well under a second; one silent for this long is not writing any more.
constexpr std::chrono::seconds kStaleAfter{60};

bool running(pid_t pid) {
    // Signal 0 delivers nothing and only tests that the process exists; EPERM means it exists but
    // belongs to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool idleForLong(const fs::path& file) {
    std::error_code ec;
    auto changed = fs::last_write_time(file, ec);
    // An unreadable time counts as recent, which keeps the file.
    return !ec && fs::file_time_type::clock::now() - changed > kStaleAfter;
}

void removeIfStale(const fs::directory_entry& entry,
                   const std::function<std::optional<pid_t>(std::string_view)>& writerOf) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return;
    auto pid = writerOf(entry.path().filename().string());
    if (!pid) return;
    // The idle test catches an id that an unrelated process has since taken over.
    if (!running(*pid) || idleForLong(entry.path())) fs::remove(entry.path(), ec);
}

} // namespace

void removeStaleTemporaries(const fs::path& dir,
                            const std::function<std::optional<pid_t>(std::string_view)>& writerOf,
                            bool recursive) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return;
    auto sweep = [&](auto it) {
        for (decltype(it) end; !ec && it != end; it.increment(ec)) removeIfStale(*it, writerOf);
    };
    if (recursive)
        sweep(fs::recursive_directory_iterator(dir, ec));
    else
        sweep(fs::directory_iterator(dir, ec));
}

std::optional<pid_t> processIdIn(std::string_view digits) {
    auto n = numtext::readCount(digits);
    // To kill, 0 means the caller's own process group, and a larger number could turn negative in
    // pid_t.
    if (!n || *n == 0 || *n > uint64_t(INT32_MAX)) return std::nullopt;
    return pid_t(*n);
}
