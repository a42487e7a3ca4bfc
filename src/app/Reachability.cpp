#include "app/Reachability.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "app/SolverRun.hpp"
#include "objects/enemies/Vorgul.hpp"
#include "objects/player/Finish.hpp"
#include "objects/player/Pipein.hpp"

namespace {

using namespace solver;
using Clock = std::chrono::steady_clock;

constexpr int32_t kCell = 25;
constexpr size_t kMostPlaces = 200000; // a level this open is explored no further
constexpr size_t kMostSearches = 12;   // stuck cells searched from, at most
// The moves tried from every place: the solver's, and short hops, which a low ceiling asks for.
const std::vector<HeldKeys> kTries = [] {
    std::vector<HeldKeys> tries;
    for (uint8_t keys : kMoves) tries.push_back({keys, 5});
    for (uint8_t keys : {HeldKeys::Right | HeldKeys::Up, HeldKeys::Left | HeldKeys::Up})
        tries.push_back({uint8_t(keys), 2});
    return tries;
}();
constexpr uint32_t kThrowingSize = 2;               // the hero's size with the fire power
constexpr int32_t kDownSlot = 1;                    // a pipe entered by holding Down
constexpr int32_t kBehindCheckpoint = 400;          // a view's width
constexpr int32_t kAcross = 25;                     // the width of a place
constexpr double kSpeedStep = 125, kFallStep = 2.5; // speed is in hundredths of a pixel a frame

int32_t cellOf(int32_t px) {
    return px >= 0 ? px / kCell : -((-px + kCell - 1) / kCell);
}

// A place: the cell of the hero's corner, his size, his speeds in coarse steps (a hero
// standing and one running through a cell are not in the same place), the boss's hits left and
// the lifts near him (a lift that has fallen no longer carries him over its pit). The first way
// found there stands for every way that gets there.
struct PlaceKey {
    uint64_t hero, lifts;
    bool operator==(const PlaceKey&) const = default;
};

struct PlaceHash {
    size_t operator()(const PlaceKey& k) const {
        return size_t(k.hero * 0x9E3779B97F4A7C15ull ^ k.lifts);
    }
};

PlaceKey placeOf(const Outcome& o) {
    auto step = [](double v, double unit) {
        return uint64_t(std::clamp(int(std::lround(v / unit)), -7, 7) + 7);
    };
    uint64_t cell = uint64_t(uint32_t(o.x / kAcross + 1000)) << 40 |
                    uint64_t(uint32_t(cellOf(o.y) + 1000)) << 24;
    return {(cell | step(o.speed, kSpeedStep) << 12 | step(o.gravity, kFallStep) << 8 |
             std::min(o.size, 255u)) ^
                uint64_t(o.bossLeft) << 56, // a hit on the boss is a step on
            o.lifts};
}

bool aboveTheView(const Outcome& o) {
    return o.y + int32_t(o.hei) <= 0;
}

struct Place {
    uint32_t parent = 0;
    uint32_t depth = 0;          // moves from the start
    std::vector<HeldKeys> steps; // from the parent: the move, then any stretch carried
    Outcome out;
    bool tried = false;
    bool leadsOut = false;      // a move from here finished the level
    std::vector<uint32_t> next; // places a move from here led to, alive
};

// Something the hero must not pass above the view: its x and what it is.
struct Barrier {
    int32_t x;
    std::string what;
};

std::vector<Barrier> barriersOfTheLevel() {
    std::vector<Barrier> found;
    for (const auto& o : Pelko::instObjects)
        if (auto* goal = dynamic_cast<const Finish*>(o.get()))
            found.push_back({goal->bX, "the goal"});
    for (const auto& e : Pelko::instEnemies)
        if (auto* boss = dynamic_cast<const Vorgul*>(e.get()))
            found.push_back({int32_t(boss->border) - Vorgul::kLockDistance, "the boss's lock"});
    // A wall: a column solid from the top row to the bottom.
    for (uint32_t c = 0; c < Pelko::levelWid; ++c) {
        bool wall = true;
        for (uint32_t r = 0; r < Pelko::levelHei && wall; ++r)
            wall = c < Pelko::level[r].size() && Pelko::level[r][c] == 'x';
        if (wall && (found.empty() || found.back().x != int32_t(c - 1) * kCell))
            found.push_back({int32_t(c) * kCell, "the wall"});
    }
    return found;
}

bool anyDownwardPipe() {
    return std::any_of(Pelko::instObjects.begin(), Pelko::instObjects.end(), [](auto& o) {
        auto* pipe = dynamic_cast<const Pipein*>(o.get());
        return pipe && pipe->dirin == kDownSlot;
    });
}

class Explorer {
  public:
    Explorer(const Services& services, const SolverSettings& settings, Clock::time_point deadline)
        : settings_(settings), deadline_(deadline), runner_(services, settings),
          barriers_(barriersOfTheLevel()), downPipes_(anyDownwardPipe()) {
        Place root;
        root.out = outcomeOf(runner_, 0);
        // From the checkpoint, what lies a view or more behind it was explored from the start:
        // places there are kept untried (so they count as leading on).
        if (settings.fromCheckpoint) firstX_ = root.out.x - kBehindCheckpoint;
        places_.push_back(root);
        index_[placeOf(root.out)] = 0;
    }

