// The art set: every catalogue name and theme variant has its own file, tiles are 25×25, and
// the documented size table matches the files.
#include <gtest/gtest.h>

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
