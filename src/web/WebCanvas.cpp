/*
 * Flattens the visible scene tree into one array of numbers and hands it to the page in a single
 * call. walk brackets each node between Push and Pop, with the node's own content and its children
 * in between, so transforms nest as the tree does. Each order is a code followed by its values in
 * a fixed sequence, which the page's reader must match.
 */
#include "web/WebCanvas.hpp"

#include <emscripten.h>

#include <algorithm>

namespace {

// The orders, as pelko-canvas.js reads them.
enum Order { Push = 1, Pop, Picture, Rect, Linear, Radial, Text };

// clang-format off
EM_JS(void, canvasDraw, (const double* orders, int count), {
    PelkoCanvas.draw(HEAPF64.subarray(orders >> 3, (orders >> 3) + count));
});
EM_JS(void, canvasKnowImage, (double id, const char* name, int width, int height), {
    PelkoCanvas.knowImage(id, UTF8ToString(name), width, height);
});
// clang-format on

bool sameOwner(const std::weak_ptr<const Image>& w, const ImagePtr& p) {
    // Compares control blocks, not addresses, so it also works once the old image is gone. The
    // weak pointer keeps its control block alive, so a new image cannot share it.
    return !w.owner_before(p) && !p.owner_before(w);
}

} // namespace

void WebCanvas::draw(const scene::Node& root) {
    orders_.clear();
    walk(root);
    canvasDraw(orders_.data(), int(orders_.size()));
}

void WebCanvas::walk(const scene::Node& node) {
    // Returns before Push, so a hidden node drops its whole subtree and needs no Pop.
    if (!node.visible || node.alpha <= 0) return;
    orders_.insert(orders_.end(),
                   {double(Push), node.x, node.y, node.scaleX, node.scaleY, node.rotation,
                    std::min(node.alpha, 1.0), node.blend == scene::Blend::Add ? 1.0 : 0.0,
                    node.offset.red, node.offset.green, node.offset.blue});
    // The node's own content goes before its children, so that they paint over it.
    if (auto p = dynamic_cast<const scene::Picture*>(&node))
        picture(*p);
    else if (auto s = dynamic_cast<const scene::Shape*>(&node))
        shape(*s);
    else if (auto t = dynamic_cast<const scene::TextLabel*>(&node))
        text(*t);
    for (const scene::NodePtr& child : node.children()) walk(*child);
    // Reached even when the content helpers return early, which keeps Push and Pop paired.
    orders_.push_back(Pop);
}

void WebCanvas::picture(const scene::Picture& p) {
    if (!p.image || p.image->width <= 0 || p.image->height <= 0) return;
    orders_.insert(orders_.end(), {double(Picture), imageId(p.image)});
}

void WebCanvas::shape(const scene::Shape& s) {
    using Kind = scene::Shape::Kind;
    switch (s.kind) {
    case Kind::None:
        return;
    case Kind::Rect:
        orders_.insert(orders_.end(), {double(Rect), s.left, s.top, s.width, s.height,
                                       double(s.colour), s.fillAlpha, s.cornerRadius});
        return;
    case Kind::LinearGradient:
    case Kind::RadialGradient:
        // The stop count goes ahead of the stops because their number varies: two stops make 6 + 2
        // * 3 = 12 numbers.
        orders_.insert(orders_.end(), {double(s.kind == Kind::LinearGradient ? Linear : Radial),
                                       s.left, s.top, s.width, s.height, double(s.stops.size())});
        for (const scene::Shape::Stop& stop : s.stops)
            orders_.insert(orders_.end(), {stop.ratio, double(stop.colour), stop.alpha});
        return;
    }
}

void WebCanvas::text(const scene::TextLabel& t) {
    if (t.text.empty()) return;
    // Texts change from frame to frame (the score, the time): their bytes go with the order.
    orders_.insert(orders_.end(),
                   {double(Text), t.width, t.fontSize, double(t.colour), double(t.text.size())});
    // Made unsigned first, or a byte above 127 would go out negative: 0xC3 must arrive as 195, not
    // -61. The length sent above counts these bytes, not characters.
    for (char c : t.text) orders_.push_back(double(static_cast<unsigned char>(c)));
}

// The page learns an image's name and size once; orders name it by number after that.
double WebCanvas::imageId(const ImagePtr& image) {
    // A first sight creates an entry with an empty owner, which matches no live image, so new
    // images and recycled addresses both get a fresh id below. Ids start at 1 and are not reused.
    KnownImage& known = images_[image.get()];
    if (!sameOwner(known.owner, image)) {
        known.owner = image;
        known.id = ++lastImageId_;
        canvasKnowImage(known.id, image->name.c_str(), image->width, image->height);
    }
    return known.id;
}