    // Tries every place found, round by round, until no new one turns up or time runs out.
    bool run() {
        std::vector<uint32_t> frontier = {0};
        while (!frontier.empty()) {
            if (Clock::now() >= deadline_ || places_.size() >= kMostPlaces) return false;
            frontier = expand(frontier);
            if (settings_.verbose)
                std::cerr << "  " << places_.size() << " places, " << frontier.size() << " new\n";
        }
        return true;
    }

    const std::vector<Place>& places() const { return places_; }
    const std::vector<Barrier>& barriers() const { return barriers_; }

    std::vector<HeldKeys> pathTo(uint32_t i) const { return stepsBetween(0, i); }
    // Frames the game ran, after the run's own prefix, before play and the first place.
    uint64_t waited() const { return runner_.waited(); }

    std::optional<uint32_t> placeAt(const Outcome& o) const {
        auto it = index_.find(placeOf(o));
        return it == index_.end() ? std::nullopt : std::optional(it->second);
    }

    // The steps from place `from` to its descendant `to`.
    std::vector<HeldKeys> stepsBetween(uint32_t from, uint32_t to) const {
        std::vector<uint32_t> chain;
        for (uint32_t i = to; i != from; i = places_[i].parent) chain.push_back(i);
        std::vector<HeldKeys> steps;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            steps.insert(steps.end(), places_[*it].steps.begin(), places_[*it].steps.end());
        return steps;
    }

  private:
    // Tries every move from every place of the frontier. A place's way is played from the
    // nearest place it shares with its neighbours in the frontier (in bands of ever fewer
    // places), not from the start: the processes forked at each shared place carry what the
    // band has in common, and the chain of forks stays a few deep (a deep one costs every fork).
    std::vector<uint32_t> expand(const std::vector<uint32_t>& frontier) {
        SharedOutcomes outcomes(frontier.size() * kTries.size());
        size_t runs = std::min(frontier.size(), 4 * processesFor(settings_.jobs));
        inProcesses(runs, settings_.jobs, "the audit", [&](size_t run) {
            Band band{frontier, run * frontier.size() / runs, (run + 1) * frontier.size() / runs};
            tryBand(band, 0, 0, outcomes);
        });
        return collect(frontier, outcomes);
    }

    struct Band {
        const std::vector<uint32_t>& frontier;
        size_t from, to;
    };
    static constexpr size_t kBandSplit = 8; // bands a band is cut into
    static constexpr int kBandLevels = 2;   // cuts before each place gets a process of its own

