#include "app/Solver.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <memory>
#include <thread>
#include <unordered_set>

#include "app/GameSession.hpp"
#include "app/SolverRun.hpp"

namespace {

using namespace solver;
using Clock = std::chrono::steady_clock;

struct Node {
    std::shared_ptr<const Node> parent;
    std::vector<HeldKeys> steps; // from the parent: the move, then any stretch carried
    Outcome out;
    size_t depth = 0;

    double score() const {
        if (out.done) return 1e12 - double(out.frames);
        // While the boss stands, getting past him is no progress (there is no way on without
        // beating him) and every hit on him is.
        int32_t reach = out.bossLeft ? std::min(out.x, out.bossX) : out.x;
        return double(reach) + 40.0 * out.size - 100.0 * out.bossLeft;
    }
};
using NodePtr = std::shared_ptr<const Node>;

std::string bossNote(const Node& n) {
    return n.out.bossLeft ? ", boss " + std::to_string(n.out.bossLeft) + " hits from beaten" : "";
}

// The steps from `from` (not included) down to `to`.
std::vector<HeldKeys> stepsBetween(const NodePtr& from, const NodePtr& to) {
    std::vector<const Node*> chain;
    for (const Node* n = to.get(); n && n != from.get(); n = n->parent.get()) chain.push_back(n);
    std::vector<HeldKeys> steps;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        steps.insert(steps.end(), (*it)->steps.begin(), (*it)->steps.end());
    return steps;
}

NodePtr ancestorAt(NodePtr n, size_t depth) {
    while (n && n->depth > depth) n = n->parent;
    return n;
}

NodePtr bestOf(const std::vector<NodePtr>& nodes) {
    return *std::max_element(nodes.begin(), nodes.end(),
                             [](auto& a, auto& b) { return a->score() < b->score(); });
}

class Search {
  public:
    Search(const Services& services, const SolverSettings& settings, int beam, uint16_t stepFrames,
           Clock::time_point deadline)
        : settings_(settings), beam_(size_t(beam)), stepFrames_(stepFrames), deadline_(deadline),
          runner_(services, settings), outcomes_(beam_ * kMoveCount) {
        auto root = std::make_shared<Node>();
        root->out = outcomeOf(runner_, 0);
        root_ = root;
        beamNodes_ = {root_};
    }

    // Searches until the level is done, the beam dies out or stalls, or time runs out.
    bool run() {
        size_t stalled = 0;
        for (size_t round = 0; Clock::now() < deadline_; ++round) {
            std::vector<NodePtr> next = expand();
            if (next.empty()) return false;
            NodePtr best = bestOf(next);
            if (best->out.done) {
                finish(best);
                return true;
            }
            if (furthest_ && best->score() <= furthest_->score()) {
                if (++stalled > kStallRounds) return false;
            } else {
                furthest_ = best, stalled = 0;
            }
            beamNodes_ = select(std::move(next));
            commit();
            if (settings_.verbose && round % 50 == 0)
                std::cerr << "  round " << round << ": x " << furthest_->out.x << ", frame "
                          << best->out.frames << bossNote(*furthest_) << "\n";
        }
        return false;
    }

    std::vector<HeldKeys> plan() const { return plan_; }
    // The input that got furthest, for a search that did not finish.
    std::vector<HeldKeys> furthestPlan() const {
        std::vector<HeldKeys> p = committed_;
        if (furthest_ && ancestorAt(furthest_, root_->depth) == root_) {
            auto rest = stepsBetween(root_, furthest_);
            p.insert(p.end(), rest.begin(), rest.end());
        }
        return p;
    }
    int32_t furthestX() const { return furthest_ ? furthest_->out.x : root_->out.x; }
    uint64_t deaths() const { return deaths_; }
    // Not one move from the start led anywhere.
    bool hopeless() const { return !furthest_; }

  private:
    static constexpr size_t kStallRounds = 400;
    static constexpr size_t kLongestLag = 40; // rounds a kept position may trail what is played

    // Tries every move from every position of the beam: one process a position, which plays up
    // to it and then forks one process a move.
    std::vector<NodePtr> expand() {
        for (size_t i = 0; i < outcomes_.size(); ++i) outcomes_[i] = Outcome{};
        inProcesses(beamNodes_.size(), settings_.jobs, "the search",
                    [this](size_t b) { tryMovesAndExit(b); });
        return collect();
    }

