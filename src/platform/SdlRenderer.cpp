#include "platform/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/Embedded.hpp"

namespace {

using scene::Blend;
using scene::ColorOffset;

// x' = a·x + c·y + tx, y' = b·x + d·y + ty
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    SDL_FPoint apply(double x, double y) const {
        return {float(a * x + c * y + tx), float(b * x + d * y + ty)};
    }
    // This after `m`: maps a point through `m` first.
    Affine operator*(const Affine& m) const {
        // The product is not commutative: the left side is the parent and the right side the
        // child. The child's offset goes through the parent's matrix too, so a child at x = 5
        // under a parent with scale 2 and tx = 10 lands at 20.
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    // Screen pixels per local unit, averaged over both axes.
    double linearScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

// Quarter turns come out exact, so rotated tiles keep their edges on whole pixels.
std::pair<double, double> sinCos(double degrees) {
    double quarters = degrees / 90;
    // sin and cos of a multiple of 90 in radians leave tiny residues instead of zeros, and
    // axisAligned() compares with zero exactly, so a half turn would otherwise miss the fast
    // paths.
    if (quarters == std::floor(quarters)) {
        static constexpr std::array<double, 4> s{0, 1, 0, -1}, c{1, 0, -1, 0};
        // The added 4 keeps the index in 0..3 for negative angles: -90 gives quarters = -1, then k
        // = 3, so sine -1 and cosine 0.
        size_t k = size_t((int64_t(quarters) % 4 + 4) % 4);
        return {s[k], c[k]};
    }
    double r = degrees * M_PI / 180;
    return {std::sin(r), std::cos(r)};
}

// Position, then clockwise rotation (y points down), then scale about the origin.
Affine localTransform(const scene::Node& n) {
    auto [s, c] = sinCos(n.rotation);
    return {c * n.scaleX, s * n.scaleX, -s * n.scaleY, c * n.scaleY, n.x, n.y};
}

// What a node passes down to its children.
struct Paint {
    Affine m;
    double alpha = 1;
    ColorOffset offset;
    Blend blend = Blend::Normal;
};

// Opacity multiplies down the tree, colour offsets add up, and additive blending, once set, holds
// for the whole subtree. The offset sums are not clamped here, so a parent's +300 and a child's
// -100 still give +200; clamping waits until a final colour is made.
Paint childPaint(const Paint& parent, const scene::Node& n) {
    Paint p;
    p.m = parent.m * localTransform(n);
    p.alpha = parent.alpha * std::clamp(n.alpha, 0.0, 1.0);
    p.offset = {parent.offset.red + n.offset.red, parent.offset.green + n.offset.green,
                parent.offset.blue + n.offset.blue};
    p.blend = n.blend == Blend::Add ? Blend::Add : parent.blend;
    return p;
}

// Rounds before clamping, so 254.6 becomes 255 and out-of-range sums saturate instead of wrapping
// round in the cast.
uint8_t channel(double v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// Takes 0xRRGGBB. The offset shifts only the three colours and never the opacity: 0xFF8000 with a
// red offset of -55 gives 200, 128, 0.
SDL_Color colourOf(uint32_t rgb, double alpha, const ColorOffset& o) {
    return {channel(double((rgb >> 16) & 0xFF) + o.red),
            channel(double((rgb >> 8) & 0xFF) + o.green), channel(double(rgb & 0xFF) + o.blue),
            channel(alpha * 255)};
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

SDL_BlendMode sdlBlend(Blend b) {
    return b == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Tints are compared in whole steps, as they are drawn.
using Tint = std::array<int, 3>;
Tint tintOf(const ColorOffset& o) {
    return {int(std::lround(o.red)), int(std::lround(o.green)), int(std::lround(o.blue))};
}

// Textures and the off-screen surface share the format SDL's software blitters are fastest at.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Reads the source colour byte by byte in memory as red, green, blue, alpha, so its layout does
// not depend on byte order, and packs it into the 0xAARRGGBB word that kPixelFormat expects.
uint32_t argb(uint32_t colour, const Tint& tint) {
    auto rgba = reinterpret_cast<const uint8_t*>(&colour);
    auto c = [&](size_t k) { return uint32_t(std::clamp(rgba[k] + tint[k], 0, 255)); };
    return uint32_t(rgba[3]) << 24 | c(0) << 16 | c(1) << 8 | c(2);
}

// Mirror flags of a picture drawn upright: its pixels are flipped on the CPU once, because
// SDL's software renderer is slow at flipped copies.
enum Flip : unsigned { kFlipX = 1, kFlipY = 2, kFlips = 4 };

// The image's pixels as texture words, mirrored by `flip` and shifted by `tint`, alpha kept.
// Each run of one colour is converted once and laid down whole.
std::vector<uint32_t> variantPixels(const Image& image, unsigned flip, const Tint& tint) {
    int w = image.rasterWidth(), h = image.rasterHeight();
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        // Vertical mirroring only changes which output row is written. For horizontal mirroring, a
        // run of length 3 at x = 2 in a row 10 wide is written to columns 5 to 7.
        uint32_t* row = &out[size_t(flip & kFlipY ? h - 1 - y : y) * size_t(w)];
        int x = 0;
        image.pixels.forEachRun(y, [&](uint32_t colour, int length) {
            std::fill_n(flip & kFlipX ? row + (w - x - length) : row + x, length,
                        argb(colour, tint));
            x += length;
        });
    }
    return out;
}

// Gives at least one line, and keeps empty ones so that they still take up a row: "a\n\nb" gives
// "a", "" and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

// A stretch of one row of a picture laid straight into a software target: solid pixels are
// copied, see-through ones blended, clear ones skipped.
struct Span {
    int from = 0, length = 0;
    bool solid = false;
};

// A picture's texture words kept for laying it down unscaled into a software target, with
// the spans of each row that show anything.
struct Sprite {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<Span> spans;
    std::vector<size_t> rowStarts; // row y's spans are [rowStarts[y], rowStarts[y + 1])

    bool empty() const { return rowStarts.empty(); }
};

Sprite spriteOf(std::vector<uint32_t> pixels, int width, int height) {
    Sprite s{width, height, std::move(pixels), {}, {0}};
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = &s.pixels[size_t(y) * size_t(width)];
        for (int x = 0; x < width;) {
            uint32_t a = row[x] >> 24;
            int end = x + 1;
            while (end < width && (row[end] >> 24 == 255) == (a == 255) &&
                   (row[end] >> 24 == 0) == (a == 0))
                ++end;
            if (a != 0) s.spans.push_back({x, end - x, a == 255});
            x = end;
        }
        s.rowStarts.push_back(s.spans.size());
    }
    return s;
}

// One look of an image (mirrored, tinted): a texture for the renderer, a sprite for the
// software target's pixels, each made when first needed.
struct Variant {
    SDL_Texture* texture = nullptr;
    Sprite sprite;
    Tint tint{};

    void destroy() {
        if (texture) SDL_DestroyTexture(texture);
        *this = {};
    }
};

// The looks of one image: upright and mirrored, plain and tinted.
struct ImageTextures {
    std::weak_ptr<const Image> owner; // tells a new image at a recycled address from the old
    bool opaque = false;
    std::array<Variant, kFlips> plain{};
    std::array<Variant, kFlips> tinted{}; // the star flicker: only the latest tint is kept

    void destroy() {
        for (auto& v : plain) v.destroy();
        for (auto& v : tinted) v.destroy();
        *this = {};
    }
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

// Compares ownership and not pointers, which still works once the weak reference has expired. A
// default-made entry has no owner, so it differs from a real image and gets set up on first use.
bool sameOwner(const std::weak_ptr<const Image>& w, const ImagePtr& p) {
    return !w.owner_before(p) && !p.owner_before(w);
}

struct ColourStop {
    double at; // 0..1 along the gradient
    SDL_Color colour;
};

// Turns ratios of 0..255 into positions, so 51 becomes 0.2, with the node's opacity and offset
// already worked into the colours.
std::vector<ColourStop> colourStops(const scene::Shape& s, const Paint& p) {
    std::vector<ColourStop> out;
    for (auto& stop : s.stops)
        out.push_back(
            {std::clamp(stop.ratio, 0.0, 255.0) / 255,
             colourOf(stop.colour, p.alpha * std::clamp(stop.alpha, 0.0, 1.0), p.offset)});
    // Stability matters for stops at the same position: their given order decides which colour
    // lies on which side of a hard edge.
    std::stable_sort(out.begin(), out.end(), [](auto& l, auto& r) { return l.at < r.at; });
    return out;
}

// The end colours carry on to both ends of the gradient.
std::vector<ColourStop> padded(std::vector<ColourStop> stops) {
    // Any non-empty input comes out with at least two stops, the first at 0 and the last at 1.
    // colourAt() relies on this when it reads the second stop without a check.
    if (stops.empty()) return stops;
    if (stops.front().at > 0) stops.insert(stops.begin(), {0, stops.front().colour});
    if (stops.back().at < 1) stops.push_back({1, stops.back().colour});
    return stops;
}

uint8_t mix(uint8_t from, uint8_t to, double f) {
    return channel(from + (to - from) * f);
}

// The colour `at` (0..1) along padded stops.
SDL_Color colourAt(const std::vector<ColourStop>& stops, double at) {
    at = std::clamp(at, 0.0, 1.0);
    // Finds the first stop at or beyond the position, or the last one. With stops at 0, 0.5 and 1,
    // a position of 0.75 stops at i = 2 and mixes the last two colours half and half.
    size_t i = 1;
    while (i + 1 < stops.size() && stops[i].at < at) ++i;
    const ColourStop &a = stops[i - 1], &b = stops[i];
    // Two stops at the same position would divide by zero here, so the second one's colour is
    // taken outright.
    double f = b.at > a.at ? std::clamp((at - a.at) / (b.at - a.at), 0.0, 1.0) : 1.0;
    return {mix(a.colour.r, b.colour.r, f), mix(a.colour.g, b.colour.g, f),
            mix(a.colour.b, b.colour.b, f), mix(a.colour.a, b.colour.a, f)};
}

bool sameColour(SDL_Color x, SDL_Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Neither rotated nor skewed: rectangles stay rectangles on whole pixels.
bool axisAligned(const Affine& m) {
    return m.b == 0 && m.c == 0;
}

// Checked only after a draw, so a single frame may hold more lines than this.
constexpr size_t kTextCacheSoftLimit = 256;

// An opaque node and the part of the clip it fills.
struct Cover {
    const scene::Node* node;
    SDL_Rect box;
};

// A radial gradient drawn at one size: texture words and, for adding straight into a
// software target, each colour already multiplied by its opacity (the alpha byte left 0).
struct Disc {
    int side = 0;
    std::vector<uint32_t> pixels, added;
    std::vector<std::pair<int, int>> rows; // of each row, the columns that add anything
    SDL_Texture* texture = nullptr;
};

constexpr uint32_t kLanes = 0x00FF00FF; // two bytes of a word, each with room to grow

// Each byte of `to` plus the same byte of `add` times k / 256 (k up to 256), at most 255: two
// bytes at a time in the halves of a word.
uint32_t addScaled(uint32_t to, uint32_t add, uint32_t k) {
    constexpr uint32_t kCarry = 0x01000100;
    uint32_t low = (to & kLanes) + (((add & kLanes) * k >> 8) & kLanes);
    uint32_t high = (to >> 8 & kLanes) + ((((add >> 8) & kLanes) * k >> 8) & kLanes);
    low |= (low & kCarry) / 0x100 * 0xFF;
    high |= (high & kCarry) / 0x100 * 0xFF;
    return (low & kLanes) | (high & kLanes) << 8;
}

// Each byte of `d` times k / 256, rounded down (k up to 255).
uint32_t times256ths(uint32_t d, uint32_t k) {
    return (((d & kLanes) * k >> 8) & kLanes) | ((((d >> 8) & kLanes) * k) & ~kLanes);
}

// Each byte of `d` times k / 255, rounded down (k up to 255): (x + 1 + x / 256) / 256 is
// x / 255 for every product of two bytes.
uint32_t times255ths(uint32_t d, uint32_t k) {
    auto lanes = [k](uint32_t x) {
        x *= k;
        return ((x + 0x00010001 + ((x >> 8) & kLanes)) >> 8) & kLanes;
    };
    return lanes(d & kLanes) | lanes((d >> 8) & kLanes) << 8;
}

// The software renderer's blends of a picture over the target, to the bit, a run of pixels at
// a time. With the picture's own opacity a (never 0 or 255 here) each byte becomes
// s·a/256 + d·(255 − a)/256, the opacity byte taking 255 for s.
void blendOwn(uint32_t* to, const uint32_t* from, int n) {
    uint32_t last = 0, part = 0, keep = 0;
    for (int i = 0; i < n; ++i) {
        if (from[i] != last) {
            last = from[i];
            uint32_t a = last >> 24;
            part = times256ths(last & 0xFFFFFF, a) | (a * 255 >> 8) << 24;
            keep = 255 - a;
        }
        to[i] = part + times256ths(to[i], keep);
    }
}

// Faded to `fade` (under 255), and for see-through fills: the opacity is a·fade/255, then
// each byte becomes s·a/255 + d·(255 − a)/255, the opacity byte a + d·(255 − a)/255. `part`
// is what the source brings, `keep` how much of the target stays.
struct Faded {
    uint32_t part = 0, keep = 255;
};

Faded faded(uint32_t s, uint32_t fade) {
    uint32_t a = (s >> 24) * fade / 255;
    return {times255ths(s & 0xFFFFFF, a) | a << 24, 255 - a};
}

void blendFaded(uint32_t* to, const uint32_t* from, int n, uint32_t fade) {
    uint32_t last = 0;
    Faded f;
    for (int i = 0; i < n; ++i) {
        if (from[i] != last) last = from[i], f = faded(last, fade);
        to[i] = f.part + times255ths(to[i], f.keep);
    }
}

void blendFill(uint32_t* to, int n, const Faded& f) {
    for (int i = 0; i < n; ++i) to[i] = f.part + times255ths(to[i], f.keep);
}

Disc paintDisc(const std::vector<ColourStop>& stops, int radius) {
    Disc disc;
    disc.side = 2 * radius;
    disc.pixels.assign(size_t(disc.side) * size_t(disc.side), 0);
    disc.added = disc.pixels;
    for (int y = 0; y < disc.side; ++y)
        for (int x = 0; x < disc.side; ++x) {
            double d = std::hypot(x + 0.5 - radius, y + 0.5 - radius) / radius;
            if (d > 1) continue;
            SDL_Color c = colourAt(stops, d);
            auto times = [&](uint8_t v) { return uint32_t(std::lround(v * c.a / 255.0)); };
            size_t at = size_t(y) * size_t(disc.side) + size_t(x);
            disc.pixels[at] = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
            disc.added[at] = times(c.r) << 16 | times(c.g) << 8 | times(c.b);
        }
    for (int y = 0; y < disc.side; ++y) {
        const uint32_t* row = &disc.added[size_t(y) * size_t(disc.side)];
        int first = 0, end = disc.side;
        while (first < end && row[first] == 0) ++first;
        while (end > first && row[end - 1] == 0) --end;
        disc.rows.emplace_back(first, end);
    }
    return disc;
}

} // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* target;
    SDL_Texture* white = nullptr; // one opaque white pixel, coloured by the vertices
    std::string_view fontBytes;
    std::map<int, TTF_Font*> fonts; // by pixel size
    std::unordered_map<const Image*, ImageTextures> images;
    std::unordered_map<std::string, TextTexture> texts;
    std::map<std::vector<double>, Disc> discs; // radial gradients: size, then stops
    SDL_Surface* direct = nullptr;             // the software target's pixels, when known
    uint64_t frame = 0;
    bool gaps = false; // a picture of this draw had no pixels yet
    double scale = 1;  // target pixels per view pixel in this draw
    SDL_Rect clip{0, 0, 0, 0};
    std::vector<SDL_Vertex> vertices; // the geometry being built, reused between draws
    std::vector<int> indices;
    std::vector<Cover> covers;                 // found again for each draw
    const scene::Node* hiddenBefore = nullptr; // what is walked before it is not drawn

    ~Impl() {
        if (white) SDL_DestroyTexture(white);
        for (auto& [key, t] : images) t.destroy();
        for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [key, disc] : discs)
            if (disc.texture) SDL_DestroyTexture(disc.texture);
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
    }

    // The default texture position is the middle of the white pixel, which leaves the vertex
    // colour unchanged.
    void vertex(SDL_FPoint at, SDL_Color colour, float u = 0.5f, float v = 0.5f) {
        vertices.push_back({at, colour, {u, v}});
    }
    // Edges on whole pixels: no seams between tiles, no row lost at the foot of a fill.
    void snappedVertex(SDL_FPoint at, SDL_Color colour, float u, float v) {
        vertex({std::round(at.x), std::round(at.y)}, colour, u, v);
    }
    // Two triangles over four vertices given clockwise from the top-left.
    void quadIndices(int i0, int i1, int i2, int i3) {
        indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
    }
    int next() const { return int(vertices.size()); }

    // Indices start from the current vertex count, so the quad may follow geometry already in the
    // lists. Each corner is rounded after the transform, so neighbours that share an edge round it
    // to the same pixel.
    void texturedQuad(const Affine& m, double x, double y, double w, double h, SDL_Color col) {
        int base = next();
        snappedVertex(m.apply(x, y), col, 0, 0);
        snappedVertex(m.apply(x + w, y), col, 1, 0);
        snappedVertex(m.apply(x + w, y + h), col, 1, 1);
        snappedVertex(m.apply(x, y + h), col, 0, 1);
        quadIndices(base, base + 1, base + 2, base + 3);
    }

    // Whether the geometry's bounding box meets the clip: most of a level lies off screen.
    bool onScreen() const {
        // Needs at least one vertex; submit() makes sure of that by testing the indices first.
        // Geometry that merely touches the clip's edge counts as outside.
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (auto& v : vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        return x1 > float(clip.x) && x0 < float(clip.x + clip.w) && y1 > float(clip.y) &&
               y0 < float(clip.y + clip.h);
    }

    // Untextured geometry would lose its blend mode on SDL's software path, so shapes that
    // are not plain rectangles are drawn with `white`.
    void submit(SDL_Texture* texture, SDL_BlendMode mode) {
        if (!indices.empty() && onScreen()) {
            SDL_SetTextureBlendMode(texture, mode);
            SDL_RenderGeometry(target, texture, vertices.data(), next(), indices.data(),
                               int(indices.size()));
        }
        // Cleared even when nothing was drawn. The fans refer to their centre as vertex 0, so
        // leftovers from an earlier shape would corrupt the next one.
        vertices.clear();
        indices.clear();
    }

    // A filled screen rectangle between two corners, given in any order.
    void fillBox(SDL_FPoint p0, SDL_FPoint p1, SDL_Color col, Blend blend) {
        float x0 = std::round(std::min(p0.x, p1.x)), x1 = std::round(std::max(p0.x, p1.x));
        float y0 = std::round(std::min(p0.y, p1.y)), y1 = std::round(std::max(p0.y, p1.y));
        if (x1 <= x0 || y1 <= y0 || col.a == 0) return;
        SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
        if (direct && blend == Blend::Normal && col.a < 255) { // fades, shaded boxes
            Faded f =
                faded(0xFF000000 | uint32_t(col.r) << 16 | uint32_t(col.g) << 8 | col.b, col.a);
            intoTarget({int(x0), int(y0), int(x1 - x0), int(y1 - y0)},
                       [&](uint32_t* pixels, int left, int right, int) {
                           blendFill(pixels + left, right - left, f);
                       });
            return;
        }
        bool copy = blend == Blend::Normal && col.a == 255; // far faster than blending
        SDL_SetRenderDrawBlendMode(target, copy ? SDL_BLENDMODE_NONE : sdlBlend(blend));
        SDL_SetRenderDrawColor(target, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(target, &box);
    }

    SDL_Texture* upload(const Image& image, const std::vector<uint32_t>& pixels) {
        SDL_Texture* t = SDL_CreateTexture(target, kPixelFormat, SDL_TEXTUREACCESS_STATIC,
                                           image.rasterWidth(), image.rasterHeight());
        // The last argument is the row length in bytes, at four bytes a pixel.
        if (t) SDL_UpdateTexture(t, nullptr, pixels.data(), image.rasterWidth() * 4);
        return t;
    }

    // Looks the image up by address, then checks that the entry really belongs to it; if not, the
    // old textures are destroyed before the entry is taken over.
    ImageTextures& texturesOf(const ImagePtr& image) {
        ImageTextures& entry = images[image.get()];
        if (!sameOwner(entry.owner, image)) {
            entry.destroy();
            entry.owner = image;
            entry.opaque = image->pixels.opaque();
        }
        return entry;
    }

    Variant& variant(ImageTextures& entry, const Image& image, const ColorOffset& offset,
                     unsigned flip) {
        Tint tint = tintOf(offset);
        if (tint == Tint{}) return entry.plain[flip];
        Variant& v = entry.tinted[flip];
        if (v.tint != tint && (v.texture || !v.sprite.empty())) {
            std::vector<uint32_t> pixels = variantPixels(image, flip, tint);
            if (v.texture)
                SDL_UpdateTexture(v.texture, nullptr, pixels.data(), image.rasterWidth() * 4);
            if (!v.sprite.empty())
                v.sprite = spriteOf(std::move(pixels), image.rasterWidth(), image.rasterHeight());
        }
        v.tint = tint;
        return v;
    }

    SDL_Texture* textureOf(Variant& v, const Image& image, unsigned flip) {
        if (!v.texture) v.texture = upload(image, variantPixels(image, flip, v.tint));
        return v.texture;
    }

    const Sprite& spriteFor(Variant& v, const Image& image, unsigned flip) {
        if (v.sprite.empty())
            v.sprite = spriteOf(variantPixels(image, flip, v.tint), image.rasterWidth(),
                                image.rasterHeight());
        return v.sprite;
    }

    // An upright picture at its raster's own size goes straight into a software target's
    // pixels, as the renderer would blit it: the renderer tests every pixel, the spans skip
    // what is clear and copy what is solid.
    bool laidDirectly(Variant& look, const Image& image, const Affine& m, const Paint& p,
                      unsigned flip) {
        if (!direct || p.blend != Blend::Normal || !axisAligned(m)) return false;
        SDL_FPoint from = m.apply(0, 0), to = m.apply(image.width, image.height);
        int x = int(std::round(from.x)), y = int(std::round(from.y));
        if (int(std::round(to.x)) - x != image.rasterWidth() ||
            int(std::round(to.y)) - y != image.rasterHeight())
            return false;
        blitDirectly(spriteFor(look, image, flip), x, y, channel(p.alpha * 255));
        return true;
    }

    void blitDirectly(const Sprite& s, int x, int y, uint8_t fade) {
        intoTarget({x, y, s.width, s.height}, [&](uint32_t* pixels, int left, int right, int row) {
            size_t r = size_t(row - y);
            for (size_t i = s.rowStarts[r]; i < s.rowStarts[r + 1]; ++i) {
                const Span& span = s.spans[i];
                int from = std::max(left, x + span.from);
                int to = std::min(right, x + span.from + span.length);
                if (from >= to) continue;
                const uint32_t* in = &s.pixels[r * size_t(s.width) + size_t(from - x)];
                if (fade < 255)
                    blendFaded(pixels + from, in, to - from, fade);
                else if (span.solid)
                    std::copy_n(in, to - from, pixels + from);
                else
                    blendOwn(pixels + from, in, to - from);
            }
        });
    }

    void drawPicture(const scene::Picture& pic, const Paint& p) {
        const ImagePtr& image = pic.image;
        if (!image || image->width <= 0 || image->height <= 0) return;
        if (!image->hasPixels()) {
            gaps = true;
            return;
        }
        // A mirrored upright picture is drawn unmirrored from mirrored pixels.
        Affine m = p.m;
        unsigned flip = 0;
        if (axisAligned(m) && m.a < 0) {
            flip |= kFlipX;
            m = m * Affine{-1, 0, 0, 1, double(image->width), 0};
        }
        if (axisAligned(m) && m.d < 0) {
            flip |= kFlipY;
            m = m * Affine{1, 0, 0, -1, 0, double(image->height)};
        }
        ImageTextures& entry = texturesOf(image);
        Variant& look = variant(entry, *image, p.offset, flip);
        if (laidDirectly(look, *image, m, p, flip)) return;
        SDL_Texture* texture = textureOf(look, *image, flip);
        if (!texture) return;
        SDL_SetTextureScaleMode(texture,
                                image->scale == scale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        uint8_t alpha = channel(p.alpha * 255);
        texturedQuad(m, 0, 0, image->width, image->height, {255, 255, 255, alpha});
        bool copy = p.blend == Blend::Normal && alpha == 255 && entry.opaque;
        submit(texture, copy ? SDL_BLENDMODE_NONE : sdlBlend(p.blend));
    }

    void drawRect(const scene::Shape& s, const Paint& p) {
        SDL_Color col = colourOf(s.colour, p.alpha * std::clamp(s.fillAlpha, 0.0, 1.0), p.offset);
        if (s.cornerRadius > 0) {
            roundedRect(s, p, col);
            return;
        }
        if (axisAligned(p.m)) {
            fillBox(p.m.apply(s.left, s.top), p.m.apply(s.left + s.width, s.top + s.height), col,
                    p.blend);
            return;
        }
        texturedQuad(p.m, s.left, s.top, s.width, s.height, col);
        submit(white, sdlBlend(p.blend));
    }

    // A fan from the middle to the outline: four quarter circles joined by straight sides.
    void roundedRect(const scene::Shape& s, const Paint& p, SDL_Color col) {
        double r = s.cornerRadius;
        // A quarter of a full circle's sides per corner, and at least two, so that small corners
        // still look round.
        int steps = std::max(2, segmentsFor(r * p.m.linearScale()) / 4);
        const std::array<std::array<double, 3>, 4> corners = {{
            {s.left + s.width - r, s.top + r, -90}, // top right, its arc from the top
            {s.left + s.width - r, s.top + s.height - r, 0},
            {s.left + r, s.top + s.height - r, 90},
            {s.left + r, s.top + r, 180},
        }};
        // The centre must be vertex 0, as the triangles below all start from it.
        vertex(p.m.apply(s.left + s.width / 2, s.top + s.height / 2), col);
        for (auto& [cx, cy, from] : corners)
            for (int k = 0; k <= steps; ++k) {
                double a = (from + 90.0 * k / steps) * M_PI / 180;
                vertex(p.m.apply(cx + r * std::cos(a), cy + r * std::sin(a)), col);
            }
        int rim = next() - 1;
        // The modulo closes the outline: with steps = 2 there are 12 rim vertices, and the last
        // triangle joins 12 back to 1.
        for (int k = 1; k <= rim; ++k) indices.insert(indices.end(), {0, k, k % rim + 1});
        submit(white, sdlBlend(p.blend));
    }

    void drawLinear(const scene::Shape& s, const Paint& p) {
        auto stops = padded(colourStops(s, p));
        if (stops.empty()) return;
        if (axisAligned(p.m))
            linearRows(s, p, stops);
        else
            linearBands(s, p, stops);
    }

    // Upright gradients go row by row in exact colours, runs of one colour in one fill.
    void linearRows(const scene::Shape& s, const Paint& p, const std::vector<ColourStop>& stops) {
        SDL_FPoint topLeft = p.m.apply(s.left, s.top);
        SDL_FPoint bottomRight = p.m.apply(s.left + s.width, s.top + s.height);
        // Dividing by a negative span turns the position round, so a mirrored gradient needs no
        // case of its own.
        double from = topLeft.y, span = bottomRight.y - topLeft.y; // negative when mirrored
        int y0 = int(std::round(std::min(topLeft.y, bottomRight.y)));
        int y1 = int(std::round(std::max(topLeft.y, bottomRight.y)));
        // Rows outside the clip are skipped here, but positions are still measured from the
        // unclipped top, so the gradient does not shift as it scrolls.
        y0 = std::max(y0, clip.y), y1 = std::min(y1, clip.y + clip.h);
        int runStart = y0;
        SDL_Color run{};
        for (int y = y0; y <= y1; ++y) {
            // Samples at the middle of the row. The extra pass at y1 takes no sample and only
            // flushes the last run, which also avoids dividing by a zero span when there are no
            // rows.
            SDL_Color col = y < y1 ? colourAt(stops, (y + 0.5 - from) / span) : SDL_Color{};
            if (y > runStart && (y == y1 || !sameColour(col, run))) {
                fillBox({topLeft.x, float(runStart)}, {bottomRight.x, float(y)}, run, p.blend);
                runStart = y;
            }
            run = col;
        }
    }

    // Anything else: bands between neighbouring stops, blended down each band.
    void linearBands(const scene::Shape& s, const Paint& p, const std::vector<ColourStop>& stops) {
        for (size_t i = 0; i < stops.size(); ++i) {
            double y = s.top + stops[i].at * s.height;
            vertex(p.m.apply(s.left, y), stops[i].colour);
            vertex(p.m.apply(s.left + s.width, y), stops[i].colour);
            // Each stop adds two vertices even when no band is drawn, so stop i always starts at
            // 2i. Stops at the same position get no band between them, which leaves a hard edge.
            if (i > 0 && stops[i].at > stops[i - 1].at) {
                int top = int(2 * (i - 1));
                quadIndices(top, top + 1, top + 3, top + 2);
            }
        }
        submit(white, sdlBlend(p.blend));
    }

    // A disc is drawn once per look and size (the colours the stops give at each pixel's
    // distance from the centre) and then laid down whole at its size on the target: the
    // software renderer's cost for many thin triangles over the same pixels was most of a
    // frame with lantern glows, and a flickering glow takes only a few sizes.
    void drawRadial(const scene::Shape& s, const Paint& p) {
        Paint solid = p;
        solid.alpha = 1; // the shape's own opacity goes on the whole disc
        auto stops = padded(colourStops(s, solid));
        if (stops.empty()) return;
        double radius = s.width / 2, onTarget = radius * p.m.linearScale();
        int pixels = std::max(1, int(std::lround(onTarget)));
        Disc& disc = discOf(stops, pixels);
        double r = radius * pixels / onTarget, cx = s.left + radius, cy = s.top + radius;
        uint8_t alpha = channel(p.alpha * 255);
        if (direct && p.blend == Blend::Add && axisAligned(p.m)) {
            SDL_FPoint corner = p.m.apply(cx, cy);
            addDirectly(disc, int(std::round(corner.x)) - pixels,
                        int(std::round(corner.y)) - pixels, alpha);
            return;
        }
        if (!disc.texture) disc.texture = uploadDisc(disc);
        if (!disc.texture) return;
        texturedQuad(p.m, cx - r, cy - r, 2 * r, 2 * r, {255, 255, 255, alpha});
        submit(disc.texture, sdlBlend(p.blend));
    }

    Disc& discOf(const std::vector<ColourStop>& stops, int radius) {
        std::vector<double> key{double(radius)};
        for (auto& stop : stops)
            key.insert(key.end(), {stop.at, double(stop.colour.r), double(stop.colour.g),
                                   double(stop.colour.b), double(stop.colour.a)});
        auto [it, added] = discs.try_emplace(key);
        if (added) it->second = paintDisc(stops, radius);
        return it->second;
    }

    SDL_Texture* uploadDisc(const Disc& disc) {
        SDL_Texture* t =
            SDL_CreateTexture(target, kPixelFormat, SDL_TEXTUREACCESS_STATIC, disc.side, disc.side);
        if (t) SDL_UpdateTexture(t, nullptr, disc.pixels.data(), disc.side * 4);
        return t;
    }

    // Adds the disc, faded to `alpha`, straight into the software target's pixels, over the
    // part of each row where it adds anything.
    void addDirectly(const Disc& disc, int x, int y, uint8_t alpha) {
        const uint32_t k = alpha + (alpha >> 7); // 0..256
        intoTarget({x, y, disc.side, disc.side},
                   [&](uint32_t* pixels, int left, int right, int row) {
                       auto [first, end] = disc.rows[size_t(row - y)];
                       int from = std::max(left, x + first), to = std::min(right, x + end);
                       const uint32_t* add = &disc.added[size_t(row - y) * size_t(disc.side)];
                       for (int col = from; col < to; ++col)
                           pixels[col] = addScaled(pixels[col], add[col - x], k);
                   });
    }

    // Calls f(pixels, left, right, y) for each row y of `box` (target pixels, as the viewport
    // counts them) that lies inside the clip and the surface; pixels[x] is the target's pixel
    // x of that row, for x in [left, right). What was queued before is drawn first: it lies
    // beneath.
    template <typename F> void intoTarget(const SDL_Rect& box, F&& f) {
        SDL_Rect view, clipped;
        if (!SDL_IntersectRect(&box, &clip, &clipped)) return; // most of a level is off screen
        SDL_RenderFlush(target);
        SDL_RenderGetViewport(target, &view);
        SDL_Rect surface{-view.x, -view.y, direct->w, direct->h};
        if (!SDL_IntersectRect(&clipped, &surface, &clipped)) return;
        if (SDL_MUSTLOCK(direct) && SDL_LockSurface(direct) != 0) return;
        for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
            auto row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(direct->pixels) +
                                                   size_t(y + view.y) * size_t(direct->pitch));
            f(row + view.x, clipped.x, clipped.x + clipped.w, y);
        }
        if (SDL_MUSTLOCK(direct)) SDL_UnlockSurface(direct);
    }

    // Enough sides that the polygon strays from the true circle by under a quarter pixel.
    static int segmentsFor(double screenRadius) {
        // Below this radius the formula breaks down: acos would get a value under -1 for radii
        // smaller than 0.125, and zero would divide.
        if (screenRadius <= 1) return 12;
        // Half the angle a side may span, as its midpoint lies r(1 - cos) inside the circle. A
        // radius of 100 gives about 0.0707, hence 45 sides.
        double step = std::acos(1 - 0.25 / screenRadius);
        return std::clamp(int(std::ceil(M_PI / step)), 12, 128);
    }

    void drawShape(const scene::Shape& s, const Paint& p) {
        switch (s.kind) {
        case scene::Shape::Kind::Rect:
            drawRect(s, p);
            break;
        case scene::Shape::Kind::LinearGradient:
            drawLinear(s, p);
            break;
        case scene::Shape::Kind::RadialGradient:
            drawRadial(s, p);
            break;
        case scene::Shape::Kind::None:
            break;
        }
    }

    TTF_Font* font(int pixels) {
        auto it = fonts.find(pixels);
        if (it != fonts.end()) return it->second;
        SDL_RWops* rw = SDL_RWFromConstMem(fontBytes.data(), int(fontBytes.size()));
        // The 1 hands the stream over to SDL_ttf, which closes it. A failed open is stored as null
        // as well, so that size is not tried again.
        TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
        fonts[pixels] = f;
        return f;
    }

    // Lines are drawn white and coloured by the vertices, so one texture serves every colour.
    const TextTexture* textTexture(TTF_Font* f, int pixels, const std::string& line) {
        // The size is part of the key because the same words at another size need another texture,
        // as in "24:Score".
        std::string key = std::to_string(pixels) + ":" + line;
        auto it = texts.find(key);
        if (it == texts.end()) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), kWhite);
            if (!surface) return nullptr;
            TextTexture t{SDL_CreateTextureFromSurface(target, surface), surface->w, surface->h, 0};
            SDL_FreeSurface(surface);
            if (!t.texture) return nullptr;
            it = texts.emplace(std::move(key), t).first;
        }
        // The returned pointer stays valid as more lines are added, and until trimTextCache() runs
        // after the walk.
        it->second.lastUsed = frame;
        return &it->second;
    }