    // The game is at place `at`: goes on to the place the band shares, then tries its places.
    void tryBand(const Band& band, uint32_t at, int level, SharedOutcomes& outcomes) {
        uint32_t shared = band.frontier[band.from];
        for (size_t b = band.from + 1; b < band.to; ++b)
            shared = sharedPlace(shared, band.frontier[b]);
        playBetween(at, shared);
        size_t count = band.to - band.from;
        size_t parts = level < kBandLevels ? std::min(count, kBandSplit) : count;
        for (size_t k = 0; k < parts; ++k) {
            Band part{band.frontier, band.from + k * count / parts,
                      band.from + (k + 1) * count / parts};
            inOwnProcess(k + 1 == parts, [&] {
                if (part.to - part.from > 1) return tryBand(part, shared, level + 1, outcomes);
                playBetween(shared, band.frontier[part.from]);
                tryMoves(band.frontier[part.from], part.from, outcomes);
            });
        }
    }

    // Runs `work` in a process of its own and waits for it, or, for the last work of a process
    // (whose game is not needed after), in this one.
    static void inOwnProcess(bool last, const std::function<void()>& work) {
        if (last) return work();
        pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("the audit cannot start a process");
        if (pid > 0) {
            waitpid(pid, nullptr, 0);
            return;
        }
        work();
        _exit(0);
    }

    // Every move from place `at` (slot `b`) that may lead somewhere new, each in a process of its
    // own, one at a time; a short hop rides along with the longer move it begins.
    void tryMoves(uint32_t at, size_t b, SharedOutcomes& outcomes) {
        std::vector<size_t> moves;
        for (size_t m = 0; m < kTries.size(); ++m)
            if (heard(kTries[m], places_[at].out) && !longerTwin(m)) moves.push_back(m);
        for (size_t m : moves) inOwnProcess(m == moves.back(), [&] { playMove(m, b, outcomes); });
    }

    void playMove(size_t m, size_t b, SharedOutcomes& outcomes) {
        HeldKeys move = kTries[m];
        auto note = [&](size_t tried) {
            uint16_t carried = runner_.carry();
            outcomes[b * kTries.size() + tried] = outcomeOf(runner_, carried);
        };
        if (std::optional<size_t> hop = shorterTwin(m)) {
            runner_.play(kTries[*hop]);
            // Carried on after the hop, the longer move would still hold its keys.
            bool carried = !runner_.controllable() && !runner_.over();
            inOwnProcess(!carried, [&] { note(*hop); });
            move.frames -= kTries[*hop].frames;
        }
        runner_.play(move);
        note(m);
    }

    // The try with the same keys held for fewer frames (or more).
    static std::optional<size_t> twin(size_t m, bool shorter) {
        for (size_t t = 0; t < kTries.size(); ++t)
            if (kTries[t].keys == kTries[m].keys && (shorter ? kTries[t].frames < kTries[m].frames
                                                             : kTries[t].frames > kTries[m].frames))
                return t;
        return std::nullopt;
    }
    static std::optional<size_t> shorterTwin(size_t m) { return twin(m, true); }
    static bool longerTwin(size_t m) { return twin(m, false).has_value(); }

    // Whether the game hears every key of a move here; one it does not hear plays as the move
    // without it, which is tried anyway. Throwing needs the fire power, and a small hero can
    // crouch nowhere but into a downward pipe.
    bool heard(const HeldKeys& move, const Outcome& here) const {
        if ((move.keys & HeldKeys::Fire) && here.size != kThrowingSize) return false;
        return !(move.keys & HeldKeys::Down) || here.size != 0 || downPipes_;
    }

    uint32_t sharedPlace(uint32_t a, uint32_t b) const {
        while (a != b) {
            if (places_[a].depth >= places_[b].depth)
                a = places_[a].parent;
            else
                b = places_[b].parent;
        }
        return a;
    }

    void playBetween(uint32_t from, uint32_t to) {
        for (const HeldKeys& step : stepsBetween(from, to)) runner_.play(step);
    }

