#include "platform/synth/SoundBank.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/synth/Effect.hpp"
#include "platform/synth/Mix.hpp"
#include "platform/synth/Song.hpp"

namespace synth {
namespace {

namespace fs = std::filesystem;

std::string readDefinition(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("missing sound definition: " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

PcmPtr makePcm(const std::string& name, int rate, std::vector<int16_t> samples) {
    return std::make_shared<const Pcm>(Pcm{name, rate, std::move(samples)});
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

    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    size_t doneCount = 0;
    double doneWeight = 0;
    std::exception_ptr error;
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            std::exception_ptr failure;
            try {
                jobs[i].run();
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard lock(mutex);
            if (failure && !error) error = failure;
            doneWeight += jobs[i].weight;
            ++doneCount;
            finished.notify_one();
        }
    };
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1,
                                              std::max<size_t>(jobs.size(), 1));
    std::vector<std::jthread> pool;
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);

    std::unique_lock lock(mutex);
    while (doneCount < jobs.size()) {
        finished.wait(lock);
        const double share = total > 0 ? doneWeight / total : 1;
        if (!progress) continue;
        lock.unlock();
        progress(share);
        lock.lock();
    }
    lock.unlock();
    pool.clear();
    if (error) std::rethrow_exception(error);
}

} // namespace

const std::vector<std::string>& effectNames() {
    static const std::vector<std::string> names = {
        "jump",     "stomp",      "stompduck",   "kick",          "bump",   "brick",
        "coin",     "powerup",    "powerdown",   "sprout",        "life",   "death",
        "gameover", "hurry",      "points",      "radish",        "cannon", "nimbrel",
        "growl",    "vorgul_hit", "vorgul_kill", "level_complete"};
    return names;
}

SoundBank SoundBank::load(const fs::path& soundDir, int rate,
                          const std::function<void(double)>& progress) {
    SoundBank bank;
    std::vector<Job> jobs;
    // Parse everything first, here, so that a bad file is reported before any rendering.
    auto addEffect = [&](const std::string& name, PcmPtr& slot) {
        const fs::path file = soundDir / "effects" / (name + ".sfx");
        EffectDef def = parseEffect(readDefinition(file), file.string());
        jobs.push_back({1.0, [def = std::move(def), name, rate, &slot] {
                            slot =
                                makePcm(name, rate, toPcm16(renderEffect(def, rate), def.peakDb));
                        }});
    };
    for (const auto& name : effectNames()) addEffect(name, bank.effects_[name]);
    addEffect("jingle", bank.jingle_);
    for (int i = 0; i < kTrackCount; ++i) {
        const fs::path file = soundDir / "music" / (std::to_string(i) + ".mml");
        Song song = parseSong(readDefinition(file), file.string());
        const double weight = song.seconds() * 4;
        PcmPtr& slot = bank.tracks_[size_t(i)];
        jobs.push_back({weight, [song = std::move(song), i, rate, &slot] {
                            slot = makePcm("music_" + std::to_string(i), rate,
                                           toPcm16(renderSong(song, rate), song.peakDb));
                        }});
    }
    runJobs(jobs, progress);
    return bank;
}

SoundBank SoundBank::silent(int rate) {
    SoundBank bank;
    for (const auto& name : effectNames()) bank.effects_[name] = makePcm(name, rate, {});
    for (int i = 0; i < kTrackCount; ++i)
        bank.tracks_[size_t(i)] = makePcm("music_" + std::to_string(i), rate, {});
    bank.jingle_ = makePcm("jingle", rate, {});
    return bank;
}

PcmPtr SoundBank::effect(const std::string& name) const {
    const auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : it->second;
}

PcmPtr SoundBank::track(int index) const {
    return index >= 0 && index < kTrackCount ? tracks_[size_t(index)] : nullptr;
}

PcmPtr SoundBank::jingle() const {
    return jingle_;
}

} // namespace synth
