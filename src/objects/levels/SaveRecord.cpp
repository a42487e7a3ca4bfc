#include "objects/levels/SaveRecord.hpp"

#include <charconv>
#include <iostream>
#include <string>

#include "Pelko.hpp"
#include "platform/Store.hpp"

namespace {

const char* const kRecord = "PelkoQuestSave";
const char* const kField = "level";
constexpr uint32_t kLastLevel = 17;

// The saved level, if the record holds a level id. Anything else (no record, no field, not a
// whole number, a number past the last level) reads as no save at all.
std::optional<uint32_t> savedLevel() {
    if (!Pelko::services.store) return std::nullopt;
    auto record = Pelko::services.store->read(kRecord);
    if (!record) return std::nullopt;
    auto field = record->find(kField);
    if (field == record->end()) return std::nullopt;
    const std::string& text = field->second;
    uint32_t level = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        level > kLastLevel)
        return std::nullopt;
    return level;
}

} // namespace

void writeSaveRecord(uint32_t levelid) {
    // A store that cannot be written costs only the Continue; play goes on, and the player is
    // told once.
    static bool warned = false;
    Store* store = Pelko::services.store;
    if (!store || store->write(kRecord, {{kField, std::to_string(levelid)}}) || warned) return;
    warned = true;
    std::cerr << "pelko: warning: cannot write the save record in " << store->dir().string()
              << "; Continue will not remember this game\n";
}

uint32_t continueLevel() {
    auto saved = savedLevel();
    if (!saved) return 0;
    uint32_t level = *saved;
    // Worlds start at 0, 4, 8 and 12; the last world takes in the arena and the ending too.
    uint32_t worldStart = level >= 12 ? 12 : level >= 8 ? 8 : level >= 4 ? 4 : 0;
    return level == 0 ? 0 : std::max(worldStart, level - 1);
}