    std::vector<uint32_t> collect(const std::vector<uint32_t>& frontier, SharedOutcomes& outcomes) {
        std::vector<uint32_t> fresh;
        for (size_t b = 0; b < frontier.size(); ++b) {
            places_[frontier[b]].tried = true;
            for (size_t m = 0; m < kTries.size(); ++m) {
                const Outcome& o = outcomes[b * kTries.size() + m];
                if (!o.ran || o.lost) continue;
                if (o.done) {
                    places_[frontier[b]].leadsOut = true;
                    // An end reached above the view is kept, to tell how it was reached.
                    if (aboveTheView(o)) places_.push_back(endPlace(frontier[b], m, o));
                    continue;
                }
                auto [it, added] = index_.emplace(placeOf(o), uint32_t(places_.size()));
                if (added) {
                    Place p;
                    p.parent = frontier[b];
                    p.depth = places_[frontier[b]].depth + 1;
                    p.steps.push_back(kTries[m]);
                    if (o.carried) p.steps.push_back({0, o.carried});
                    p.out = o;
                    places_.push_back(std::move(p));
                    if (o.x >= firstX_) fresh.push_back(it->second);
                }
                places_[frontier[b]].next.push_back(it->second);
            }
        }
        return fresh;
    }

    static Place endPlace(uint32_t parent, size_t move, const Outcome& o) {
        Place p;
        p.parent = parent;
        p.steps.push_back(kTries[move]);
        p.out = o;
        p.tried = p.leadsOut = true;
        return p;
    }

    const SolverSettings& settings_;
    Clock::time_point deadline_;
    Runner runner_;
    std::vector<Barrier> barriers_;
    bool downPipes_;
    int32_t firstX_ = INT32_MIN; // places left of this are not tried
    std::vector<Place> places_;
    std::unordered_map<PlaceKey, uint32_t, PlaceHash> index_;
};

// The places from which some way leads out of the level; a place not tried (time ran out)
// counts as one, so that only what was seen to be stuck is named.
std::vector<bool> leadingOut(const std::vector<Place>& places) {
    std::vector<std::vector<uint32_t>> into(places.size());
    std::vector<uint32_t> todo;
    std::vector<bool> out(places.size(), false);
    for (uint32_t i = 0; i < places.size(); ++i) {
        for (uint32_t j : places[i].next) into[j].push_back(i);
        if (places[i].leadsOut || !places[i].tried) out[i] = true, todo.push_back(i);
    }
    while (!todo.empty()) {
        uint32_t j = todo.back();
        todo.pop_back();
        for (uint32_t i : into[j])
            if (!out[i]) out[i] = true, todo.push_back(i);
    }
    return out;
}

// Of the places that lead nowhere, those where the hero can go on living: drops every place
// all of whose moves die (a fall into a pit is a death, not a dead end), until none is left.
std::vector<bool> stuckAlive(const std::vector<Place>& places, const std::vector<bool>& out) {
    std::vector<bool> stuck(places.size());
    for (size_t i = 0; i < places.size(); ++i) stuck[i] = !out[i];
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < places.size(); ++i) {
            if (!stuck[i]) continue;
            bool livesOn = std::any_of(places[i].next.begin(), places[i].next.end(),
                                       [&](uint32_t j) { return bool(stuck[j]); });
            if (!livesOn) stuck[i] = false, changed = true;
        }
    }
    return stuck;
}

// Places in groups of neighbouring cells.
std::vector<std::vector<uint32_t>> groups(const std::vector<Place>& places,
                                          const std::vector<uint32_t>& members) {
    std::vector<std::vector<uint32_t>> found;
    std::vector<bool> taken(members.size(), false);
    auto near = [&](uint32_t a, uint32_t b) {
        return std::abs(cellOf(places[a].out.x) - cellOf(places[b].out.x)) <= 1 &&
               std::abs(cellOf(places[a].out.y) - cellOf(places[b].out.y)) <= 1;
    };
    for (size_t m = 0; m < members.size(); ++m) {
        if (taken[m]) continue;
        std::vector<uint32_t> group = {members[m]};
        taken[m] = true;
        for (size_t k = 0; k < group.size(); ++k)
            for (size_t n = 0; n < members.size(); ++n)
                if (!taken[n] && near(group[k], members[n]))
                    taken[n] = true, group.push_back(members[n]);
        found.push_back(group);
    }
    return found;
}

