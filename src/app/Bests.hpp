#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Recording.hpp"

class PlayerFiles;

// Personal bests: the fewest frames of play a run of each level took, and a game from the
// first level to the ending, kept in the progress file with the recording of each best run
// beside it (best/level-NN.rec, best/game.rec), each written atomically.
class Bests {
  public:
    // `dir`: the folder that holds best/, beside the progress file.
    Bests(PlayerFiles& files, std::filesystem::path dir);

    static std::string levelKey(uint32_t level); // "level-03"
    static constexpr const char* kGameKey = "game";

    std::optional<uint64_t> time(const std::string& key) const;
    std::filesystem::path recordingOf(const std::string& key) const;
    // Keeps the run when it is the first or faster than the best.
    enum class Offer { Kept, NotFaster, Unwritten };
    Offer offer(const std::string& key, uint64_t frames, const Recording& run);
    // Forgets the best and deletes its recording.
    void drop(const std::string& key);

  private:
    PlayerFiles& files_;
    std::filesystem::path dir_;
};
