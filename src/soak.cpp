// pelko-soak: plays seeded random input through the title and every shipped level and stops
// at the first state the game should never reach. Built with the sanitizers, a crash or a
// sanitizer report fails it too.
#include <unistd.h>

#include <chrono>
#include <iostream>

#include "app/Headless.hpp"
#include "app/Soak.hpp"
#include "app/ToolArguments.hpp"

namespace {

const char* kUsage = "Usage: pelko-soak [options]\n"
                     "  --frames N      frames to play in all (default 300000)\n"
                     "  --seed N        seed of the input and the game (default 1)\n"
                     "  --run-frames N  the longest one run goes (default 20000)\n"
                     "  --first-run N   start at run N, to repeat one that failed\n"
                     "  --keep DIR      where a failed run's recording is kept (default: a new\n"
                     "                  folder in the temporary folder)\n";

// Reads the options as flag and value pairs, so i moves on by two each round. A repeated flag
// overwrites the earlier value, and options not given keep the defaults of SoakSettings.
SoakSettings parse(int argc, char** argv) {
    SoakSettings s;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Tested before the flag is looked at, so a last argument without a value ends here
        // whether its name is known or not; hence the two-way message.
        if (i + 1 >= argc) throw UsageError("unknown option or missing value: '" + flag + "'");
        const char* v = argv[++i];
        if (flag == "--frames")
            s.frames = numberArgument<uint64_t>(flag, v, 1, UINT64_MAX);
        else if (flag == "--seed")
            s.seed = numberArgument<uint64_t>(flag, v, 0, UINT64_MAX);
        else if (flag == "--run-frames")
            s.runFrames = numberArgument<uint64_t>(flag, v, 1, UINT64_MAX);
        else if (flag == "--first-run")
            s.firstRun = numberArgument<uint64_t>(flag, v, 0, UINT64_MAX);
        else if (flag == "--keep")
            s.keep = v;
        else
            throw UsageError("unknown option '" + flag + "'");
    }
    return s;
}

// mkdtemp creates the folder and replaces the six X's inside the string's own buffer, so the
// pattern returned is the real, unique path.
std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelko-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

} // namespace

int main(int argc, char** argv) {
    SoakSettings settings;
    try {
        settings = parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "pelko-soak: " << e.what() << "\n\n" << kUsage;
        return 2;
    }
    try {
        // Noted before keep is filled in, since afterwards a made folder can't be told from one
        // the user chose. An empty --keep value counts as not given.
        bool ownFolder = settings.keep.empty();
        if (ownFolder) settings.keep = freshFolder();
        Headless headless;
        auto started = std::chrono::steady_clock::now();
        auto lastReport = started;
        SoakResult r = soak(headless.services(), settings, [&](const SoakResult& so_far) {
            auto now = std::chrono::steady_clock::now();
            // At most one report every 30 seconds, however often the callback runs. It goes to
            // stderr, so stdout holds just the final summary.
            if (now - lastReport < std::chrono::seconds(30)) return;
            lastReport = now;
            std::cerr << "pelko-soak: " << so_far.frames << " frames, " << so_far.runs << " runs\n";
        });
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Returns before the folder is removed, so a failed run's recording survives even in a
        // temporary folder.
        if (!r.problem.empty()) {
            std::cerr << "pelko-soak: " << r.problem << "\n";
            return 1;
        }
        // Only a folder made here is removed. remove takes an empty directory and throws on one
        // with files in it, which would end in the handler below with status 2.
        if (ownFolder) std::filesystem::remove(settings.keep);
        std::cout << "pelko-soak: " << r.frames << " frames in " << r.runs << " runs, clean ("
                  << seconds << " s)";
        if (r.unshipped)
            std::cout << "; " << r.unshipped << " runs reached a level not shipped yet";
        std::cout << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pelko-soak: " << e.what() << "\n";
        // Exit status 1 means that the soak found a problem; 2 means that it could not be run or
        // finished, as with bad options.
        return 2;
    }
}
