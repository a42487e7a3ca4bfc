// The cache of rasterised art: entries that cannot be trusted are made again, and the pictures
// and screens are the same with and without it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>

#include "objects/assets/ArtLibrary.hpp"
#include "platform/DiskCache.hpp"
#include "platform/ImageBytes.hpp"
#include "platform/SvgImage.hpp"
#include "support/DeadProcess.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

// Returns every byte as it stands, line ends included. A file that cannot be opened gives an empty
// string, which is how a missing screenshot is noticed further down.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file and makes its folders when needed. The stream is a temporary that closes
// at the end of the statement, so the bytes can be read back as soon as this returns.
void writeAll(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

const std::vector<uint8_t> kData = {1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(DiskCache, GivesBackWhatWasWrittenUnderTheSameNameAndKey) {
    TempDir tmp;
    DiskCache cache(tmp.path);
    ASSERT_TRUE(cache.write("art/2x/theme2/Wall_0", 42, kData));
    EXPECT_EQ(cache.read("art/2x/theme2/Wall_0", 42), kData);
    // The name alone decides the file, and the key is stored inside it. Writing the same name with
    // another key therefore replaces the entry and does not add a second one.
    ASSERT_TRUE(cache.write("art/2x/theme2/Wall_0", 43, {7})); // replaced whole
    EXPECT_EQ(cache.read("art/2x/theme2/Wall_0", 43), std::vector<uint8_t>{7});
    size_t files = 0;
    for ([[maybe_unused]] auto& f : fs::recursive_directory_iterator(tmp.path))
        files += f.is_regular_file();
    EXPECT_EQ(files, 1u); // no temporary file is left behind
}

TEST(DiskCache, AnEntryThatCannotBeTrustedReadsAsAbsent) {
    // Each case spoils a sound entry and then reads it. All but one ask with the key it was
    // written under, 42; the stale case leaves the file alone and asks with 41.
    struct Case {
        const char* what;
        std::function<void(const fs::path& entry)> spoil;
        uint64_t key = 42;
    } cases[] = {
        {"missing", [](const fs::path& e) { fs::remove(e); }},
        {"stale: made from something else", [](const fs::path&) {}, 41},
        {"truncated in the data",
         [](const fs::path& e) { fs::resize_file(e, fs::file_size(e) - 1); }},
        {"truncated in the header", [](const fs::path& e) { fs::resize_file(e, 10); }},
        {"empty", [](const fs::path& e) { fs::resize_file(e, 0); }},
        {"longer than it says", [](const fs::path& e) { writeAll(e, readAll(e) + "x"); }},
        {"corrupt data",
         [](const fs::path& e) {
             std::string b = readAll(e);
             // Flips a single bit near the end, so the length, the key and the rest of the header
             // still fit and only a check of the data itself can notice.
             b[b.size() - 3] ^= 0x10;
             writeAll(e, b);
         }},
        {"corrupt header",
         [](const fs::path& e) {
             std::string b = readAll(e);
             b[1] = 'X';
             writeAll(e, b);
         }},
        {"a folder in its place",
         [](const fs::path& e) {
             // A folder can exist under the entry's name and yet not be read as a file. That too
             // must come out as absent, not as an exception.
             fs::remove(e);
             fs::create_directories(e);
         }},
    };
    for (const Case& c : cases) {
        TempDir tmp;
        DiskCache cache(tmp.path);
        ASSERT_TRUE(cache.write("entry", 42, kData));
        c.spoil(tmp.path / "entry");
        EXPECT_EQ(cache.read("entry", c.key), std::nullopt) << c.what;
    }
}

// In every folder of the cache: a writer's temporary file is removed once the writer is gone or
// has been silent for a minute, and never an entry or a file of a live writer.
TEST(DiskCache, StaleTemporaryFilesAreRemovedAndLiveOnesKept) {
    TempDir tmp;
    DiskCache cache(tmp.path);
    ASSERT_TRUE(cache.write("art/2x/Wall_0", 42, kData));
    const fs::path folder = tmp / "art" / "2x";
    // The names follow the cache's own pattern: a dot, the entry's name, the writer's process id
    // and a number. This file is brand new, so it can only be removed because its writer has
    // ended.
    const fs::path dead = folder / (".Wall_0." + std::to_string(endedProcessId()) + ".0");
    const fs::path live = folder / (".Wall_0." + std::to_string(::getpid()) + ".7");
    const fs::path idle = folder / ".Wall_0.1.3"; // a running process, silent for too long
    // The last number is missing. Although this file is made an hour old below, it must stay,
    // because the age rule is only for names that the cache itself makes.
    const fs::path hidden = folder / ".Wall_0.1"; // not a name the cache makes
    for (const fs::path& file : {dead, live, idle, hidden}) writeAll(file, "half");
    // One second past the minute that a silent writer is given. Process 1 is still running, so it
    // is the age alone that condemns this file.
    ageFile(idle, std::chrono::seconds(61));
    ageFile(hidden, std::chrono::seconds(3600));
    cache.removeStaleTemporaries();
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_FALSE(fs::exists(idle));
    EXPECT_TRUE(fs::exists(hidden));
    EXPECT_EQ(cache.read("art/2x/Wall_0", 42), kData);
}

TEST(DiskCache, WithoutAFolderNothingIsReadOrWritten) {
    DiskCache none;
    EXPECT_FALSE(none.enabled());
    EXPECT_FALSE(none.write("entry", 1, kData));
    EXPECT_EQ(none.read("entry", 1), std::nullopt);

    TempDir tmp;
    writeAll(tmp.path / "file", "not a folder");
    // The path leads through a plain file, so the folder cannot be created. Writing must then
    // report false and reading give nothing, without an exception.
    DiskCache blocked(tmp.path / "file" / "pelko"); // cannot be made: only costs time
    EXPECT_FALSE(blocked.write("entry", 1, kData));
    EXPECT_EQ(blocked.read("entry", 1), std::nullopt);
}

TEST(DiskCache, LivesUnderTheUsersCacheFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    } cases[] = {
        {"/x/cache", "/home/p", "/x/cache/pelko"},
        {nullptr, "/home/p", "/home/p/.cache/pelko"},
        {"relative/is/ignored", "/home/p", "/home/p/.cache/pelko"},
        {nullptr, nullptr, ""},
    };
    // The environment belongs to the whole process, so both variables are put back at the end. A
    // variable that was set but empty is remembered like one that was not set, and comes back
    // unset.
    std::string oldXdg = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    auto set = [](const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    };
    for (const Case& c : cases) {
        set("XDG_CACHE_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(DiskCache::defaultDir(), c.expected) << (c.xdg ? c.xdg : "(no XDG)");
    }
    set("XDG_CACHE_HOME", oldXdg.empty() ? nullptr : oldXdg.c_str());
    set("HOME", oldHome.empty() ? nullptr : oldHome.c_str());
}

// 3×2 view pixels at scale 2: a red left column, the rest half-transparent green.
ImagePtr smallImage() {
    // Width and height count view pixels and the pixel rows count real ones: 3 x 2 at scale 2
    // makes 6 x 4. The red column, one view pixel wide, therefore takes the first two pixels of
    // each row.
    auto image = std::make_shared<Image>();
    image->width = 3, image->height = 2, image->scale = 2;
    image->pixels = PixelRuns(6, 4, [](int, uint8_t* row) {
        for (int x = 0; x < 6; ++x) {
            uint8_t px[4] = {uint8_t(x < 2 ? 255 : 0), uint8_t(x < 2 ? 0 : 255), 0,
                             uint8_t(x < 2 ? 255 : 128)};
            std::copy_n(px, 4, row + x * 4);
        }
    });
    return image;
}

TEST(ImageBytes, RoundTripKeepsEveryPixel) {
    ImagePtr image = smallImage();
    // The bytes do not carry the name; the reader gets it as an argument, which is why the picture
    // comes back under the new name.
    ImagePtr back = imageFromBytes(imageBytes(*image), "back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "back");
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->scale, 2);
    EXPECT_TRUE(back->hasPixels());
    EXPECT_EQ(back->pixels.rgba(), image->pixels.rgba());
}

TEST(ImageBytes, BytesThatDoNotMakeAWholePictureAreRefused) {
    const std::vector<uint8_t> good = imageBytes(*smallImage());
    // The layout: width, height, scale (4 bytes each), then the row starts (count, values),
    // the colours and the run lengths.
    const size_t rowStarts = 12, firstStart = rowStarts + 4;
    // The run lengths come last and take two bytes each, so b.size() - 2 is the low byte of the
    // last one. That run is the 4 green pixels of the bottom row; one more would make the row 2 +
    // 5 = 7 pixels in a width of 6.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"cut short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"bytes left over", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"no bytes", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"zero width", [](std::vector<uint8_t>& b) { b[0] = 0; }},
        {"zero scale", [](std::vector<uint8_t>& b) { b[8] = 0; }},
        {"height that does not match the rows", [](std::vector<uint8_t>& b) { b[4] = 3; }},
        {"a row start out of order", [&](std::vector<uint8_t>& b) { b[firstStart + 4] = 200; }},
        {"a run length of zero", [](std::vector<uint8_t>& b) { b[b.size() - 2] = 0; }},
        {"runs that overfill a row", [](std::vector<uint8_t>& b) { b[b.size() - 2] += 1; }},
        {"a count larger than the bytes",
         [&](std::vector<uint8_t>& b) { b[rowStarts + 3] = 0x7f; }},
    };
    // The untouched bytes must be accepted first, or the refusals below would prove nothing about
    // the changes made.
    ASSERT_TRUE(imageFromBytes(good, ""));
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        EXPECT_EQ(imageFromBytes(bytes, ""), nullptr) << c.what;
    }
}