    [[noreturn]] void tryMovesAndExit(size_t b) {
        for (const HeldKeys& step : stepsBetween(root_, beamNodes_[b])) runner_.play(step);
        std::vector<pid_t> moves;
        for (size_t m = 0; m < kMoveCount; ++m) {
            pid_t pid = fork();
            if (pid == 0) {
                runner_.play({kMoves[m], stepFrames_});
                uint16_t carried = runner_.carry();
                outcomes_[b * kMoveCount + m] = outcomeOf(runner_, carried);
                _exit(0);
            }
            if (pid > 0) moves.push_back(pid);
        }
        waitForAll(moves);
        _exit(0);
    }

    std::vector<NodePtr> collect() {
        std::vector<NodePtr> next;
        for (size_t b = 0; b < beamNodes_.size(); ++b)
            for (size_t m = 0; m < kMoveCount; ++m) {
                const Outcome& o = outcomes_[b * kMoveCount + m];
                deaths_ += o.ran && o.lost;
                if (!o.ran || o.lost || !seen_.insert(o.state).second) continue;
                auto n = std::make_shared<Node>();
                n->parent = beamNodes_[b];
                n->steps.push_back({kMoves[m], stepFrames_});
                if (o.carried) n->steps.push_back({0, o.carried});
                n->out = o;
                if (settings_.endsHere && settings_.endsHere(o)) n->out.done = true;
                n->depth = beamNodes_[b]->depth + 1;
                next.push_back(n);
            }
        return next;
    }

    // The best positions, at most two in any patch of the level, so that the beam keeps a few
    // that went back, up or down while the others pressed on; then the best of the rest.
    std::vector<NodePtr> select(std::vector<NodePtr> next) const {
        std::stable_sort(next.begin(), next.end(),
                         [](auto& a, auto& b) { return a->score() > b->score(); });
        std::vector<NodePtr> kept, rest;
        std::map<std::pair<int32_t, int32_t>, int> perPatch;
        for (auto& n : next) {
            int& count = perPatch[{n->out.x / 25, n->out.y / 75}];
            (kept.size() < beam_ && count < 2 ? kept : rest).push_back(n);
            ++count;
        }
        for (size_t i = 0; kept.size() < beam_ && i < rest.size(); ++i) kept.push_back(rest[i]);
        return kept;
    }

    // Plays for good what every kept position shares; a position trailing too far behind the
    // best is given up so that the processes never replay long stretches.
    void commit() {
        size_t depth = beamNodes_.front()->depth;
        NodePtr best = bestOf(beamNodes_);
        NodePtr shared = best;
        for (size_t d = depth; d > root_->depth; --d) {
            shared = ancestorAt(best, d);
            bool all = std::all_of(beamNodes_.begin(), beamNodes_.end(),
                                   [&](auto& n) { return ancestorAt(n, d) == shared; });
            if (all) break;
            shared = ancestorAt(best, d - 1);
        }
        if (depth - shared->depth > kLongestLag) {
            shared = ancestorAt(best, depth - kLongestLag / 2);
            std::erase_if(beamNodes_,
                          [&](auto& n) { return ancestorAt(n, shared->depth) != shared; });
        }
        if (shared == root_) return;
        for (const HeldKeys& step : stepsBetween(root_, shared)) {
            runner_.play(step);
            committed_.push_back(step);
        }
        root_ = shared;
    }

    void finish(const NodePtr& done) {
        plan_ = committed_;
        auto rest = stepsBetween(root_, done);
        plan_.insert(plan_.end(), rest.begin(), rest.end());
        furthest_ = done;
    }

    const SolverSettings& settings_;
    size_t beam_;
    uint16_t stepFrames_;
    Clock::time_point deadline_;
    Runner runner_;
    SharedOutcomes outcomes_;
    NodePtr root_;
    std::vector<NodePtr> beamNodes_;
    std::vector<HeldKeys> committed_;
    std::vector<HeldKeys> plan_;
    NodePtr furthest_;
    std::unordered_set<uint64_t> seen_;
    uint64_t deaths_ = 0; // moves tried that lost the hero
};

} // namespace

