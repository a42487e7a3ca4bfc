// Pelko Quest: command line → window (or headless run) → the game's frame loop.
#include <chrono>
#include <iostream>

#include "app/CommandLine.hpp"
#include "app/GameSession.hpp"
#include "app/Recording.hpp"
#include "app/Run.hpp"

int main(int argc, char** argv) {
    CommandLine cl;
    try {
        cl = parseCommandLine(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "pelko: " << e.what() << "\n\n" << usageText();
        return 2;
    }
    if (cl.help) {
        std::cout << usageText();
        return 0;
    }
    if (cl.version) {
        std::cout << "Pelko Quest " << PELKO_VERSION << "\n";
        return 0;
    }
    return runGame(cl);
}
