/*
 * Copies SDL's path before freeing it, and falls back when SDL returns null.
 */
#include "platform/SdlPaths.hpp"

#include <SDL.h>

std::filesystem::path defaultSaveDir() {
    char* path = SDL_GetPrefPath("PelkoQuest", "PelkoQuest");
    if (!path) return std::filesystem::current_path();
    std::filesystem::path dir(path);
    SDL_free(path);
    return dir;
}
