/*
 * Hands the address to SDL and reports a failure on stderr.
 */
#include "platform/SdlBrowser.hpp"

#include <SDL.h>

#include <iostream>

void SdlBrowser::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        std::cerr << "pelko: cannot open " << url << ": " << SDL_GetError() << "\n";
}