// Two tiny art files in a folder of their own, and a cache beside them.
class ArtCacheTest : public testing::Test {
  protected:
    static constexpr int kScale = 2;
    const char* kRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3">
  <rect width="4" height="3" fill="#ff0000"/></svg>)";
    const char* kBlue = R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2">
  <circle cx="1" cy="1" r="1" fill="#0000ff"/></svg>)";

    void SetUp() override {
        writeAll(art() / "red.svg", kRed);
        writeAll(art() / "theme2" / "blue.svg", kBlue);
    }
    fs::path art() const { return tmp.path / "art"; }
    // Spells out the path at which the library stores a picture: the art folder, the scale and the
    // key. The tests that write through the cache directly use the same name, as in art/2x/red.
    fs::path entry(const std::string& key) const {
        return tmp.path / "cache" / "art" / (std::to_string(kScale) + "x") / key;
    }
    // Building a library does the work: it takes each picture from the cache or rasterises and
    // stores it. A test therefore calls this once to fill the cache and again to read from it.
    ArtLibrary library() const {
        return ArtLibrary(art(), kScale, ArtLibrary::Mode::Raster, {}, cache);
    }
    // The key in an entry's header, after the magic and the format number.
    uint64_t storedKey(const std::string& key) const {
        std::string stored = readAll(entry(key));
        uint64_t k = 0;
        // The key takes bytes 8 to 15, so a shorter file has none. A missing or cut entry gives 0
        // instead of reading past the end.
        if (stored.size() >= 16) std::memcpy(&k, stored.data() + 8, sizeof k);
        return k;
    }
    // A picture that is not found gives an empty vector. Two missing pictures would thus compare
    // as equal, so a comparison of two libraries also needs a check that the pixels are not empty.
    static std::vector<uint8_t> pixelsOf(const ArtLibrary& lib, const std::string& key) {
        ImagePtr image = lib.find(key);
        return image ? image->pixels.rgba() : std::vector<uint8_t>{};
    }

    // Must be declared before the cache, whose initialiser uses this path. Members are destroyed
    // in reverse order, so the folder also outlasts the cache.
    TempDir tmp;
    DiskCache cache{tmp.path / "cache"};
};

