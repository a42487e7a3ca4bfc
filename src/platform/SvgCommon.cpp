#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <string_view>

#include "platform/DecimalText.hpp"
#include "platform/SvgImage.hpp"

// What needs no rasteriser: sizes read off the file and pictures made in memory.

namespace {

// The value of attribute `name` in the tag text, if it is there.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        size_t eq = at + name.size();
        if (!std::isspace(static_cast<unsigned char>(tag[at - 1])) || eq + 1 >= tag.size() ||
            tag[eq] != '=' || (tag[eq + 1] != '"' && tag[eq + 1] != '\''))
            continue;
        size_t end = tag.find(tag[eq + 1], eq + 2);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(eq + 2, end - eq - 2);
    }
    return std::nullopt;
}

// A length in plain pixels ("25" or "25px"); anything else is left to librsvg.
std::optional<int> pixels(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    double v = 0;
    auto [end, ec] = readDouble(text->data(), text->data() + text->size(), v);
    std::string_view unit(end, size_t(text->data() + text->size() - end));
    if (ec != std::errc() || (!unit.empty() && unit != "px") || !(v > 0)) return std::nullopt;
    int rounded = int(std::lround(v));
    if (rounded <= 0) return std::nullopt;
    return rounded;
}

} // namespace

// Reading the size off the root element is far quicker than a full parse, which matters when
// hundreds of sizes are wanted and no pixels.

std::optional<std::pair<int, int>> plainSvgSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    size_t open = head.find("<svg");
    if (open == std::string::npos || head.find("<!--") < open) return std::nullopt;
    size_t close = head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    std::string_view tag(head.data() + open, close - open);
    auto w = pixels(attribute(tag, "width")), h = pixels(attribute(tag, "height"));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

std::shared_ptr<Image> blankImage(const std::string& name, int width, int height, int scale) {
    auto image = std::make_shared<Image>();
    image->name = name;
    image->width = width;
    image->height = height;
    image->scale = scale;
    return image;
}

ImagePtr placeholderImage(const std::string& name, int width, int height, int scale) {
    constexpr int kCell = 5; // view pixels per checker square
    auto image = blankImage(name, std::max(width, 1), std::max(height, 1), std::max(scale, 1));
    int rw = image->rasterWidth(), rh = image->rasterHeight(), s = image->scale;
    image->pixels = PixelRuns(rw, rh, [&](int y, uint8_t* out) {
        for (int x = 0; x < rw; ++x, out += 4) {
            bool border = x < s || y < s || x >= rw - s || y >= rh - s;
            bool magenta = ((x / s / kCell) + (y / s / kCell)) % 2 == 0;
            uint8_t r = border || magenta ? 255 : 0, g = border ? 255 : 0;
            out[0] = r, out[1] = g, out[2] = r, out[3] = 255;
        }
    });
    return image;
}
