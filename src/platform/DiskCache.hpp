#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A 64-bit hash of some bytes (FNV-1a), for telling apart what a cache entry was made from.
uint64_t contentHash(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

// Files of derived data kept between runs so that they need not be made again: each entry has
// a name (a relative path) and a key, a hash of everything it was made from. An entry that is
// missing, was made from something else, or is cut short or damaged reads as absent, and the
// caller simply makes the data again. Entries are replaced whole, never seen half written.
class DiskCache {
  public:
    DiskCache() = default; // no cache: nothing is read or written
    explicit DiskCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // $XDG_CACHE_HOME/pelko, or ~/.cache/pelko; empty when neither can be known.
    static std::filesystem::path defaultDir();

    // A key of this build of the program, for data that its own code worked out: another build
    // may work it out differently.
    static uint64_t programKey();

    bool enabled() const { return !dir_.empty(); }
    const std::filesystem::path& dir() const { return dir_; }

    std::optional<std::vector<uint8_t>> read(const std::string& name, uint64_t key) const;
    // Removes the temporary files of writers killed mid-write, in every folder of the cache.
    void removeStaleTemporaries() const;

    // Best effort: a cache that cannot be written only costs time on the next run.
    bool write(const std::string& name, uint64_t key, const std::vector<uint8_t>& data) const;

  private:
    std::filesystem::path dir_;
};
