/*
 * Turns SDL's per-user folder into a path, warning on stderr when it falls back.
 */
#include "platform/SdlPaths.hpp"

#include <SDL.h>

#include <iostream>
#include <system_error>

std::filesystem::path defaultSaveDir() {
    char* path = SDL_GetPrefPath("PelkoQuest", "PelkoQuest");
    if (!path) {
        std::error_code ec;
        // Passing ec makes a failure yield an empty path instead of throwing.
        std::filesystem::path here = std::filesystem::current_path(ec);
        std::cerr << "pelko: warning: no folder of your own for the save record (" << SDL_GetError()
                  << "); keeping it in " << here.string() << " (--save-dir DIR chooses one)\n";
        return here;
    }
    std::filesystem::path dir(path);
    // SDL allocated this string; dir already holds its own copy.
    SDL_free(path);
    return dir;
}
