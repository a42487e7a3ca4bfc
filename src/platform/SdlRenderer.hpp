#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Node.hpp"

struct SDL_Renderer;
struct SDL_Surface;

// Draws a display list into an SDL renderer. Textures are made on first sight of an image and
// kept for the renderer's life, so each picture is uploaded once.
class SdlRenderer {
  public:
    static constexpr int kViewWidth = 400;
    static constexpr int kViewHeight = 375;

    explicit SdlRenderer(SDL_Renderer* target); // throws std::runtime_error without a font
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws `root` into the target's current viewport, `scale` target pixels per view pixel,
    // clipped to a view of width × height view pixels. Does not present. Pictures rastered at
    // another scale are stretched smoothly. What an opaque fill or picture over the whole view
    // hides is not drawn; `overBlack` clears the view to black first unless one covers it.
    void draw(const scene::Node& root, double scale, int width = kViewWidth,
              int height = kViewHeight, bool overBlack = false);
    // The pixels the target draws into, when it is SDL's software renderer (or none): glows
    // are then added to them straight, far faster than through the renderer.
    void drawsInto(SDL_Surface* pixels);
    // Drops every picture's textures: their images now hold other pixels.
    void forgetPictures();
    // Whether the last draw met a picture whose pixels are not made yet.
    bool metGaps() const;

    // Draws `root` over opaque black with the software renderer and returns straight RGBA
    // rows of width*scale pixels.
    static std::vector<uint8_t> renderToRgba(const scene::Node& root, int scale = 1,
                                             int width = kViewWidth, int height = kViewHeight);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// An off-screen picture drawn by the software renderer: headless screenshots, tests, benches.
class SoftwareCanvas {
  public:
    // Glows and upright pictures go straight into its pixels unless `direct` is false: then
    // SDL's renderer draws everything, as it does into other targets.
    explicit SoftwareCanvas(int scale = 1, int width = SdlRenderer::kViewWidth,
                            int height = SdlRenderer::kViewHeight, bool direct = true);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Clears to opaque black and draws the whole tree before returning.
    void draw(const scene::Node& root);
    std::vector<uint8_t> pixels() const; // straight RGBA
    int pixelWidth() const { return width_ * scale_; }
    int pixelHeight() const { return height_ * scale_; }

  private:
    int scale_, width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};
