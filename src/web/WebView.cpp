#include "web/WebView.hpp"

#include <emscripten.h>

// clang-format off
EM_JS(void, viewToggleFullscreen, (), {
    PelkoCanvas.toggleFullscreen();
});
EM_JS(double, viewCssScale, (), {
    return PelkoCanvas.cssScale();
});
// clang-format on

namespace WebView {

void toggleFullscreen() {
    viewToggleFullscreen();
}

double cssPixelsPerViewPixel() {
    return viewCssScale();
}

} // namespace WebView