RouteFault areaOf(const std::vector<Place>& places, const std::vector<uint32_t>& group) {
    RouteFault f{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, "", {}};
    for (uint32_t i : group) {
        const Outcome& o = places[i].out;
        f.x0 = std::min(f.x0, cellOf(o.x) * kCell), f.x1 = std::max(f.x1, cellOf(o.x) * kCell + 24);
        f.y0 = std::min(f.y0, cellOf(o.y) * kCell), f.y1 = std::max(f.y1, cellOf(o.y) * kCell + 24);
    }
    return f;
}

// The input from the start of the run to place `at`: the run's own prefix, the frames before play
// could start (the lives screen, played with the prefix's last keys still held, which a new
// game waits through only after the whole of its prefix), then the moves.
std::vector<HeldKeys> wayTo(const SolverSettings& settings, const Explorer& explorer, uint32_t at) {
    std::vector<HeldKeys> way = settings.prefix, rest = explorer.pathTo(at);
    uint8_t held = way.empty() ? 0 : way.back().keys;
    holdFor(way, held, explorer.waited());
    way.insert(way.end(), rest.begin(), rest.end());
    return way;
}

// Whether a search from the end of `there`'s prefix (the way to a place) still finishes the
// level, or reaches a place tried before from which a way was seen to lead on.
bool finishesFrom(const Services& services, const SolverSettings& there, const Explorer& explorer,
                  const std::vector<bool>& out, double seconds) {
    SolverSettings s = there;
    s.budgetSeconds = seconds;
    s.verbose = false;
    s.endsHere = [&](const Outcome& o) {
        std::optional<uint32_t> known = explorer.placeAt(o);
        return known && out[*known] && explorer.places()[*known].tried;
    };
    return solveLevel(services, s).solved;
}

// A place counts as the hero's only if some way from it keeps him alive this long: longer than
// a bounce off an enemy and the fall from the top of the view out of its bottom (about 90
// frames), so that a place he only passes through on his way to a death is not named.
constexpr uint64_t kLivingFrames = 150;
// Time for that search: only a bound, as its attempts are few (a doomed hero's die out at once).
constexpr double kLivingSeconds = 120;

// The stuck places where the hero stands, one a cell, left to right.
std::vector<uint32_t> standingCells(const std::vector<Place>& places,
                                    const std::vector<bool>& stuck) {
    std::map<std::pair<int32_t, int32_t>, uint32_t> byCell;
    for (uint32_t i = 0; i < places.size(); ++i) {
        const Outcome& o = places[i].out;
        if (stuck[i] && o.gravity == 0) byCell.emplace(std::pair{cellOf(o.x), cellOf(o.y)}, i);
    }
    std::vector<uint32_t> cells;
    for (auto& [cell, i] : byCell) cells.push_back(i);
    return cells;
}

// Each stuck cell is tried with a search from the way that reached it; the ones it cannot
// finish from are named, neighbours together.
void addDeadEnds(Reachability& r, const Services& services, const SolverSettings& settings,
                 const Explorer& explorer, double confirmSeconds) {
    const auto& places = explorer.places();
    std::vector<bool> out = leadingOut(places);
    std::vector<uint32_t> cells = standingCells(places, stuckAlive(places, out));
    std::vector<uint32_t> dead;
    if (cells.size() > kMostSearches) { // a few, spread over the level
        std::vector<uint32_t> some;
        for (size_t k = 0; k < kMostSearches; ++k)
            some.push_back(cells[k * cells.size() / kMostSearches]);
        cells = some;
    }
    for (uint32_t i : cells) {
        SolverSettings there = settings;
        there.prefix = wayTo(settings, explorer, i);
        bool livesOn = livesFor(services, there, kLivingFrames, kLivingSeconds);
        bool finishes = livesOn && finishesFrom(services, there, explorer, out, confirmSeconds);
        if (settings.verbose)
            std::cerr << "  stuck at " << places[i].out.x << ", " << places[i].out.y << "? "
                      << (!livesOn   ? "no, every way from there dies\n"
                          : finishes ? "no, a search finishes from there\n"
                                     : "yes\n");
        if (livesOn && !finishes) dead.push_back(i);
    }
    for (const auto& group : groups(places, dead)) {
        RouteFault f = areaOf(places, group);
        f.what = "dead end: the hero lives on here but cannot reach the end of the level";
        f.way = wayTo(settings, explorer, group.front());
        r.faults.push_back(f);
    }
}

