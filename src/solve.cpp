// pelko-solve: searches for input that completes a level and writes it as a recording.
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "app/Headless.hpp"
#include "app/LevelAudit.hpp"
#include "app/Solver.hpp"
#include "app/ToolArguments.hpp"
#include "objects/levels/LevelSource.hpp"

namespace {

// The level range here is repeated by hand in parse and audit, so a new level means changing all
// three.
const char* kUsage =
    "Usage: pelko-solve (--level ID | --level-file PATH | --game) [options]\n"
    "       pelko-solve --audit [--quick] [--level ID | --level-file PATH] [options]\n"
    "  --level ID          solve the shipped level ID (0..17)\n"
    "  --level-file PATH   solve your own level file\n"
    "  --game              play a new game from the title screen to the title screen again\n"
    "  --from FILE         play this recording first, then search on from where it ends\n"
    "  --out FILE          write the completing input as a recording (see pelko --replay)\n"
    "  --budget SECONDS    give up after this long (default 600)\n"
    "  --beam N            positions kept per round in the first attempt (default 24)\n"
    "  --jobs N            processes at once (default: one per core)\n"
    "  --seed N            seed of the game's random source (default 1)\n"
    "  --verbose           report progress on the way\n"
    "  --audit             look for faults instead: scenery across solid things, things placed\n"
    "                      inside tiles, crowded lights, and (played) dead ends and ways over\n"
    "                      the top of the view; every shipped level when none is given\n"
    "  --quick             audit without playing: the checks that need no play\n"
    "  --ways DIR          with --audit: write the way to each place named as a recording\n";

// `level` and `levelFile` are kept beside settings.start because the later checks need to know
// what was given on the command line, which the start point alone does not tell.
struct Arguments {
    SolverSettings settings;
    std::optional<uint32_t> level;
    std::string levelFile, out, from, ways;
    bool game = false;
    bool audit = false, quick = false;
};

// The ending scenes (and the short map that starts one) have no route to audit.
bool playable(uint32_t id) {
    // These levels still get the audit's checks that need no play: the result only decides
    // playToo.
    return id != 7 && id != 8 && id != 17;
}

// Reads the options in any order and throws UsageError for a bad one. Rules about combinations
// wait until the loop has seen everything, so `--quick --audit` is as good as `--audit --quick`.
Arguments parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Flags without a value come first, so that one of them may be the last argument without
        // failing the check for a value below.
        if (flag == "--verbose" || flag == "--game" || flag == "--audit" || flag == "--quick") {
            (flag == "--game"    ? a.game
             : flag == "--audit" ? a.audit
             : flag == "--quick" ? a.quick
                                 : a.settings.verbose) = true;
            continue;
        }
        // A last argument that gets here is either unknown or lacks its value; the two are not
        // told apart, so the message names both.
        if (i + 1 >= argc) throw UsageError("unknown option or missing value: '" + flag + "'");
        // The next argument is taken as the value whatever it looks like: `--out --verbose` names
        // a file called --verbose.
        const char* v = argv[++i];
        if (flag == "--level")
            a.level = numberArgument<uint32_t>(flag, v, 0, 17);
        else if (flag == "--level-file")
            a.levelFile = v;
        else if (flag == "--out")
            a.out = v;
        else if (flag == "--from")
            a.from = v;
        else if (flag == "--ways")
            a.ways = v;
        else if (flag == "--budget")
            a.settings.budgetSeconds = numberArgument<int>(flag, v, 1, 86400);
        else if (flag == "--beam")
            a.settings.beam = numberArgument<int>(flag, v, 1, 512);
        else if (flag == "--jobs")
            a.settings.jobs = numberArgument<int>(flag, v, 1, 256);
        else if (flag == "--seed")
            a.settings.seed = numberArgument<uint64_t>(flag, v, 0, UINT64_MAX);
        else
            throw UsageError("unknown option '" + flag + "'");
    }
    // Counts the ways a start was named: `--level 3 --game` gives 2, and an empty file name counts
    // as none.
    int starts = int(a.level.has_value()) + int(!a.levelFile.empty()) + int(a.game);
    if (a.quick && !a.audit) throw UsageError("--quick goes with --audit");
    // An audit may have no start at all, which means every shipped level.
    if (a.audit && (a.game || starts > 1 || !a.out.empty()))
        throw UsageError("--audit takes at most one of --level ID or --level-file PATH, and no "
                         "--game or --out");
    if (!a.ways.empty() && !a.audit) throw UsageError("--ways goes with --audit");
    if (!a.from.empty() && (a.audit || a.game))
        throw UsageError("--from goes with neither --audit nor --game");
    // A search needs exactly one start, except that --from alone will do, since the recording
    // brings its own.
    if (!a.audit && starts != 1 && !(starts == 0 && !a.from.empty()))
        throw UsageError("give one of --level ID, --level-file PATH or --game");
    // With no start named this becomes a File with an empty path. That value is not used:
    // startFrom replaces it with the recording's start, and audit builds its own list.
    a.settings.start = a.level  ? StartPoint{StartPoint::Level, *a.level, ""}
                       : a.game ? StartPoint{StartPoint::Title, 0, ""}
                                : StartPoint{StartPoint::File, 0, a.levelFile};
    return a;
}

