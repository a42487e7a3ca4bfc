/*
 * Works out the game's folders from the running executable's place and from the environment.
 * dataDir() settles its answer on the first call and keeps it, and pagesDir() follows that same
 * choice, so art and pages come from the same kind of tree.
 */
#include "platform/DataDir.hpp"

#include <cstdlib>
#include <system_error>

std::filesystem::path findDataDir(const std::filesystem::path& executableDir,
                                  const std::filesystem::path& installed,
                                  const std::filesystem::path& builtIn) {
    std::filesystem::path beside = (executableDir / installed).lexically_normal();
    std::error_code ignored;
    // An error while looking counts as no art there, so the search falls back to builtIn instead
    // of throwing.
    if (std::filesystem::is_directory(beside / "art", ignored)) return beside;
    return builtIn;
}

const std::filesystem::path& dataDir() {
    static const std::filesystem::path dir = [] {
        std::error_code failed;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
        return findDataDir(failed ? std::filesystem::path() : self.parent_path(),
                           PELKO_INSTALLED_DATA_DIR, PELKO_ASSET_DIR);
    }();
    return dir;
}

std::filesystem::path userDir(const char* variable, const char* fallback) {
    // A relative value such as "cache" is passed over like an unset one, and HOME is tried next.
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "pelko";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / fallback / "pelko";
    return {};
}

std::filesystem::path pagesDir() {
    return dataDir() == PELKO_ASSET_DIR ? std::filesystem::path(PELKO_BUILT_PAGES_DIR) : dataDir();
}
