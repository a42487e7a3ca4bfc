// The save record: read as the game reads it from disk, then asked for the level to continue.
#include <ostream>

#include "FuzzTarget.hpp"
#include "Pelko.hpp"
#include "objects/levels/SaveRecord.hpp"
#include "platform/Store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Store::kMaxRecordBytes) return 0; // the store does not read a larger one
    MemoryStore memory;
    if (auto record = Store::parse(textOf(data, size))) memory.records["PelkoQuestSave"] = *record;
    Pelko::services.store = &memory;
    std::ostream silent(nullptr); // a warning is the fine outcome of a broken record
    uint32_t level = continueLevel(silent);
    Pelko::services.store = nullptr;
    if (level > 17) __builtin_trap(); // Continue past the last level
    return 0;
}