uint64_t framesOf(const std::vector<HeldKeys>& plan) {
    uint64_t n = 0;
    for (const HeldKeys& s : plan) n += s.frames;
    return n;
}

void holdFor(std::vector<HeldKeys>& plan, uint8_t keys, uint64_t frames) {
    for (uint64_t left = frames; left > 0; left -= plan.back().frames)
        plan.push_back({keys, uint16_t(std::min<uint64_t>(left, UINT16_MAX))});
}

SolverResult solveLevel(const Services& services, const SolverSettings& settings) {
    auto started = Clock::now();
    auto deadline = started + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(settings.budgetSeconds));
    // Each attempt that fails widens the beam and changes the length of a move.
    const uint16_t stepLengths[] = {5, 4, 6, 3};
    SolverResult result;
    for (int attempt = 0; Clock::now() < deadline; ++attempt) {
        if (settings.attempts > 0 && attempt == settings.attempts) break;
        int beam = settings.beam << std::min(attempt, 4);
        uint16_t stepFrames = stepLengths[attempt % std::size(stepLengths)];
        if (settings.verbose)
            std::cerr << "attempt " << attempt + 1 << ": beam " << beam << ", moves of "
                      << stepFrames << " frames\n";
        Search search(services, settings, beam, stepFrames, deadline);
        bool solved = search.run();
        result.deaths += search.deaths();
        if (!solved && search.hopeless()) break; // lost whatever it does: no wider beam helps
        result.attempts = attempt + 1;
        if (solved || search.furthestX() > result.furthestX || result.plan.empty()) {
            result.plan = solved ? search.plan() : search.furthestPlan();
            result.furthestX = std::max(result.furthestX, search.furthestX());
        }
        if (solved) {
            result.solved = true;
            break;
        }
    }
    result.frames = framesOf(result.plan);
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return result;
}

namespace {

// From the start of a run through the logo to the title, where a key tap skips the intro and
// the next chooses New game.
std::vector<HeldKeys> newGameFromTitle(const Services& services, const SolverSettings& settings) {
    Runner runner(services, settings); // waits through the logo
    std::vector<HeldKeys> taps = {{0, uint16_t(runner.waited())}};
    for (int tap = 0; tap < 600 && Pelko::sequence == 4; ++tap)
        for (HeldKeys step : {HeldKeys{HeldKeys::Fire, 1}, HeldKeys{0, 1}}) {
            runner.playThrough(step);
            taps.push_back(step);
        }
    if (Pelko::sequence == 4) throw std::runtime_error("the title screen never started a game");
    return taps;
}

// Plays `settings.prefix` and returns whether the game is back at the title; if not, adds to
// the prefix the frames that pass before play starts, which a search begins after.
bool backAtTitleOrWaited(const Services& services, SolverSettings& settings) {
    Runner runner(services, settings);
    if (Pelko::sequence == 4) return true;
    holdFor(settings.prefix, 0, runner.waited());
    return false;
}

} // namespace

SolverResult solveGame(const Services& services, const SolverSettings& settings) {
    auto started = Clock::now();
    SolverSettings s = settings;
    s.start = StartPoint{};
    s.prefix = newGameFromTitle(services, s);
    SolverResult game;
    while (!(game.solved = backAtTitleOrWaited(services, s))) {
        s.budgetSeconds =
            settings.budgetSeconds - std::chrono::duration<double>(Clock::now() - started).count();
        if (s.budgetSeconds <= 0) break;
        if (settings.verbose) std::cerr << "playing level " << Pelko::levelid << "\n";
        SolverResult level = solveLevel(services, s);
        s.prefix.insert(s.prefix.end(), level.plan.begin(), level.plan.end());
        game.attempts += level.attempts;
        game.deaths += level.deaths;
        game.furthestX = level.furthestX;
        if (!level.solved) break;
    }
    game.plan = s.prefix;
    game.frames = framesOf(game.plan);
    game.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return game;
}

std::string writeSolution(const Services& services, const SolverSettings& settings,
                          const std::vector<HeldKeys>& plan, const std::filesystem::path& file) {
    Recorder recorder(file, settings.seed, settings.start);
    Runner runner(services, settings, &recorder);
    for (const HeldKeys& step : plan) runner.play(step);
    recorder.finish(runner.session().frames(), runner.session().statusLine());
    return runner.session().statusLine();
}
