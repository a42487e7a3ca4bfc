/*
 * Turns level ids into worlds reached and an ending seen, and converts these and the best times to
 * and from lines of text. Each reader fills a local value and assigns it only once the whole line
 * has parsed, so a rejected line leaves the old state in place.
 */
#include "app/Progress.hpp"

#include <sstream>
#include <string>

#include "app/KeyValueFile.hpp"

namespace {

constexpr uint32_t kFirstEnding = 7, kEndingDriver = 8;

} // namespace

int Progress::worldOf(uint32_t levelId) {
    // Four ids make a world: 9 / 4 + 1 is 3. Ids from 16 up would run past the last world, so they
    // are held at 4.
    return levelId >= 16 ? kWorlds : int(levelId / 4) + 1;
}

uint32_t Progress::firstLevelOf(int world) {
    static constexpr uint32_t first[kWorlds] = {0, 4, 9, 12};
    // The world must be 1 to 4, as the index is not checked.
    return first[world - 1];
}

std::vector<int> Progress::open() const {
    std::vector<int> worlds = {1};
    // With only the ending seen, the result is 1 and 3, without 2.
    for (int w = 2; w <= kWorlds; ++w)
        if (reached[size_t(w - 1)] || (w == 3 && endingSeen)) worlds.push_back(w);
    return worlds;
}

bool Progress::noteBuild(uint32_t levelId) {
    bool ending = levelId == kFirstEnding || levelId == kEndingDriver;
    // The map that only plays the ending does not count as reaching the world it is in.
    int world = levelId == kEndingDriver ? 0 : worldOf(levelId);
    // Compared before the fields are updated, or nothing would ever count as changed. World 0
    // stands for none and must not become an index. Level 7 sets both the ending and world 2.
    bool changed = (ending && !endingSeen) || (world && !reached[size_t(world - 1)]);
    endingSeen = endingSeen || ending;
    if (world) reached[size_t(world - 1)] = true;
    return changed;
}

void Progress::describe(KeyValueFile& file) {
    auto read = [this](const std::string& v) {
        std::array<bool, kWorlds> worlds{};
        std::istringstream in(v);
        std::string word;
        while (in >> word) {
            // "1 3" passes, while "5" or "12" rejects the line; an empty line means no world
            // reached.
            if (word.size() != 1 || word[0] < '1' || word[0] > '0' + kWorlds) return false;
            worlds[size_t(word[0] - '1')] = true;
        }
        reached = worlds;
        return true;
    };
    auto show = [this] {
        std::string text;
        for (int w = 1; w <= kWorlds; ++w)
            if (reached[size_t(w - 1)])
                text += std::string(text.empty() ? 0 : 1, ' ') + char('0' + w);
        return text;
    };
    file.custom("worlds_reached", read, show, "world numbers 1 to 4 between spaces");
    file.flag("first_ending_seen", endingSeen);
    describeBests(file);
}

// One line of run:frames pairs, "level-00:1297 game:13102".
void Progress::describeBests(KeyValueFile& file) {
    auto read = [this](const std::string& v) {
        std::map<std::string, uint64_t> times;
        std::istringstream in(v);
        for (std::string word; in >> word;) {
            size_t colon = word.find(':');
            if (colon == 0 || colon == std::string::npos) return false;
            const std::string digits = word.substr(colon + 1);
            // Twelve digits fit easily in 64 bits, so stoull cannot overflow, and a second colon
            // fails the digit test.
            if (digits.empty() || digits.size() > 12 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                return false;
            // A run listed twice keeps its last time.
            times[word.substr(0, colon)] = std::stoull(digits);
        }
        bests = times;
        return true;
    };
    auto show = [this] {
        std::string text;
        for (const auto& [run, frames] : bests) {
            if (!text.empty()) text += ' ';
            text += run;
            text += ':';
            text += std::to_string(frames);
        }
        return text;
    };
    file.custom("best_times", read, show, "run:frames pairs between spaces");
}