// Ways above the view: from where the hero went over the top row to where he passed a goal, a
// lock or a wall while still above it.
void addWaysOverTheTop(Reachability& r, const SolverSettings& settings, const Explorer& explorer) {
    const auto& places = explorer.places();
    std::set<std::pair<int32_t, int32_t>> named;
    for (uint32_t i = 0; i < places.size(); ++i) {
        if (!aboveTheView(places[i].out)) continue;
        uint32_t entry = i;
        while (entry != 0 && aboveTheView(places[places[entry].parent].out))
            entry = places[entry].parent;
        int32_t from = places[entry].out.x, to = places[i].out.x;
        for (const Barrier& b : explorer.barriers()) {
            if (!(std::min(from, to) < b.x && b.x <= std::max(from, to))) continue;
            if (!named.insert({from / kCell, b.x}).second) continue;
            RouteFault f{
                std::min(from, to), std::max(from, to), places[i].out.y, places[i].out.y, "", {}};
            f.what = "out of bounds: above the top row the hero passes " + b.what + " at x " +
                     std::to_string(b.x);
            f.way = wayTo(settings, explorer, i);
            r.faults.push_back(f);
        }
    }
}

// Where the places lie, a view's width at a time: how many, over how many of the hero's cells,
// and how many lift states; for telling why a level takes long.
void reportCrowding(const std::vector<Place>& places) {
    struct Strip {
        size_t places = 0;
        std::set<uint64_t> cells, withLifts;
    };
    std::map<int32_t, Strip> strips;
    for (const Place& p : places) {
        Strip& s = strips[p.out.x / kBehindCheckpoint];
        uint64_t cell = placeOf(p.out).hero >> 24 << 8 | p.out.size;
        ++s.places, s.cells.insert(cell), s.withLifts.insert(cell ^ p.out.lifts * 31);
    }
    for (auto& [strip, s] : strips)
        std::cerr << "  x " << strip * kBehindCheckpoint << ": " << s.places << " places in "
                  << s.cells.size() << " cells, " << s.withLifts.size() << " with the lifts\n";
}

} // namespace

bool livesFor(const Services& services, const SolverSettings& settings, uint64_t frames,
              double seconds) {
    // A narrow beam finds the way of a hero who can stand still at once, and a doomed one dies
    // out within a few rounds of each attempt.
    constexpr int kBeam = 8, kAttempts = 2;
    SolverSettings s = settings;
    s.budgetSeconds = seconds;
    s.beam = kBeam, s.attempts = kAttempts;
    s.verbose = false;
    uint64_t until = Runner(services, settings).session().frames() + frames;
    s.endsHere = [until](const Outcome& o) { return o.frames >= until; };
    return solveLevel(services, s).solved;
}

Reachability exploreLevel(const Services& services, const SolverSettings& settings,
                          double confirmSeconds) {
    auto started = Clock::now();
    auto deadline = started + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(settings.budgetSeconds));
    Reachability r;
    Explorer explorer(services, settings, deadline);
    r.complete = explorer.run();
    const auto& places = explorer.places();
    r.places = places.size();
    if (settings.verbose) reportCrowding(places);
    r.goalReached = std::any_of(places.begin(), places.end(), [](auto& p) { return p.leadsOut; });
    addWaysOverTheTop(r, settings, explorer);
    addDeadEnds(r, services, settings, explorer, confirmSeconds);
    r.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return r;
}