    static double lineStart(const scene::TextLabel& label, double lineWidth) {
        switch (label.align) {
        case scene::TextLabel::Align::Left:
            return 0;
        case scene::TextLabel::Align::Right:
            return label.width - lineWidth;
        case scene::TextLabel::Align::Centre:
            break;
        }
        return (label.width - lineWidth) / 2;
    }

    void drawText(const scene::TextLabel& label, const Paint& p) {
        double k = p.m.linearScale();
        if (k <= 0 || label.text.empty()) return;
        int pixels = std::clamp(int(std::lround(label.fontSize * k)), 1, 512);
        TTF_Font* f = font(pixels);
        if (!f) return;
        SDL_Color col = colourOf(label.colour, p.alpha, p.offset);
        double lineStep = TTF_FontLineSkip(f) / k;
        auto lines = linesOf(label.text);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const TextTexture* t = textTexture(f, pixels, lines[i]);
            if (!t) continue;
            double w = t->width / k, h = t->height / k;
            texturedQuad(p.m, lineStart(label, w), double(i) * lineStep, w, h, col);
            submit(t->texture, sdlBlend(p.blend));
        }
    }

    // Large opaque fills and pictures near the top of the tree that show in the clip, in
    // drawing order, with the part of the clip each lays its pixels over. Backdrops hang
    // there; the search goes no deeper than the layers' own pictures and passes over the small
    // ones (tiles, sprites: a thousand nodes or so) before working out how they are painted.
    static constexpr int kCoverDepth = 3;
    void findCovers(const scene::Node& node, const Paint& parent, int depth) {
        bool big = large(node);
        if (!node.visible || (depth == kCoverDepth && !big)) return;
        Paint p = childPaint(parent, node);
        if (p.alpha <= 0) return;
        SDL_Rect box;
        if (big && opaqueBox(node, p, box)) covers.push_back({&node, box});
        if (depth < kCoverDepth)
            for (auto& child : node.children()) findCovers(*child, p, depth + 1);
    }

    // At least a sixteenth of the view, in its own units: smaller boxes would take many to
    // hide anything.
    static bool large(const scene::Node& node) {
        constexpr double kArea = kViewWidth * kViewHeight / 16.0;
        if (auto pic = dynamic_cast<const scene::Picture*>(&node))
            return pic->image && double(pic->image->width) * pic->image->height >= kArea;
        auto s = dynamic_cast<const scene::Shape*>(&node);
        return s && s->width * s->height >= kArea;
    }

    // The first of the last covers that together hold the whole clip: whatever is drawn
    // before it cannot show. A sky made of two pictures side by side hides the gradient.
    const scene::Node* hiddenBeneathCovers() {
        constexpr size_t kMost = 8; // a union of a few boxes is cheap to test
        size_t first = covers.size() > kMost ? covers.size() - kMost : 0;
        for (size_t k = covers.size(); k-- > first;)
            if (holdClip(covers.begin() + std::ptrdiff_t(k), covers.end())) return covers[k].node;
        return nullptr;
    }

    // Whether the boxes together hold every pixel of the clip: each cell of the grid their
    // edges make lies in one of them.
    bool holdClip(std::vector<Cover>::const_iterator from,
                  std::vector<Cover>::const_iterator to) const {
        std::vector<int> xs{clip.x, clip.x + clip.w}, ys{clip.y, clip.y + clip.h};
        for (auto c = from; c != to; ++c) {
            xs.insert(xs.end(), {c->box.x, c->box.x + c->box.w});
            ys.insert(ys.end(), {c->box.y, c->box.y + c->box.h});
        }
        for (auto* edges : {&xs, &ys}) {
            std::sort(edges->begin(), edges->end());
            edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
        }
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            for (size_t j = 0; j + 1 < ys.size(); ++j) {
                SDL_Point cell{xs[i], ys[j]};
                if (!std::any_of(from, to,
                                 [&](const Cover& c) { return SDL_PointInRect(&cell, &c.box); }))
                    return false;
            }
        return true;
    }

    // The part of the clip the node, painted so, lays opaque pixels over, if any.
    bool opaqueBox(const scene::Node& node, const Paint& p, SDL_Rect& box) {
        if (p.blend != Blend::Normal || !axisAligned(p.m) || channel(p.alpha * 255) != 255)
            return false;
        if (auto pic = dynamic_cast<const scene::Picture*>(&node))
            return pic->image && pic->image->hasPixels() &&
                   inClip(p.m, 0, 0, pic->image->width, pic->image->height, box) &&
                   texturesOf(pic->image).opaque;
        auto s = dynamic_cast<const scene::Shape*>(&node);
        return s && opaqueFill(*s) && inClip(p.m, s->left, s->top, s->width, s->height, box);
    }

    // The rectangle mapped by `m`, its corners snapped as they are drawn, cut to the clip.
    bool inClip(const Affine& m, double left, double top, double width, double height,
                SDL_Rect& box) const {
        SDL_FPoint a = m.apply(left, top), b = m.apply(left + width, top + height);
        int x0 = int(std::round(std::min(a.x, b.x))), x1 = int(std::round(std::max(a.x, b.x)));
        int y0 = int(std::round(std::min(a.y, b.y))), y1 = int(std::round(std::max(a.y, b.y)));
        SDL_Rect whole{x0, y0, x1 - x0, y1 - y0};
        return SDL_IntersectRect(&whole, &clip, &box);
    }

    static bool opaqueFill(const scene::Shape& s) {
        switch (s.kind) {
        case scene::Shape::Kind::Rect:
            return s.cornerRadius <= 0 && channel(std::clamp(s.fillAlpha, 0.0, 1.0) * 255) == 255;
        case scene::Shape::Kind::LinearGradient:
            return !s.stops.empty() && std::all_of(s.stops.begin(), s.stops.end(), [](auto& stop) {
                return channel(std::clamp(stop.alpha, 0.0, 1.0) * 255) == 255;
            });
        default:
            return false;
        }
    }

    void drawNode(const scene::Node& node, const Paint& p) {
        if (auto pic = dynamic_cast<const scene::Picture*>(&node))
            drawPicture(*pic, p);
        else if (auto shape = dynamic_cast<const scene::Shape*>(&node))
            drawShape(*shape, p);
        else if (auto text = dynamic_cast<const scene::TextLabel*>(&node))
            drawText(*text, p);
    }

    void walk(const scene::Node& node, const Paint& parent) {
        if (!node.visible) return;
        Paint p = childPaint(parent, node);
        if (p.alpha <= 0) return;
        if (hiddenBefore == &node) hiddenBefore = nullptr;
        if (!hiddenBefore) drawNode(node, p);
        for (auto& child : node.children()) walk(*child, p);
    }

    // Score and clock texts change all the time; forget lines not drawn in this frame.
    void trimTextCache() {
        if (texts.size() <= kTextCacheSoftLimit) return;
        for (auto it = texts.begin(); it != texts.end();) {
            // Must run after the walk, when all lines just drawn carry the current frame number;
            // before it, they would all look stale.
            if (it->second.lastUsed == frame) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.texture);
            it = texts.erase(it);
        }
    }
};

