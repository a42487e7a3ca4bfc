#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Solver.hpp"

struct Services;
struct LevelDefinition;

// Faults a level shows without being played: scenery whose box crosses a solid tile, a block,
// a pipe or the goal posts; a placed thing whose box starts inside a solid tile; a light whose
// glow overlaps more than two others or reaches behind the HUD. Needs the art loaded (the
// sizes of the scenery's pictures).
std::vector<std::string> staticFaults(const LevelDefinition& def);

struct AuditSettings {
    SolverSettings play;        // the level (a shipped id or a file), budget, jobs
    bool playToo = true;        // explore the routes too, not only the static checks
    double confirmSeconds = 60; // a search from a dead end before it is named
    // Where to write the way to each place named, as a recording; empty: nowhere.
    std::filesystem::path ways;
};

// Audits one level: prints what it checked and every fault, one a line, on `out`. Returns the
// number of faults.
size_t auditLevel(const Services& services, const AuditSettings& settings, std::ostream& out);
