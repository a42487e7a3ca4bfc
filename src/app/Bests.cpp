#include "app/Bests.hpp"

#include <charconv>
#include <sstream>

namespace {

const std::string kPrefix = "best-";

std::optional<uint64_t> frameCount(const std::string& text) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v == 0)
        return std::nullopt;
    return v;
}

} // namespace

Bests::Bests(std::filesystem::path dir) : store_(std::move(dir)) {
    for (const auto& [field, value] : store_.read(kRecord).value_or(Store::Record{}))
        if (field.rfind(kPrefix, 0) == 0)
            if (auto frames = frameCount(value)) times_[field.substr(kPrefix.size())] = *frames;
}

std::string Bests::levelKey(uint32_t level) {
    return std::string("level-") + (level < 10 ? "0" : "") + std::to_string(level);
}

std::optional<uint64_t> Bests::time(const std::string& key) const {
    auto it = times_.find(key);
    if (it == times_.end()) return std::nullopt;
    return it->second;
}

std::filesystem::path Bests::recordingOf(const std::string& key) const {
    return store_.dir() / "best" / (key + ".rec");
}

Bests::Offer Bests::offer(const std::string& key, uint64_t frames, const Recording& run) {
    std::optional<uint64_t> best = time(key);
    if (best && *best <= frames) return Offer::NotFaster;
    std::ostringstream text;
    run.write(text);
    // The recording first: a record that names a time always finds its run beside it.
    if (!writeAtomically(recordingOf(key), text.str()) || !save(key, frames))
        return Offer::Unwritten;
    times_[key] = frames;
    return Offer::Kept;
}

void Bests::drop(const std::string& key) {
    times_.erase(key);
    save(key, std::nullopt);
    std::error_code ec;
    std::filesystem::remove(recordingOf(key), ec);
}

// Read again before writing, so that what else the record holds is kept as it now stands.
bool Bests::save(const std::string& key, std::optional<uint64_t> frames) {
    Store::Record record = store_.read(kRecord).value_or(Store::Record{});
    if (frames)
        record[kPrefix + key] = std::to_string(*frames);
    else
        record.erase(kPrefix + key);
    return store_.write(kRecord, record);
}
