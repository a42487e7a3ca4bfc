/*
 * Keeps the fewest frames per key in the shared progress map and the matching run in a file named
 * after the key. offer() measures a run against time() and, if it wins, writes the recording and
 * then the count. drop() undoes that in reverse, count first.
 */
#include "app/Bests.hpp"

#include <sstream>

#include "app/PlayerFiles.hpp"
#include "platform/Store.hpp"

Bests::Bests(PlayerFiles& files, std::filesystem::path dir) : files_(files), dir_(std::move(dir)) {}

std::string Bests::levelKey(uint32_t level) {
    return std::string("level-") + (level < 10 ? "0" : "") + std::to_string(level);
}

std::optional<uint64_t> Bests::time(const std::string& key) const {
    const auto& bests = files_.progress.bests;
    auto it = bests.find(key);
    if (it == bests.end()) return std::nullopt;
    return it->second;
}

std::filesystem::path Bests::recordingOf(const std::string& key) const {
    return dir_ / "best" / (key + ".rec");
}

Bests::Offer Bests::offer(const std::string& key, uint64_t frames, const Recording& run) {
    std::optional<uint64_t> best = time(key);
    // A tie keeps the older run: with a best of 900, 900 frames is NotFaster and 899 goes on.
    if (best && *best <= frames) return Offer::NotFaster;
    std::ostringstream text;
    run.write(text);
    // The recording first: a time in the progress file always finds its run beside it.
    if (!writeAtomically(recordingOf(key), text.str())) return Offer::Unwritten;
    files_.progress.bests[key] = frames;
    files_.saveProgress();
    return Offer::Kept;
}

void Bests::drop(const std::string& key) {
    files_.progress.bests.erase(key);
    files_.saveProgress();
    // With an error code, a recording that is missing or cannot be deleted raises no exception.
    std::error_code ec;
    std::filesystem::remove(recordingOf(key), ec);
}
