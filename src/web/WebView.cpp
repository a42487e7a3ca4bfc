/*
 * Passes window requests straight to the page's JavaScript and keeps no state, so fullscreen()
 * asks the document on each call and also notices when the player has left with Escape.
 */
#include "web/WebView.hpp"

#include <emscripten.h>

// clang-format off
EM_JS(void, viewToggleFullscreen, (), {
    PelkoCanvas.toggleFullscreen();
});
EM_JS(double, viewCssScale, (), {
    return PelkoCanvas.cssScale();
});
// The flag crosses as an int; the comparison makes it a JavaScript boolean again.
EM_JS(void, viewSetFullscreen, (int on), {
    PelkoCanvas.setFullscreen(on !== 0);
});
EM_JS(int, viewFullscreen, (), {
    return document.fullscreenElement ? 1 : 0;
});
EM_JS(void, viewSetFitScale, (int fit), {
    PelkoCanvas.setFitScale(fit !== 0);
});
// clang-format on

namespace WebView {

void toggleFullscreen() {
    viewToggleFullscreen();
}

double cssPixelsPerViewPixel() {
    return viewCssScale();
}

void Window::setFullscreen(bool on) {
    viewSetFullscreen(on);
}

bool Window::fullscreen() const {
    return viewFullscreen() != 0;
}

void Window::setFitScale(bool fit) {
    viewSetFitScale(fit);
}

} // namespace WebView
