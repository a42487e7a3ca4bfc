#pragma once

// Start-up milestones for bench/startup.sh. When the environment names a file in
// PELKO_MILESTONES, each milestone is appended to it as "<name> <wall-clock microseconds>"
// the moment it is reached; otherwise nothing is done.
namespace milestones {

void reach(const char* name);
// The milestone is reached when the next picture is on screen (see shown()).
void reachWhenShown(const char* name);
// Called by the window after each picture it puts on screen.
void shown();

} // namespace milestones