TEST_F(ArtCacheTest, ARasterisedPictureIsStoredAndTakenBackIdentical) {
    ArtLibrary cold = library();
    EXPECT_TRUE(fs::exists(entry("red")));
    EXPECT_TRUE(fs::exists(entry("theme2/blue")));
    ArtLibrary warm = library();
    for (const std::string key : {"red", "theme2/blue"}) {
        ImagePtr a = cold.find(key), b = warm.find(key);
        ASSERT_TRUE(a && b) << key;
        EXPECT_EQ(b->name, key);
        EXPECT_EQ(b->width, a->width);
        EXPECT_EQ(b->height, a->height);
        EXPECT_EQ(b->scale, kScale);
        EXPECT_FALSE(pixelsOf(warm, key).empty());
        EXPECT_EQ(pixelsOf(warm, key), pixelsOf(cold, key)) << key;
    }
}

TEST_F(ArtCacheTest, TheCacheIsReadNotRasterisedAgain) {
    ArtLibrary real = library();
    // A picture of the right size but other pixels, under the right name and key: only a
    // library that reads the cache can show it.
    auto forged = std::make_shared<Image>(*real.find("red"));
    forged->pixels = PixelRuns(8, 6, [](int, uint8_t* row) { std::fill_n(row, 8 * 4, 7); });
    ASSERT_TRUE(cache.write("art/2x/red", storedKey("red"), imageBytes(*forged)));
    EXPECT_EQ(pixelsOf(library(), "red"), forged->pixels.rgba());
}

