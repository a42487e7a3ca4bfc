/*
 * Asks the X server through the display SDL already holds whether a fullscreen request will be
 * acted on. The root window must first name a supporting window and then list the fullscreen atom
 * among the supported ones. Cases that cannot be tested, such as failed window info or a subsystem
 * other than X11, answer true.
 */
#include "platform/SdlWindowManager.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace {

// The atoms or windows a property of the root window holds; empty when it is not set.
std::vector<unsigned long> rootProperty(Display* display, const char* name, Atom type) {
    // The last argument forbids creating the atom: a name nobody has interned gives None, so no
    // such property can be set.
    Atom property = XInternAtom(display, name, True);
    if (property == None) return {};
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 4096 entries are read.
    int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False,
                                    type, &actualType, &format, &count, &after, &data);
    std::vector<unsigned long> values;
    if (status == Success && data && format == 32 && actualType == type) {
        auto items = reinterpret_cast<unsigned long*>(data); // format 32 comes as longs
        values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
}

bool x11WindowManagerDoesFullscreen(Display* display) {
    if (rootProperty(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()) return false;
    Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    auto supported = rootProperty(display, "_NET_SUPPORTED", XA_ATOM);
    return fullscreen != None &&
           std::find(supported.begin(), supported.end(), fullscreen) != supported.end();
}

} // namespace
#endif

bool windowManagerDoesFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version against its own, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11)
        return x11WindowManagerDoesFullscreen(info.info.x11.display);
#endif
    return true;
}
