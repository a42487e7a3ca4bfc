/*
 * Checks a level in two ways and counts what it finds. The static pass turns placements into boxes
 * and glow circles and compares them with the written map and with each other; the optional route
 * pass runs a search from the start, and from the checkpoint if the level has one. auditLevel
 * drives both: it builds the level first, because the definition is looked up through global
 * state, then prints each fault and adds it to the returned count. The helpers assume that
 * position arguments are doubles, x first and y second.
 */
#include "app/LevelAudit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>

#include "app/Reachability.hpp"
#include "app/SolverRun.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/furniture/Lantern.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/levels/Placements.hpp"

namespace {

constexpr int32_t kCell = 25;
constexpr double kHudBottom = 50; // the HUD's captions and digits stand above this
// The goal's posts, from the point it is placed at.
constexpr double kFirstPost = 100, kSecondPost = 150, kPostWidth = 16, kPostRise = 200;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    // The comparisons are strict, so boxes that merely share an edge do not cross: one spanning x
    // 0 to 25 and one spanning 25 to 50 are apart.
    bool crosses(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// Things a level places that stand in the level's space (plants sit in pipe mouths, fire
// pivots on their blocks and cannons in their tiles, so they are not among them).
const std::set<std::string> kBodies = {
    "Coin",    "Brick",   "BrickMulti", "Bonus",  "Mobbit",  "ShellkinGreen",  "ShellkinRed",
    "Hardbug", "Prickel", "FlyGreen",   "FlyRed", "Nimbrel", "HammerShellkin", "Vorgul",
};
const std::set<std::string> kBlocks = {"Brick", "BrickMulti", "Bonus"};

// std::get throws if the argument holds another type, and the index itself is not checked, so
// callers first make sure of the kind of placement or pass one that has a position.
double num(const Placement& p, size_t i) {
    return std::get<double>(p.args[i]);
}

std::string at(const Placement& p) {
    return p.kind->name + " at (" + std::to_string(int(num(p, 0))) + ", " +
           std::to_string(int(num(p, 1))) + ")";
}

// The map as written: the built level has blocks and cannons among its solid cells too.
bool solidCell(const LevelDefinition& def, int32_t c, int32_t r) {
    // Anything outside the map counts as open, so a box hanging over an edge is judged only by its
    // part inside. Rows must be at least width() long for the lookup below.
    if (c < 0 || r < 0 || r >= int32_t(def.rows.size())) return false;
    const std::string& row = def.rows[size_t(r)];
    return c < int32_t(def.width()) && Pelko::solidTile(row[size_t(c)]);
}

bool crossesSolidCell(const LevelDefinition& def, const Box& b) {
    // The cell range is half open: floor gives the first cell touched and ceil the one after the
    // last. A box at x 30, 25 wide, ends at 55 and covers columns 1 and 2; one at x 25 ends at 50
    // and covers column 1 alone.
    int32_t c0 = int32_t(std::floor(b.x / kCell)), c1 = int32_t(std::ceil((b.x + b.w) / kCell));
    int32_t r0 = int32_t(std::floor(b.y / kCell)), r1 = int32_t(std::ceil((b.y + b.h) / kCell));
    for (int32_t r = r0; r < r1; ++r)
        for (int32_t c = c0; c < c1; ++c)
            if (solidCell(def, c, r)) return true;
    return false;
}

// The pointers lead into the definition's own lists, so they hold only while it lives and those
// lists are unchanged.
std::vector<const Placement*> allPlacements(const LevelDefinition& def) {
    std::vector<const Placement*> all;
    for (auto* list : {&def.beforeMap, &def.afterMap})
        for (const Placement& p : *list) all.push_back(&p);
    return all;
}

// Blocks and goal posts: solid things that are not tiles, with what each is called.
std::vector<std::pair<Box, std::string>> solidThings(const std::vector<const Placement*>& all) {
    std::vector<std::pair<Box, std::string>> things;
    for (const Placement* p : all) {
        bool block = kBlocks.count(p->kind->name), goal = p->kind->name == "Finish";
        if (!block && !goal) continue;
        double x = num(*p, 0), y = num(*p, 1);
        if (block) things.push_back({{x, y, kCell, kCell}, at(*p)});
        // One goal gives two boxes, reaching from 200 above its point to one cell below it. A goal
        // at (1000, 300) has posts at x 1100 to 1116 and 1150 to 1166, both from y 100 to 325.
        if (goal)
            for (double post : {kFirstPost, kSecondPost})
                things.push_back(
                    {{x + post, y - kPostRise, kPostWidth, kPostRise + kCell}, "a goal post"});
    }
    return things;
}

// Gives nothing for a placement that is not scenery, which is how checkScenery skips it. Grass is
// one cell; for AddGraphic the third argument names the picture whose size makes the box.
std::optional<Box> sceneryBox(const Placement& p) {
    if (p.kind->name == "Grass") return Box{num(p, 0), num(p, 1), kCell, kCell};
    if (p.kind->name != "AddGraphic") return std::nullopt;
    auto picture = makePicture(std::get<std::string>(p.args[2]));
    return Box{num(p, 0), num(p, 1), double(picture->width()), double(picture->height())};
}

void checkScenery(const LevelDefinition& def, const std::vector<const Placement*>& all,
                  std::vector<std::string>& faults) {
    auto solid = solidThings(all);
    for (const Placement* p : all) {
        std::optional<Box> box = sceneryBox(*p);
        if (!box) continue;
        // Tiles give at most one fault for each piece of scenery, however many it crosses, while
        // every block or post crossed is a fault of its own.
        if (crossesSolidCell(def, *box))
            faults.push_back("scenery " + at(*p) + " crosses a solid tile");
        for (const auto& [thing, name] : solid)
            if (box->crosses(thing)) faults.push_back("scenery " + at(*p) + " crosses " + name);
    }
}

void checkBodies(const LevelDefinition& def, const std::vector<const Placement*>& all,
                 std::vector<std::string>& faults) {
    // The 1 by 1 box looks at the placed point instead of the whole body: (50, 75) tests only
    // column 2, row 3. A body that overlaps a wall further along is not reported.
    for (const Placement* p : all)
        if (kBodies.count(p->kind->name) && crossesSolidCell(def, {num(*p, 0), num(*p, 1), 1, 1}))
            faults.push_back(at(*p) + " starts inside a solid tile");
}

// A lantern drifts against the camera, so on screen two of them stand further apart than in
// the level; a glow is widest at the brightest flicker.
void checkLights(const std::vector<const Placement*>& all, std::vector<std::string>& faults) {
    std::vector<const Placement*> lights;
    for (const Placement* p : all)
        if (p->kind->name == "Lantern") lights.push_back(p);
    const double reach = Lantern::kGlowRadius * Lantern::kLargestScale;
    for (const Placement* a : lights) {
        double ay = num(*a, 1) + Lantern::kGlowDY;
        if (ay - reach < kHudBottom)
            faults.push_back("the glow of " + at(*a) + " is behind the HUD");
        size_t overlaps = 0;
        for (const Placement* b : lights) {
            // Only the horizontal distance is stretched by the drift. The glow's vertical offset
            // is the same for both lanterns and cancels out, so the placed points can stand for
            // the centres.
            double dx = (num(*a, 0) - num(*b, 0)) * (1 + Lantern::kDrift);
            double dy = num(*a, 1) - num(*b, 1);
            // Two equal circles overlap when their centres are closer than two radii; touching
            // exactly does not count.
            if (a != b && std::hypot(dx, dy) < 2 * reach) ++overlaps;
        }
        // Judged for each lantern separately, so four that all overlap one another have three
        // neighbours each and give four faults.
        if (overlaps > 2)
            faults.push_back("the glow of " + at(*a) + " overlaps " + std::to_string(overlaps) +
                             " others");
    }
}

std::string place(const RouteFault& f) {
    return "x " + std::to_string(f.x0) + "-" + std::to_string(f.x1) + ", y " +
           std::to_string(f.y0) + "-" + std::to_string(f.y1);
}

// The recording of the way to a named place, for a person to replay: named by the level, the run
// and the place. A run from the checkpoint starts with a build no recording can make.
void writeWay(const Services& services, const AuditSettings& settings, bool fromCheckpoint,
              const RouteFault& f, std::ostream& out) {
    const StartPoint& start = settings.play.start;
    if (fromCheckpoint) {
        out << "  (no way written: a run from the checkpoint cannot be recorded)\n";
        return;
    }
    // A shipped level is named by its number padded to two digits, so level 3 gives level-03; a
    // level from a file uses the file's name without folder or extension.
    char level[16];
    std::snprintf(level, sizeof level, "level-%02u", unsigned(start.level));
    std::string stem = start.kind == StartPoint::File
                           ? std::filesystem::path(start.file).stem().string()
                           : std::string(level);
    std::filesystem::create_directories(settings.ways);
    std::filesystem::path file =
        settings.ways / (stem + "-x" + std::to_string(f.x0) + "-y" + std::to_string(f.y0) + ".rec");
    // Works on a copy, so the caller's settings keep their own prefix; the way found to the fault
    // becomes the whole solution, with nothing after it.
    SolverSettings s = settings.play;
    s.prefix = f.way;
    writeSolution(services, s, {}, file);
    out << "  way there: " << file.string() << "\n";
}

size_t reportRoutes(const Services& services, const AuditSettings& settings, bool fromCheckpoint,
                    const std::string& name, std::ostream& out) {
    SolverSettings s = settings.play;
    s.fromCheckpoint = fromCheckpoint;
    s.arenaEnds = true;
    Reachability r = exploreLevel(services, s, settings.confirmSeconds);
    const char* from = fromCheckpoint ? "the checkpoint" : "the start";
    for (const RouteFault& f : r.faults) {
        out << name << ": from " << from << ", " << place(f) << ": " << f.what << "\n";
        if (!settings.ways.empty()) writeWay(services, settings, fromCheckpoint, f, out);
    }
    out << name << ": " << r.places << " places reached from " << from << " in " << int(r.seconds)
        << " s" << (r.complete ? "" : " (time ran out before all were tried)")
        << (r.goalReached ? "" : "; no way to the end was found") << "\n";
    // Not finding the end counts as one more fault: two named places and no goal return 3. Running
    // out of time is printed but adds nothing by itself.
    return r.faults.size() + (r.goalReached ? 0 : 1);
}

} // namespace

std::vector<std::string> staticFaults(const LevelDefinition& def) {
    std::vector<const Placement*> all = allPlacements(def);
    std::vector<std::string> faults;
    checkScenery(def, all, faults);
    checkBodies(def, all, faults);
    checkLights(all, faults);
    return faults;
}

size_t auditLevel(const Services& services, const AuditSettings& settings, std::ostream& out) {
    const StartPoint& start = settings.play.start;
    std::string name =
        start.kind == StartPoint::File ? start.file : "level " + std::to_string(start.level);
    size_t faults = 0;
    bool checkpoint = false;
    {
        // Nothing is called on the runner, but it must be constructed before the next line, which
        // reads the current level source and level id. The block ends its life before the route
        // searches begin; only the checkpoint flag and the count leave it.
        solver::Runner built(services, settings.play);
        const LevelDefinition& def = LevelSource::current().definition(Pelko::levelid);
        checkpoint = bool(def.checkpointStart);
        for (const std::string& f : staticFaults(def)) out << name << ": " << f << "\n", ++faults;
    }
    if (!settings.playToo) return faults;
    faults += reportRoutes(services, settings, false, name, out);
    if (checkpoint) faults += reportRoutes(services, settings, true, name, out);
    return faults;
}