// The target is borrowed, not owned, and must outlive this object. Throws std::runtime_error when
// the font, the white texture or SDL_ttf is not available.
SdlRenderer::SdlRenderer(SDL_Renderer* target) : impl_(std::make_unique<Impl>()) {
    const auto& font = pelko_embedded_font();
    if (font.empty()) throw std::runtime_error("the embedded font is missing");
    impl_->target = target;
    impl_->fontBytes = font.front().bytes;
    impl_->white = SDL_CreateTexture(target, kPixelFormat, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!impl_->white)
        throw std::runtime_error(std::string("cannot make textures: ") + SDL_GetError());
    const uint32_t pixel = 0xFFFFFFFF;
    SDL_UpdateTexture(impl_->white, nullptr, &pixel, 4);
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

SdlRenderer::~SdlRenderer() {
    // Fonts have to be closed before SDL_ttf shuts down, so the implementation goes first.
    impl_.reset();
    TTF_Quit();
}

void SdlRenderer::draw(const scene::Node& root, double scale, int width, int height,
                       bool overBlack) {
    Impl& r = *impl_;
    ++r.frame;
    r.gaps = false;
    r.scale = scale;
    r.clip = {0, 0, int(std::lround(width * scale)), int(std::lround(height * scale))};
    Paint top;
    top.m = {scale, 0, 0, scale, 0, 0};
    r.covers.clear();
    r.findCovers(root, top, 0);
    r.hiddenBefore = r.hiddenBeneathCovers();
    if (overBlack && !r.hiddenBefore) {
        SDL_SetRenderDrawBlendMode(r.target, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r.target, 0, 0, 0, 255);
        SDL_RenderFillRect(r.target, &r.clip);
    }
    SDL_RenderSetClipRect(r.target, &r.clip);
    r.walk(root, top);
    SDL_RenderSetClipRect(r.target, nullptr);
    r.trimTextCache();
}

bool SdlRenderer::metGaps() const {
    return impl_->gaps;
}

void SdlRenderer::drawsInto(SDL_Surface* pixels) {
    impl_->direct = pixels && pixels->format->BytesPerPixel == 4 &&
                            (pixels->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                             pixels->format->format == SDL_PIXELFORMAT_RGB888)
                        ? pixels
                        : nullptr;
}

// Frees all picture textures at once; they are made again when next drawn. Text and fonts are
// kept.
void SdlRenderer::forgetPictures() {
    for (auto& [key, t] : impl_->images) t.destroy();
    impl_->images.clear();
}

std::vector<uint8_t> SdlRenderer::renderToRgba(const scene::Node& root, int scale, int width,
                                               int height) {
    SoftwareCanvas canvas(scale, width, height);
    canvas.draw(root);
    return canvas.pixels();
}

SoftwareCanvas::SoftwareCanvas(int scale, int width, int height, bool direct)
    : scale_(std::max(scale, 1)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth(), pixelHeight(), 32, kPixelFormat);
    if (surface_) target_ = SDL_CreateSoftwareRenderer(surface_);
    if (!target_) {
        std::string why = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("cannot make an off-screen picture: " + why);
    }
    try {
        renderer_ = std::make_unique<SdlRenderer>(target_);
        if (direct) renderer_->drawsInto(surface_);
    } catch (...) {
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(surface_);
        throw;
    }
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset(); // its textures belong to the target
    SDL_DestroyRenderer(target_);
    SDL_FreeSurface(surface_);
}

void SoftwareCanvas::draw(const scene::Node& root) {
    renderer_->draw(root, scale_, width_, height_, true);
    SDL_RenderFlush(target_);
}

std::vector<uint8_t> SoftwareCanvas::pixels() const {
    std::vector<uint8_t> out(size_t(pixelWidth()) * size_t(pixelHeight()) * 4);
    auto bytes = static_cast<const uint8_t*>(surface_->pixels);
    uint8_t* to = out.data();
    for (int y = 0; y < pixelHeight(); ++y) {
        // Rows are found by the surface's pitch, which may exceed the pixel width times four. The
        // output has no such padding.
        auto row = reinterpret_cast<const uint32_t*>(bytes + size_t(y) * size_t(surface_->pitch));
        for (int x = 0; x < pixelWidth(); ++x, to += 4) {
            uint32_t p = row[x];
            // Reorders the word into bytes: 0xFF204060 becomes 32, 64, 96, 255.
            to[0] = uint8_t(p >> 16), to[1] = uint8_t(p >> 8), to[2] = uint8_t(p),
            to[3] = uint8_t(p >> 24);
        }
    }
    return out;
}