TEST_F(ArtCacheTest, AnUntrustworthyEntryIsRasterisedAgainAndReplaced) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"missing", [&] { fs::remove(entry("red")); }},
        {"stale: the picture file changed",
         [&] {
             std::string green = kRed;
             // Both colours have seven characters, so the file keeps its length and only its
             // contents tell that the entry is stale.
             green.replace(green.find("#ff0000"), 7, "#00ff00");
             writeAll(art() / "red.svg", green);
         }},
        {"truncated", [&] { fs::resize_file(entry("red"), fs::file_size(entry("red")) / 2); }},
        {"corrupt",
         [&] {
             std::string b = readAll(entry("red"));
             b[b.size() - 5] ^= 0x55;
             writeAll(entry("red"), b);
         }},
        {"not a picture",
         [&] {
             // Written through the cache with the right key, this entry reads back as sound. Only
             // turning its three bytes into a picture fails, so the library must fall back at that
             // later step too.
             cache.write("art/2x/red", storedKey("red"), {1, 2, 3});
         }},
    };
    for (const Case& c : cases) {
        library(); // a sound entry to spoil
        c.spoil();
        // Drawn straight from the art file as it stands after the spoiling and without the cache.
        // In the stale case the expected picture is therefore the green one.
        const std::vector<uint8_t> truth =
            rasteriseSvg(art() / "red.svg", kScale, nullptr)->pixels.rgba();
        ArtLibrary again = library();
        EXPECT_EQ(pixelsOf(again, "red"), truth) << c.what;
        // A bad entry costs only the time to draw the picture again and must not be reported as an
        // error.
        EXPECT_TRUE(again.errors().empty()) << c.what;
        // The key is read from the file again, because in the stale case the new entry carries
        // another one. The checks that follow show that the entry itself was repaired, not just
        // the picture in memory.
        auto stored = cache.read("art/2x/red", storedKey("red"));
        ASSERT_TRUE(stored) << c.what << ": no sound entry in its place";
        ImagePtr replaced = imageFromBytes(*stored, "");
        ASSERT_TRUE(replaced) << c.what;
        EXPECT_EQ(replaced->pixels.rgba(), truth) << c.what;
        // Puts back the red file that the stale case changed, so that the next round starts from
        // the same art.
        writeAll(art() / "red.svg", kRed);
    }
}

TEST_F(ArtCacheTest, EntriesAreKeptApartByScale) {
    library();
    ArtLibrary one(art(), 1, ArtLibrary::Mode::Raster, {}, cache);
    ASSERT_TRUE(one.find("red"));
    EXPECT_EQ(one.find("red")->scale, 1);
    EXPECT_EQ(one.find("red")->pixels.width(), 4);
    // The file is 4 wide, so scale 1 gives 4 pixels and scale 2 gives 8. Asking for scale 2 again
    // after the other library was built shows that it did not overwrite these entries.
    EXPECT_EQ(library().find("red")->pixels.width(), 8);
}