bool sameStart(const StartPoint& a, const StartPoint& b) {
    return a.kind == b.kind && a.level == b.level && a.file == b.file;
}

// A search from where a recording ends: its seed, its start and its keys; a level given too
// must be the one it starts on.
void startFrom(Arguments& a) {
    Recording rec = Recording::read(a.from);
    // The comparison has to come before settings.start is overwritten below.
    if ((a.level || !a.levelFile.empty()) && !sameStart(rec.start, a.settings.start))
        throw RecordingError(a.from + ": the recording starts on another level than the one given");
    // The recording only names its level file. main loads a level file from args.levelFile alone,
    // so the user must give it again.
    if (rec.start.kind == StartPoint::File && a.levelFile.empty())
        throw RecordingError(a.from +
                             ": the recording plays a level file: give it with --level-file");
    // The recorded seed wins over --seed, because the keys were recorded under it.
    a.settings.seed = rec.seed;
    a.settings.start = rec.start;
    a.settings.prefix = heldKeysOf(rec, a.from);
}

// Audits the level given, or every shipped level; exit status 1 when any has a fault.
int audit(const Arguments& args, const Services& services) {
    // One start point for each level to audit. A start given on the command line was already built
    // by parse; otherwise the list holds levels 0 to 17.
    std::vector<StartPoint> starts;
    if (args.level || !args.levelFile.empty())
        starts.push_back(args.settings.start);
    else
        for (uint32_t id = 0; id <= 17; ++id) starts.push_back({StartPoint::Level, id, ""});
    size_t faults = 0;
    for (const StartPoint& start : starts) {
        AuditSettings a;
        // The settings are copied whole first and the start replaced after; the other way round,
        // the copy would undo it.
        a.play = args.settings;
        a.ways = args.ways;
        a.play.start = start;
        // A level file is always played unless --quick is given. The kind is tested first because
        // its level number is just 0 and says nothing about it.
        a.playToo = !args.quick && (start.kind == StartPoint::File || playable(start.level));
        faults += auditLevel(services, a, std::cout);
    }
    std::cout << (faults ? std::to_string(faults) + " faults" : std::string("no faults")) << " in "
              << starts.size() << (starts.size() == 1 ? " level\n" : " levels\n");
    // Any number of faults gives 1, so the count itself never becomes the exit status. Status 2 is
    // left to main's errors.
    return faults ? 1 : 0;
}

} // namespace

// Exit status 0 means solved or no faults, 1 not solved or faults found, and 2 that the run
// failed. Bad usage has a try block of its own because only then is the usage text printed.
int main(int argc, char** argv) {
    Arguments args;
    try {
        args = parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "pelko-solve: " << e.what() << "\n\n" << kUsage;
        return 2;
    }
    try {
        // Comes before anything reads the settings, as it replaces the seed, start and prefix. A
        // recording that does not fit also fails here, before the game is set up.
        if (!args.from.empty()) startFrom(args);
        // Declared before `headless`, so it is destroyed after it: the services are given only a
        // bare pointer to the level source. It stays null when no level file is given.
        std::unique_ptr<LevelSource> own;
        if (!args.levelFile.empty()) own = LevelSource::fromFile(args.levelFile);
        Headless headless;
        Services services = headless.services(own.get());
        if (args.audit) return audit(args, services);

        SolverResult r =
            args.game ? solveGame(services, args.settings) : solveLevel(services, args.settings);
        const StartPoint& start = args.settings.start;
        // The last case is a recording that begins at the title screen, given by --from without
        // --game.
        std::string what = args.game ? "the game"
                           : start.kind == StartPoint::Level
                               ? "level " + std::to_string(start.level)
                           : start.kind == StartPoint::File ? start.file
                                                            : "the game recorded";
        if (!r.solved) {
            std::cout << what << ": not solved in " << r.seconds << " s (" << r.attempts
                      << " attempts); furthest x " << r.furthestX << "\n";
        } else {
            std::cout << what << ": solved in " << r.seconds << " s (" << r.attempts
                      << (r.attempts == 1 ? " attempt" : " attempts") << "), " << r.frames
                      << " frames of play, " << r.deaths << " deaths on the way\n";
        }
        // The input is written even when the search failed, so --out can also hold an unfinished
        // attempt.
        if (!args.out.empty()) {
            SolverSettings written = args.settings;
            // For a game the plan moves into the prefix, and exchange leaves r.plan truly empty
            // for the call below, so the same input is not handed over twice. For a level the
            // prefix stays what --from supplied, and the plan goes separately.
            if (args.game) written.prefix = std::exchange(r.plan, {}); // the whole game, as played
            std::string status = writeSolution(services, written, r.plan, args.out);
            std::cout << args.out << ": " << status << "\n";
        }
        return r.solved ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "pelko-solve: " << e.what() << "\n";
        return 2;
    }
}
