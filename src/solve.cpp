// pelko-solve: searches for input that completes a level and writes it as a recording.
#include <charconv>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "Pelko.hpp"
#include "app/Solver.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/levels/LevelSource.hpp"
#include "platform/Audio.hpp"
#include "platform/Browser.hpp"
#include "platform/Store.hpp"
#include "platform/synth/SoundBank.hpp"

namespace {

const char* kUsage =
    "Usage: pelko-solve (--level ID | --level-file PATH) [options]\n"
    "  --level ID          solve the shipped level ID (0..17)\n"
    "  --level-file PATH   solve your own level file\n"
    "  --out FILE          write the completing input as a recording (see pelko --replay)\n"
    "  --budget SECONDS    give up after this long (default 600)\n"
    "  --beam N            positions kept per round in the first attempt (default 24)\n"
    "  --jobs N            processes at once (default: one per core)\n"
    "  --seed N            seed of the game's random source (default 1)\n"
    "  --verbose           report progress on the way\n";

// Plays nothing and keeps nothing, however long the search runs.
class SilentAudio : public AudioOut {
  public:
    int sampleRate() const override { return 22050; }
    void playEffect(const PcmPtr&) override {}
    void playMusic(const MusicPtr&, uint32_t) override {}
    void stopMusic() override {}
    void setVolume(double) override {}
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T> T number(const std::string& flag, const char* text, T lo, T hi) {
    T v{};
    auto [end, ec] = std::from_chars(text, text + std::strlen(text), v);
    if (ec != std::errc() || *end || v < lo || v > hi)
        throw UsageError(flag + " wants a number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + text + "'");
    return v;
}

struct Arguments {
    SolverSettings settings;
    std::optional<uint32_t> level;
    std::string levelFile, out;
};

Arguments parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--verbose") {
            a.settings.verbose = true;
            continue;
        }
        if (i + 1 >= argc) throw UsageError("unknown option or missing value: '" + flag + "'");
        const char* v = argv[++i];
        if (flag == "--level")
            a.level = number<uint32_t>(flag, v, 0, 17);
        else if (flag == "--level-file")
            a.levelFile = v;
        else if (flag == "--out")
            a.out = v;
        else if (flag == "--budget")
            a.settings.budgetSeconds = number<int>(flag, v, 1, 86400);
        else if (flag == "--beam")
            a.settings.beam = number<int>(flag, v, 1, 512);
        else if (flag == "--jobs")
            a.settings.jobs = number<int>(flag, v, 1, 256);
        else if (flag == "--seed")
            a.settings.seed = number<uint64_t>(flag, v, 0, UINT64_MAX);
        else
            throw UsageError("unknown option '" + flag + "'");
    }
    if (a.level.has_value() == !a.levelFile.empty())
        throw UsageError("give either --level ID or --level-file PATH");
    a.settings.start = a.level ? StartPoint{StartPoint::Level, *a.level, ""}
                               : StartPoint{StartPoint::File, 0, a.levelFile};
    return a;
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    try {
        args = parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "pelko-solve: " << e.what() << "\n\n" << kUsage;
        return 2;
    }
    try {
        std::unique_ptr<LevelSource> own;
        if (!args.levelFile.empty()) own = LevelSource::fromFile(args.levelFile);
        const ArtLibrary art(PELKO_ASSET_DIR "/art", 1, ArtLibrary::Mode::SizeOnly);
        const synth::SoundBank sounds = synth::SoundBank::silent(22050);
        SilentAudio audio;
        MemoryStore store;
        FakeBrowser browser;
        Services services;
        services.view = scene::make<scene::Node>();
        services.audio = &audio, services.store = &store, services.browser = &browser;
        services.art = &art, services.sounds = &sounds, services.levels = own.get();

        SolverResult r = solveLevel(services, args.settings);
        std::string what = args.level ? "level " + std::to_string(*args.level) : args.levelFile;
        if (!r.solved) {
            std::cout << what << ": not solved in " << r.seconds << " s (" << r.attempts
                      << " attempts); furthest x " << r.furthestX << "\n";
        } else {
            std::cout << what << ": solved in " << r.seconds << " s (" << r.attempts
                      << (r.attempts == 1 ? " attempt" : " attempts") << "), " << r.frames
                      << " frames of play\n";
        }
        if (!args.out.empty()) {
            std::string status = writeSolution(services, args.settings, r.plan, args.out);
            std::cout << args.out << ": " << status << "\n";
        }
        return r.solved ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "pelko-solve: " << e.what() << "\n";
        return 2;
    }
}
