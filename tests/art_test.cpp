// The art set: every catalogue name and theme variant has its own file, tiles are 25×25, and
// the documented size table matches the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "objects/assets/GFX.hpp"
#include "platform/SvgImage.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kArt = PELKO_ASSET_DIR "/art";

std::vector<std::string> everyFile() {
    std::vector<std::string> files;
    for (const std::string& name : GFX::names()) {
        files.push_back(GFX::defaultFile(name));
        for (uint32_t theme = 1; theme <= 3; ++theme)
            if (auto f = GFX::themeFile(theme, name); !f.empty()) files.push_back(f);
    }
    return files;
}

TEST(Art, EveryNameAndVariantHasAFile) {
    for (const std::string& file : everyFile())
        EXPECT_TRUE(fs::exists(kArt / (file + ".svg"))) << file;
    for (const char* screen :
         {"loading_logo", "publisher_logo", "Logo", "Start", "Keys", "Text1", "Text2", "More"})
        EXPECT_TRUE(fs::exists(kArt / "screens" / (std::string(screen) + ".svg"))) << screen;
}

TEST(Art, TilesAreTwentyFiveSquare) {
    for (const std::string& file : everyFile()) {
        if (file.find("Wall_") == std::string::npos) continue;
        auto size = svgSize(kArt / (file + ".svg"));
        ASSERT_TRUE(size) << file;
        EXPECT_EQ(*size, std::make_pair(25, 25)) << file;
    }
}

// Rows of the size table: | name | file | width | height | why |
TEST(Art, TheSizeTableMatchesTheFiles) {
    std::ifstream doc(PELKO_ASSET_DIR "/../docs/art.md");
    ASSERT_TRUE(doc) << "docs/art.md";
    std::regex row(R"(^\|\s*([^|]+?)\s*\|\s*([^|]+?\.svg)\s*\|\s*(\d+)\s*\|\s*(\d+)\s*\|)");
    int rows = 0;
    for (std::string line; std::getline(doc, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        ++rows;
        auto size = svgSize(kArt / m[2].str());
        ASSERT_TRUE(size) << m[2];
        EXPECT_EQ(size->first, std::stoi(m[3])) << m[2];
        EXPECT_EQ(size->second, std::stoi(m[4])) << m[2];
    }
    EXPECT_GE(rows, int(GFX::names().size()));
}

} // namespace

// Alpha of the picture's pixel (x, y), drawn one raster pixel per view pixel.
class Coverage {
  public:
    explicit Coverage(const std::string& file)
        : image_(rasteriseSvg(kArt / (file + ".svg"), 1, nullptr)),
          rgba_(image_ ? image_->pixels.rgba() : std::vector<uint8_t>{}) {}
    bool drawn() const { return image_ != nullptr; }
    int width() const { return image_->width; }
    int height() const { return image_->height; }
    int alpha(int x, int y) const {
        return rgba_[(size_t(y) * size_t(width()) + size_t(x)) * 4 + 3];
    }
    // The first and last rows holding a pixel at least half covered.
    std::pair<int, int> inkedRows() const {
        int first = height(), last = -1;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (alpha(x, y) >= 128) first = std::min(first, y), last = std::max(last, y);
        return {first, last};
    }
    int maxAlphaOnEdge(bool column, int at) const {
        int most = 0;
        for (int k = 0; k < (column ? height() : width()); ++k)
            most = std::max(most, column ? alpha(at, k) : alpha(k, at));
        return most;
    }

  private:
    ImagePtr image_;
    std::vector<uint8_t> rgba_;
};

// Pictures that end inside their canvas: a drawing that runs into an edge shows a hard cut.
TEST(Art, SceneryAndTheLivesHeadEndInsideTheirPictures) {
    struct Case {
        const char* file;
        bool column; // a column of pixels, or a row
        bool far;    // the last one, or the first
    } cases[] = {
        {"back_clouds_6", true, false}, {"back_clouds_6", true, true},
        {"back_clouds_8", true, false}, {"back_clouds_8", true, true},
        {"font_head", false, true},
    };
    for (const Case& c : cases) {
        Coverage pic(c.file);
        ASSERT_TRUE(pic.drawn()) << c.file;
        int at = c.far ? (c.column ? pic.width() : pic.height()) - 1 : 0;
        EXPECT_LT(pic.maxAlphaOnEdge(c.column, at), 64)
            << c.file << (c.column ? " column " : " row ") << at;
    }
}

// The game-over entries are 20 px apart, at 230 and 250: their letters must not touch.
TEST(Art, TheGameOverEntriesLeaveAGapBetweenThem) {
    Coverage upper("continue"), lower("quit");
    ASSERT_TRUE(upper.drawn() && lower.drawn());
    EXPECT_GE((250 + lower.inkedRows().first) - (230 + upper.inkedRows().second), 3);
}
