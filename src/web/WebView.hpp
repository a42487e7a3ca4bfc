#pragma once
#include "platform/AppTypes.hpp"

// The page's canvas: its size follows the window (whole scales of the 400 x 375 view while
// they fit, any scale below that), fullscreen on request, and the art drawn again at the new
// scale by the page's canvas code (pelko-canvas.js).
namespace WebView {

constexpr const char* kCanvas = "#game";

void toggleFullscreen();
double cssPixelsPerViewPixel();

// What the options screen's window settings act on.
class Window : public WindowControl {
  public:
    void setFullscreen(bool on) override;
    bool fullscreen() const override;
    void setFitScale(bool fit) override;
};

} // namespace WebView
