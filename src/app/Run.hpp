#pragma once
#include "app/CommandLine.hpp"

// Runs what the command line asks for and returns the process's exit code.
int runGame(const CommandLine& cl);
