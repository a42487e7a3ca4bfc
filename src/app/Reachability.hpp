#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/Solver.hpp"

struct Services;

// A fault of a level's routes, found by playing it: a stretch where the hero lives on but can
// no longer reach the goal, or a way above the view past something meant to stop him.
struct RouteFault {
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0; // where, in pixels
    std::string what;
    // The input that leads there from the start of the run, every frame of it (a solver
    // setting's prefix).
    std::vector<HeldKeys> way;
};

struct Reachability {
    std::vector<RouteFault> faults;
    size_t places = 0;        // places (a cell and the hero's size) reached alive
    bool goalReached = false; // some way reached the end of the level
    bool complete = false;    // every place reached was tried before time ran out
    double seconds = 0;
};

// Tries every move from every place the hero can reach from `settings`' start (the game itself
// judges each), then names the places from which no way leads to the end of the level (with
// `settings.arenaEnds`, to a boss's arena) though some way goes on living, and every way over the
// top of the view that passes a goal, a boss's lock or a wall. A dead end is named only if a search
// of `confirmSeconds` from it cannot finish the level either.
Reachability exploreLevel(const Services& services, const SolverSettings& settings,
                          double confirmSeconds);
