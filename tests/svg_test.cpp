/*
 * Checks the SVG rasteriser on single files and in a batch, the size that svgSize reports, the
 * placeholder picture and the PNG writer. The SvgTest cases write small files into a temporary
 * folder of their own, run them through the function under test and look at the size, the error
 * text or single pixels of the result. The PNG case reads its file back with cairo.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/Png.hpp"
#include "platform/SvgImage.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

class SvgTest : public testing::Test {
  protected:
    fs::path file(const std::string& name, const std::string& text) {
        fs::path path = dir / name;
        std::ofstream(path) << text;
        return path;
    }

    TempDir tmp;
    // Must stay below tmp: members are initialised in the order they are declared, and this one
    // copies the folder's path.
    fs::path dir = tmp.path;
};

// 10×6 view pixels: red on the left, half-transparent blue on the right.
const char* kTwoHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6">
  <rect x="0" y="0" width="5" height="6" fill="#ff0000"/>
  <rect x="5" y="0" width="5" height="6" fill="#0000ff" fill-opacity="0.5"/>
</svg>)";

std::array<uint8_t, 4> pixel(const Image& image, int x, int y) {
    std::vector<uint8_t> rgba = image.pixels.rgba();
    // Here x and y count raster pixels, not view pixels. At scale 3 the 10-wide picture has rows
    // of 30, so (24, 15) starts at byte (15 * 30 + 24) * 4 = 1896.
    const uint8_t* p = &rgba[size_t((y * image.rasterWidth() + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(SvgTest, RasterisesAtTheScaleKeepingTheViewSize) {
    fs::path svg = file("halves.svg", kTwoHalves);
    for (int scale : {1, 3}) {
        std::string error;
        ImagePtr image = rasteriseSvg(svg, scale, &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 10);
        EXPECT_EQ(image->height, 6);
        EXPECT_EQ(image->scale, scale);
        ASSERT_EQ(image->pixels.rgba().size(), size_t(10 * scale * 6 * scale * 4));
        auto red = pixel(*image, 1, 1);
        EXPECT_EQ((std::vector<int>{red[0], red[1], red[2], red[3]}),
                  (std::vector<int>{255, 0, 0, 255}));
        // Straight alpha: the colour stays full blue and only the alpha halves.
        auto blue = pixel(*image, 8 * scale, 5 * scale);
        EXPECT_EQ(blue[0], 0);
        EXPECT_EQ(blue[2], 255);
        // Half of 255 is 127.5, so the check takes rounding either way.
        EXPECT_NEAR(blue[3], 128, 1);
    }
    EXPECT_EQ(svgSize(svg), (std::pair{10, 6}));
}

TEST_F(SvgTest, SizeComesFromTheRootElementInAnyUnit) {
    struct Case {
        const char* attributes;
        std::pair<int, int> size;
    };
    // In the first case stroke-width comes before width, so a plain search for "width=" would find
    // 3. In the second, 12.6 rounds up to 13 and 7.4 down to 7. In the third, an inch is 96 pixels
    // and half an inch 48.
    for (Case c : {Case{R"(stroke-width="3" width="25" height="30")", {25, 30}},
                   Case{R"(width='12.6px' height="7.4")", {13, 7}},
                   Case{R"(width="1in" height="0.5in")", {96, 48}}}) {
        // The inner rectangle has a size of its own, so taking the size from the wrong element
        // would show up as 99.
        std::string text = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " +
                           std::string(c.attributes) + "><rect width=\"99\" height=\"99\"/></svg>";
        fs::path svg = file("size.svg", text);
        EXPECT_EQ(svgSize(svg), c.size) << c.attributes;
        ImagePtr image = rasteriseSvg(svg, 1, nullptr);
        ASSERT_TRUE(image) << c.attributes;
        EXPECT_EQ(std::pair(image->width, image->height), c.size) << c.attributes;
    }
}

TEST_F(SvgTest, BatchKeepsTheOrderAndReportsProgress) {
    std::vector<fs::path> files;
    // Number 7 is never written, so one failure in the middle must neither stop the batch nor
    // shift the results after it.
    for (int i = 0; i < 20; ++i)
        files.push_back(
            i == 7 ? dir / "absent.svg"
                   : file(std::string("f").append(std::to_string(i)).append(".svg"), kTwoHalves));
    std::vector<size_t> told;
    auto results = rasteriseSvgs(files, 2, [&](size_t done) { told.push_back(done); });
    ASSERT_EQ(results.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(results[i].image == nullptr, i == 7) << i;
        if (results[i].image) {
            // The image is named after its file without the extension, which ties result i to
            // input i.
            EXPECT_EQ(results[i].image->name, std::string("f").append(std::to_string(i)));
        }
    }
    EXPECT_NE(results[7].error.find("absent.svg"), std::string::npos);
    ASSERT_FALSE(told.empty());
    // Counts may repeat or skip but not fall, and the last one includes the file that failed: 20,
    // not 19.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), files.size());
    EXPECT_TRUE(rasteriseSvgs({}, 1).empty());
}

TEST_F(SvgTest, BadFilesGiveAnErrorThatNamesTheFile) {
    struct Case {
        const char* name;
        const char* text; // nullptr: the file does not exist
    };
    for (Case c : {Case{"missing.svg", nullptr}, Case{"broken.svg", "<svg width='3' height="},
                   Case{"sizeless.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"},
                   Case{"zero.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='0' "
                                    "height='4'/>"}}) {
        fs::path path = c.text ? file(c.name, c.text) : dir / c.name;
        std::string error;
        EXPECT_EQ(rasteriseSvg(path, 1, &error), nullptr) << c.name;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        // The path alone would pass the check above; at least eleven more characters are wanted,
        // so that a reason comes with it.
        EXPECT_GT(error.size(), path.string().size() + 10) << "no reason given: " << error;
        EXPECT_EQ(svgSize(path), std::nullopt) << c.name;
    }
    EXPECT_EQ(rasteriseSvg(dir / "missing.svg", 1, nullptr), nullptr); // no error wanted
}

TEST(Placeholder, IsACheckerInsideABorder) {
    ImagePtr image = placeholderImage("enemy_missing", 25, 20, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name, "enemy_missing");
    EXPECT_EQ(image->width, 25);
    EXPECT_EQ(image->height, 20);
    // A view of 25 by 20 at scale 2 has a raster of 50 by 40, which is why (49, 39) below is the
    // far corner.
    ASSERT_EQ(image->pixels.rgba().size(), size_t(50 * 40 * 4));
    auto rgb = [&](int x, int y) {
        auto p = pixel(*image, x, y);
        EXPECT_EQ(p[3], 255);
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(rgb(0, 0), 0xFFFFFFu);
    EXPECT_EQ(rgb(49, 39), 0xFFFFFFu);
    // The three points lie 10 raster pixels apart: one step along changes the colour, and a step
    // down from there changes it back.
    EXPECT_EQ(rgb(4, 4), 0xFF00FFu);   // first square
    EXPECT_EQ(rgb(14, 4), 0x000000u);  // the next one along
    EXPECT_EQ(rgb(14, 14), 0xFF00FFu); // and diagonally
}

TEST_F(SvgTest, PngHoldsThePixelsWritten) {
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 0};
    fs::path png = dir / "out.png";
    ASSERT_TRUE(writePng(png, 2, 2, rgba));
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 2);
    auto data = cairo_image_surface_get_data(s);
    auto word = [&](int x, int y) {
        // Cairo's rows are a stride apart, counted in bytes, which need not equal four times the
        // width. Each word holds alpha in its top byte, so opaque red reads FFFF0000.
        return reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x];
    };
    EXPECT_EQ(word(0, 0), 0xFFFF0000u);
    EXPECT_EQ(word(1, 0), 0xFF00FF00u);
    EXPECT_EQ(word(0, 1), 0xFF0000FFu);
    // Cairo multiplies colour by alpha, so the 10, 20, 30 of the transparent pixel cannot be read
    // back and only its alpha is compared.
    EXPECT_EQ(word(1, 1) >> 24, 0u);
    cairo_surface_destroy(s);

    // Six pixels need 24 bytes and there are 16.
    EXPECT_FALSE(writePng(png, 3, 2, rgba)); // too few pixels for the size
    EXPECT_FALSE(writePng(dir / "no" / "such" / "folder.png", 2, 2, rgba));
}

} // namespace