TEST_F(ArtCacheTest, OnePictureComesThroughTheSameCache) {
    library();
    std::string error;
    ImagePtr logo = ArtLibrary::picture(art(), "theme2/blue", kScale, cache, &error);
    ASSERT_TRUE(logo) << error;
    EXPECT_EQ(logo->name, "theme2/blue");
    EXPECT_EQ(logo->pixels.rgba(), pixelsOf(library(), "theme2/blue"));
    // A picture without a file gives null, and the message names the file that was looked for.
    EXPECT_EQ(ArtLibrary::picture(art(), "nothing", kScale, cache, &error), nullptr);
    EXPECT_NE(error.find("nothing.svg"), std::string::npos) << error;
}

// Every shipped picture, rasterised and taken back from the cache, has the same pixels.
TEST(ShippedArtCache, EveryPictureIsTheSameFromTheCache) {
    TempDir tmp;
    DiskCache cache(tmp.path);
    const fs::path dir = PELKO_ASSET_DIR "/art";
    ArtLibrary drawn(dir, 1, ArtLibrary::Mode::Raster, {}, cache);
    // Has to be built after `drawn`, which fills the empty cache; in the other order this one
    // would do the rasterising.
    ArtLibrary cached(dir, 1, ArtLibrary::Mode::Raster, {}, cache);
    ASSERT_EQ(cached.keys(), drawn.keys());
    // Guards the loop below, which would pass without checking anything if the folder were empty
    // or not found.
    ASSERT_GT(drawn.keys().size(), 300u);
    for (const std::string& key : drawn.keys()) {
        ASSERT_TRUE(cached.find(key)->hasPixels()) << key;
        EXPECT_EQ(cached.find(key)->pixels.rgba(), drawn.find(key)->pixels.rgba()) << key;
    }
}

// The program itself: each screen's screenshot is the same byte for byte on a first run, with
// an empty cache, and on a run from the cache that it filled.
std::string screenshot(const std::string& args, const fs::path& cache, const fs::path& png) {
    // The variable is set in front of the command and so holds for that process alone, which lets
    // several runs go side by side with different caches. The seed is fixed so that chance cannot
    // make two pictures differ. The paths go to the shell without quotes and must not contain
    // spaces.
    std::string command = "XDG_CACHE_HOME=" + cache.string() + " " + PELKO_BINARY +
                          " --headless --seed 1 --config " + cache.string() + " " + args +
                          " --screenshot " + png.string() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readAll(png);
}

TEST(ProgramArtCache, EveryScreenLooksTheSameWithAndWithoutTheCache) {
    const std::string screens[] = {
        "--frames 30",             // logo screen
        "--frames 470",            // title screen
        "--level 0 --frames 20",   // lives screen
        "--level 0 --frames 240",  // play, sunny theme
        "--level 3 --frames 240",  // play, level 3
        "--level 5 --frames 240",  // play, level 5
        "--level 1 --frames 240",  // play, dark theme
        "--level 9 --frames 240",  // play, the third theme
        "--level 11 --frames 240", // play, the fourth theme
        "--level 16 --frames 240", // the boss arena
        "--level 7 --frames 200",  // ending
    };
    TempDir tmp;
    // The screens side by side, each with a cache and a save folder of its own.
    std::vector<std::future<std::string>> problems;
    for (size_t i = 0; i < std::size(screens); ++i) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs. The rest is captured by reference and outlives the threads, since each future is
        // waited for before the test ends.
        problems.push_back(std::async(std::launch::async, [&, i] {
            const fs::path dir = tmp.path / std::to_string(i);
            fs::create_directories(dir); // the screenshots' folder, tried before the run
            const std::string args = screens[i] + " --save-dir " + (dir / "save").string();
            // The order matters: this run finds an empty cache and fills it, and the next one,
            // with the same arguments and folders, reads from it.
            const std::string first = screenshot(args, dir / "cache", dir / "first.png");
            const std::string again = screenshot(args, dir / "cache", dir / "again.png");
            // Two missing screenshots would both read as empty and count as equal, so a result too
            // small to be a picture is reported first.
            if (first.size() < 1000) return screens[i] + ": no screenshot";
            return first == again ? std::string() : screens[i] + ": differs from the cache";
        }));
    }
    // get() waits for the two runs of its screen. An empty string means that they matched; any
    // other text names the screen's arguments and what went wrong.
    for (auto& problem : problems) EXPECT_EQ(problem.get(), "");
}

} // namespace
