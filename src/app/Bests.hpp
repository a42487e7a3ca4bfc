#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/Recording.hpp"
#include "platform/Store.hpp"

// Personal bests: the fewest frames of play a run of each level took, and a New game to the
// ending, kept in the progress record with the recording of each best run beside it
// (best/level-NN.rec, best/game.rec), each written atomically.
class Bests {
  public:
    // `dir` holds the progress record and the folder best/.
    explicit Bests(std::filesystem::path dir);

    static std::string levelKey(uint32_t level); // "level-03"
    static constexpr const char* kGameKey = "game";

    std::optional<uint64_t> time(const std::string& key) const;
    std::filesystem::path recordingOf(const std::string& key) const;
    // Keeps the run when it is the first or faster than the best.
    enum class Offer { Kept, NotFaster, Unwritten };
    Offer offer(const std::string& key, uint64_t frames, const Recording& run);
    // Forgets the best and deletes its recording.
    void drop(const std::string& key);

    static constexpr const char* kRecord = "progress";

  private:
    bool save(const std::string& key, std::optional<uint64_t> frames);

    Store store_;
    std::map<std::string, uint64_t> times_;
};
