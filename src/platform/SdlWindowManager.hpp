#pragma once

struct SDL_Window;

// Whether something on the desktop will make `window` fullscreen when SDL asks for it. Under
// X11 that takes a running window manager that says it handles fullscreen windows; with none,
// SDL's request goes unanswered while SDL goes on as if the window had grown. Other video
// drivers are trusted.
bool windowManagerDoesFullscreen(SDL_Window* window);
