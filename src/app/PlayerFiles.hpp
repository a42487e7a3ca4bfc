#pragma once
#include <filesystem>
#include <ostream>

#include "app/KeyValueFile.hpp"
#include "app/Progress.hpp"
#include "app/Settings.hpp"

class Store;

// The player's own files beside the save record: `settings` in one store (the config folder),
// `progress` in another (the data folder). Both are read when made; each change is written at
// once. A practice run reads them but leaves the progress alone.
class PlayerFiles {
  public:
    PlayerFiles(Store& config, Store& data, std::ostream& warnings);
    PlayerFiles(const PlayerFiles&) = delete;
    PlayerFiles& operator=(const PlayerFiles&) = delete;

    // `$XDG_CONFIG_HOME/pelko` (`~/.config/pelko`) and `$XDG_DATA_HOME/pelko`
    // (`~/.local/share/pelko`); both are `dir` when the command line names one.
    static std::filesystem::path configDir(const std::filesystem::path& dir);
    static std::filesystem::path dataDir(const std::filesystem::path& dir);

    Settings settings;
    Progress progress;
    bool keepProgress = true; // false: nothing of this run counts as progress

    void saveSettings();
    void noteBuild(uint32_t levelId); // writes the progress when it grew
    void saveProgress();              // unless this run keeps none

  private:
    void save(const KeyValueFile& file);

    std::ostream& warnings_;
    KeyValueFile settingsFile_, progressFile_;
    bool warned_ = false; // a file that cannot be written is told once
};
