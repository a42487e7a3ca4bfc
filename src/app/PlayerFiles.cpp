/*
 * Binds the settings and progress structs to one key-value file each, loads both during
 * construction, and sends every later write through one helper.
 */
#include "app/PlayerFiles.hpp"

#include "platform/DataDir.hpp"
#include "platform/Store.hpp"

PlayerFiles::PlayerFiles(Store& config, Store& data, std::ostream& warnings)
    : warnings_(warnings), settingsFile_(config, "settings"), progressFile_(data, "progress") {
    settings.describe(settingsFile_);
    progress.describe(progressFile_);
    // Loading comes after describe(), which sets up the handlers that parse values into the
    // structs.
    settingsFile_.load(warnings);
    progressFile_.load(warnings);
}

std::filesystem::path PlayerFiles::configDir(const std::filesystem::path& dir) {
    return dir.empty() ? userDir("XDG_CONFIG_HOME", ".config") : dir;
}

std::filesystem::path PlayerFiles::dataDir(const std::filesystem::path& dir) {
    return dir.empty() ? userDir("XDG_DATA_HOME", ".local/share") : dir;
}

void PlayerFiles::saveSettings() {
    save(settingsFile_);
}

void PlayerFiles::noteBuild(uint32_t levelId) {
    // With keepProgress false, the short circuit leaves the progress in memory unchanged too.
    if (keepProgress && progress.noteBuild(levelId)) save(progressFile_);
}

void PlayerFiles::saveProgress() {
    if (keepProgress) save(progressFile_);
}

void PlayerFiles::save(const KeyValueFile& file) {
    // Both files share warned_, so after one fails, a failure of the other goes unreported.
    if (file.save() || warned_) return;
    warned_ = true;
    warnings_ << "pelko: cannot write " << file.where() << "; changes last until the game ends\n";
}
