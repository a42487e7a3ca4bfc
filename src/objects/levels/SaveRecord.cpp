#include "objects/levels/SaveRecord.hpp"

#include <iostream>
#include <string>

#include "Pelko.hpp"
#include "platform/NumberText.hpp"
#include "platform/Store.hpp"
#include "platform/TextCheck.hpp"

namespace {

const char* const kRecord = "PelkoQuestSave";
const char* const kField = "level";
constexpr uint32_t kLastLevel = 17;

// The saved level, if the record holds a level id. Anything else (no record, no field, not a
// whole number, a number past the last level) reads as no save at all; `problem` then says
// why, unless there simply is no record.
std::optional<uint32_t> savedLevel(std::string& problem) {
    Store* store = Pelko::services.store;
    if (!store) return std::nullopt;
    auto record = store->read(kRecord, &problem);
    if (!record) return std::nullopt;
    auto field = record->find(kField);
    auto level = field == record->end() ? std::nullopt : numtext::readCount(field->second);
    if (level && *level <= kLastLevel) return uint32_t(*level);
    problem = escapeControls(store->pathOf(kRecord).string()) + ": " +
              (field == record->end()
                   ? std::string("no field 'level'")
                   : "'level' must be a level id from 0 to 17, not '" + shown(field->second) + "'");
    return std::nullopt;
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

uint32_t continueLevel(std::ostream& warnings) {
    std::string problem;
    auto saved = savedLevel(problem);
    if (!problem.empty())
        warnings << "pelko: warning: cannot read the save record (" << problem
                 << "); Continue starts at 1-1\n";
    if (!saved) return 0;
    uint32_t level = *saved;
    // Worlds start at 0, 4, 8 and 12; the last world takes in the arena and the ending too.
    uint32_t worldStart = level >= 12 ? 12 : level >= 8 ? 8 : level >= 4 ? 4 : 0;
    return level == 0 ? 0 : std::max(worldStart, level - 1);
}
