#include "platform/synth/SoundBank.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <fstream>
#include <future>
#include <memory>
#include <set>
#include <sstream>

#include "platform/Parallel.hpp"
#include "platform/synth/Effect.hpp"
#include "platform/synth/Mix.hpp"
#include "platform/synth/Song.hpp"
#include "platform/synth/SongStream.hpp"

namespace synth {
namespace {

namespace fs = std::filesystem;

// Not every standard library can add to an atomic double directly.
void addTo(std::atomic<double>& sum, double amount) {
    for (double old = sum.load(); !sum.compare_exchange_weak(old, old + amount);) {
    }
}

// Binary mode hands over the bytes as they are on disk, and these bytes are both parsed and hashed
// into the cache key.
std::string readDefinition(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("missing sound definition: " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The effects heard over and over in play, which would tire the ear if every play were the
// same samples. Tunes (fanfares, the jingle) and warnings always play as written.
bool varies(const std::string& name) {
    static const std::set<std::string> often = {"jump",   "coin",    "stomp",  "stompduck",
                                                "kick",   "bump",    "brick",  "radish",
                                                "cannon", "nimbrel", "sprout", "vorgul_hit"};
    return often.contains(name);
}

PcmPtr makePcm(const std::string& name, int rate, std::vector<int16_t> samples) {
    return std::make_shared<const Pcm>(Pcm{name, rate, std::move(samples), varies(name)});
}

// Where a sound's data is kept between runs: an effect's samples, a track's loudest sample. The
// key covers the definition's text, the rate and the program's own build, whose synthesiser made
// the data.
struct SoundSlot {
    std::string name;
    uint64_t key;

    // For kind "effects", rate 44100 and id "coin" the name is "effects/44100/coin", so each rate
    // has an entry of its own.
    SoundSlot(const std::string& kind, const std::string& id, const std::string& text, int rate)
        : name(kind + "/" + std::to_string(rate) + "/" + id),
          key(contentHash(text, contentHash(std::to_string(rate), DiskCache::programKey()))) {}

    // The kept values, when the entry holds a whole number of them.
    template <class T> std::optional<std::vector<T>> read(const DiskCache& cache) const {
        // Values are kept as raw memory in the machine's own byte order. Seven bytes cannot be
        // int16 samples, so such an entry counts as absent and the data is made again.
        auto bytes = cache.read(name, key);
        if (!bytes || bytes->size() % sizeof(T) != 0) return std::nullopt;
        std::vector<T> values(bytes->size() / sizeof(T));
        std::memcpy(values.data(), bytes->data(), bytes->size());
        return values;
    }
    template <class T> void write(const DiskCache& cache, const std::vector<T>& values) const {
        std::vector<uint8_t> bytes(values.size() * sizeof(T));
        std::memcpy(bytes.data(), values.data(), bytes.size());
        cache.write(name, key, bytes);
    }
};

std::optional<float> readLoudest(const SoundSlot& slot, const DiskCache& cache) {
    auto values = slot.read<float>(cache);
    // The test is written as a negated >= because every comparison with NaN is false.
    if (!values || values->size() != 1 || !((*values)[0] >= 0)) return std::nullopt; // or NaN
    return (*values)[0];
}

// One sound to render; `weight` is a rough share of the work, for progress.
struct Job {
    double weight;
    std::function<void()> run;
};

// Runs the jobs on worker threads, biggest first, reporting progress on this thread.
void runJobs(std::vector<Job>& jobs, const std::function<void(double)>& progress) {
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return a.weight > b.weight; });
    double total = 0;
    for (const Job& j : jobs) total += j.weight;
    std::atomic<double> doneWeight = 0;
    inParallel(
        jobs.size(), jobs.size(),
        [&](size_t i) {
            jobs[i].run();
            addTo(doneWeight, jobs[i].weight);
        },
        [&](size_t) {
            if (progress) progress(total > 0 ? doneWeight / total : 1);
        });
}

} // namespace

// Each name is both a key of the bank and the stem of a .sfx file, so a name added here needs its
// file or load() throws. The jingle is loaded separately.
const std::vector<std::string>& effectNames() {
    static const std::vector<std::string> names = {
        "jump",     "stomp",      "stompduck",   "kick",          "bump",   "brick",
        "coin",     "powerup",    "powerdown",   "sprout",        "life",   "death",
        "gameover", "hurry",      "points",      "radish",        "cannon", "nimbrel",
        "growl",    "vorgul_hit", "vorgul_kill", "level_complete"};
    return names;
}

SoundBank SoundBank::load(const fs::path& soundDir, int rate,
                          const std::function<void(double)>& progress, const DiskCache& cache,
                          bool tracksLater) {
    SoundBank bank;
    std::vector<Job> jobs;
    // Parse everything first, here, so that a bad file is reported before any rendering.
    auto addEffect = [&](const std::string& name, PcmPtr& slot) {
        const fs::path file = soundDir / "effects" / (name + ".sfx");
        const std::string text = readDefinition(file);
        // Parsed even when the samples turn out to be cached, since the parse is what reports a
        // bad file.
        EffectDef def = parseEffect(text, file.string());
        const SoundSlot stored("effects", name, text, rate);
        if (auto samples = stored.read<int16_t>(cache)) {
            slot = makePcm(name, rate, std::move(*samples));
            return;
        }
        // The job writes through a reference into the bank. That holds because map nodes stay put
        // as names are added, and because runJobs() returns before the bank is handed out.
        jobs.push_back({1.0, [def = std::move(def), name, rate, stored, &slot, &cache] {
                            auto samples = effectSamples(def, rate);
                            stored.write(cache, samples);
                            slot = makePcm(name, rate, std::move(samples));
                        }});
    };
    for (const auto& name : effectNames()) addEffect(name, bank.effects_[name]);
    addEffect("jingle", bank.jingle_);
    for (int i = 0; i < kTrackCount; ++i) {
        const fs::path file = soundDir / "music" / (std::to_string(i) + ".mml");
        const std::string text = readDefinition(file);
        auto song = std::make_shared<const Song>(parseSong(text, file.string()));
        const std::string name = "music_" + std::to_string(i);
        MusicPtr& slot = bank.tracks_[size_t(i)];
        const SoundSlot stored("music", std::to_string(i), text, rate);
        if (auto loudest = readLoudest(stored, cache)) {
            slot = makeMusic(name, song, rate, *loudest);
            continue;
        }
        // std::function needs a copyable callable and a promise can only be moved, so the promise
        // is shared.
        auto loudest = std::make_shared<std::promise<float>>();
        slot = makeMusic(name, song, rate, loudest->get_future().share());
        // Only the track's own data: the bank is moved once load returns.
        auto analyse = [song, rate, stored, loudest, cache] {
            try {
                const float value = loudestInLoop(song, rate);
                // Written before the promise is set: if the write throws, the promise is still
                // open to take the exception.
                stored.write(cache, std::vector<float>{value});
                loudest->set_value(value);
            } catch (...) {
                // Passes the failure to whoever starts the track, while the rethrow passes it to
                // whoever runs the jobs.
                loudest->set_exception(std::current_exception());
                throw;
            }
        };
        // Against an effect's weight of 1, a track of 90 seconds weighs 360.
        const double weight = song->seconds() * 4;
        if (tracksLater)
            bank.later_.emplace_back(weight, std::move(analyse));
        else
            jobs.push_back({weight, std::move(analyse)});
    }
    runJobs(jobs, progress);
    return bank;
}

void SoundBank::finishTracks() {
    std::vector<Job> jobs;
    // The work is moved out and the list cleared, so a second call finds nothing to do.
    for (auto& [weight, run] : later_) jobs.push_back({weight, std::move(run)});
    later_.clear();
    runJobs(jobs, {});
}

SoundBank SoundBank::silent(int rate) {
    SoundBank bank;
    for (const auto& name : effectNames()) bank.effects_[name] = makePcm(name, rate, {});
    for (int i = 0; i < kTrackCount; ++i) {
        // The start function is left unset, which oneLoop() checks before it plays a track.
        auto silence = std::make_shared<Music>();
        silence->name = "music_" + std::to_string(i);
        silence->rate = rate;
        bank.tracks_[size_t(i)] = silence;
    }
    bank.jingle_ = makePcm("jingle", rate, {});
    return bank;
}

PcmPtr SoundBank::effect(const std::string& name) const {
    const auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : it->second;
}

MusicPtr SoundBank::track(int index) const {
    return index >= 0 && index < kTrackCount ? tracks_[size_t(index)] : nullptr;
}

PcmPtr SoundBank::jingle() const {
    return jingle_;
}

} // namespace synth
