#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.hpp"

// The display list: plain data that the game builds and the renderer draws. A node is drawn
// at (x, y) in its parent's space, scaled, then rotated clockwise (degrees) about its origin.
namespace scene {

class Node;
using NodePtr = std::shared_ptr<Node>;

enum class Blend { Normal, Add };

// Per-channel colour offsets added to every drawn pixel (0..255 scale, may be negative).
struct ColorOffset {
    double red = 0, green = 0, blue = 0;
    bool isZero() const { return red == 0 && green == 0 && blue == 0; }
};

// A node's children, bottom first. Room is kept below the bottom one, so that adding beneath
// all of them (as far scenery does, one piece after another) costs as little as adding on top.
class ChildList {
  public:
    size_t size() const { return slots_.size() - first_; }
    bool empty() const { return size() == 0; }
    const NodePtr* begin() const { return slots_.data() + first_; }
    const NodePtr* end() const { return slots_.data() + slots_.size(); }
    const NodePtr& operator[](size_t i) const { return slots_[first_ + i]; }
    const NodePtr& front() const { return (*this)[0]; }
    const NodePtr& back() const { return slots_.back(); }

    void insert(size_t index, NodePtr child);
    void erase(size_t index);
    void clear();

  private:
    std::vector<NodePtr> slots_; // empty before first_
    size_t first_ = 0;
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    virtual ~Node();

    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    double alpha = 1; // above 1 draws opaque, at or below 0 draws nothing
    bool visible = true;
    ColorOffset offset;
    Blend blend = Blend::Normal;

    void addChild(const NodePtr& child);
    // Inserts beneath the child now at `index` (0 is the bottom).
    void addChildAt(const NodePtr& child, size_t index);
    void removeChild(const NodePtr& child);
    void removeFromParent();
    void removeAllChildren();
    bool contains(const NodePtr& child) const;
    size_t indexOf(const NodePtr& child) const; // numChildren() when absent
    size_t numChildren() const { return children_.size(); }
    const ChildList& children() const { return children_; }
    Node* parent() const { return parent_; }

  private:
    ChildList children_;
    Node* parent_ = nullptr;
};

// Shows one image with its top-left corner at the node's origin.
class Picture : public Node {
  public:
    explicit Picture(ImagePtr image = nullptr) : image(std::move(image)) {}
    ImagePtr image;
    int width() const { return image ? image->width : 0; }
    int height() const { return image ? image->height : 0; }
};

// A filled rectangle (solid or linear gradient) or a disc with a radial gradient.
class Shape : public Node {
  public:
    enum class Kind { None, Rect, LinearGradient, RadialGradient };
    struct Stop {
        double ratio;    // 0..255 along the gradient
        uint32_t colour; // 0xRRGGBB
        double alpha;    // 0..1
    };

    Kind kind = Kind::None;
    double left = 0, top = 0, width = 0, height = 0; // rectangle, or the disc's bounding box
    uint32_t colour = 0;                             // Rect: 0xRRGGBB
    double fillAlpha = 1;                            // Rect: 0..1
    double cornerRadius = 0;                         // Rect: rounded corners
    // LinearGradient runs from the top to the bottom of the rectangle; RadialGradient from
    // the centre of the disc to its rim. Colours beyond the end stops are extended.
    std::vector<Stop> stops;

    void clear() { kind = Kind::None, stops.clear(); }
    void fillRect(double l, double t, double w, double h, uint32_t rgb, double a = 1,
                  double radius = 0);
    void fillLinearGradient(double l, double t, double w, double h, std::vector<Stop> s);
    void fillRadialGradient(double cx, double cy, double radius, std::vector<Stop> s);
};

// Lines of text (split at '\n'), each centred within `width` from the node's origin, or set
// against its left or right end.
class TextLabel : public Node {
  public:
    enum class Align { Centre, Left, Right };
    std::string text;
    double width = 0;
    Align align = Align::Centre;
    double fontSize = 12;
    uint32_t colour = 0xFFFFFF;
};

template <class T, class... Args> std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace scene
