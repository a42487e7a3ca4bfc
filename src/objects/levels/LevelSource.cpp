/*
 * Finds the definition a level id is built from. Catalogue files are parsed into a map by the id
 * in their names, while a player's file becomes the one definition that answers for any id. The
 * builder asks for the current source, then for an id in it, and an id without a definition throws
 * LevelError.
 */
#include "objects/levels/LevelSource.hpp"

#include <cctype>
#include <string>

#include "Pelko.hpp"

namespace {

const char* const kShippedDir = "assets/levels/";

std::string fileNameOf(uint32_t id) {
    return (id < 10 ? "0" : "") + std::to_string(id) + ".lvl";
}

// The id a catalogue file's name gives: two digits and ".lvl".
uint32_t idOf(std::string_view name) {
    bool digits = name.size() == 6 && std::isdigit(uint8_t(name[0])) &&
                  std::isdigit(uint8_t(name[1])) && name.substr(2) == ".lvl";
    // 07.lvl gives 0 * 10 + 7 = 7. A name of another form gives 100, which the limit below refuses
    // like 18.lvl.
    uint32_t id = digits ? uint32_t((name[0] - '0') * 10 + (name[1] - '0')) : 100;
    if (id > 17)
        throw LevelError(kShippedDir + std::string(name) +
                         ": a catalogue file is named by a level id, 00.lvl to 17.lvl");
    return id;
}

} // namespace

LevelSource LevelSource::catalogue(const std::vector<EmbeddedFile>& files) {
    std::map<uint32_t, LevelDefinition> byId;
    for (auto& file : files)
        byId.emplace(idOf(file.name), parseLevel(kShippedDir + std::string(file.name), file.bytes));
    return LevelSource(std::move(byId));
}

const LevelSource& LevelSource::shipped() {
    // Parsed once; if a file throws, the next call tries again.
    static const LevelSource levels = catalogue(pelko_embedded_levels());
    return levels;
}

std::unique_ptr<LevelSource> LevelSource::fromFile(const std::filesystem::path& path) {
    auto own = std::make_unique<LevelSource>(readLevelFile(path));
    own->repeats_ = true;
    return own;
}

const LevelSource& LevelSource::current() {
    return Pelko::services.levels ? *Pelko::services.levels : shipped();
}

const LevelDefinition& LevelSource::definition(uint32_t id) const {
    if (everyId_) return *everyId_;
    auto it = byId_.find(id);
    if (it == byId_.end())
        throw LevelError(kShippedDir + fileNameOf(id) + ": level " + std::to_string(id) +
                         " is not in the catalogue yet");
    return it->second;
}
