// The art drawn again at another scale while the game runs: the pictures in play take the new
// pixels once they are all ready, and only the latest wish counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "app/ArtRescale.hpp"
#include "platform/Background.hpp"

namespace fs = std::filesystem;

namespace {

// Each test draws from its own temporary folder of two small SVGs, with the library made at scale
// 1. Red is 4 by 3, so a mix-up of width and height shows; blue is 2 by 2.
class RescaleTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and
        // root is taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "pelko_rescale_test_XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        root = pattern;
        fs::create_directories(root / "art");
        write("red", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3">
  <rect width="4" height="3" fill="#ff0000"/></svg>)");
        write("blue", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2">
  <circle cx="1" cy="1" r="1" fill="#0000ff"/></svg>)");
        art = ArtLibrary(root / "art", 1, ArtLibrary::Mode::Raster);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload reports a failed removal in `ignored` instead of throwing out of
        // the teardown.
        fs::remove_all(root, ignored);
    }
    void write(const std::string& key, const std::string& svg) {
        std::ofstream(root / "art" / (key + ".svg")) << svg;
    }

    // Swaps between "frames" until the art is at `scale`; false if that never comes. `shown`
    // collects the scales the art was at after each swap.
    bool swapUntil(ArtRescale& rescale, int scale, std::vector<int>* shown = nullptr) {
        // Drawing goes on while the loop sleeps, so the wait is bounded by time and not by a
        // number of swaps; the steady clock keeps a change of the system time from cutting it
        // short.
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             std::chrono::steady_clock::now() < until;) {
            rescale.swap();
            if (shown) shown->push_back(rescale.scale());
            if (rescale.scale() == scale) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    fs::path root;
    ArtLibrary art;
};

TEST_F(RescaleTest, ThePicturesInPlayTakeThePixelsOfTheNewScale) {
    ImagePtr red = art.find("red");
    ASSERT_TRUE(red);
    bool ready = false;
    // `ready` is captured by reference, so setting it further down opens the way for this same
    // rescale object.
    ArtRescale rescale(art, root / "art", DiskCache(), [&] { return ready; });
    rescale.want(3);
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(rescale.swap());
    EXPECT_EQ(rescale.scale(), 1) << "drawn again before the art was first made";

    ready = true;
    ASSERT_TRUE(swapUntil(rescale, 3));
    // Both sides are pointers: whoever already holds the picture sees the new pixels without
    // looking it up again.
    EXPECT_EQ(art.find("red"), red) << "the picture in play must stay the same object";
    EXPECT_EQ(red->scale, 3);
    // The picture's own size stays in art units; only the pixels grow, to 4 * 3 = 12 by 3 * 3 = 9.
    EXPECT_EQ(red->width, 4);
    EXPECT_EQ(red->pixels.width(), 12);
    EXPECT_EQ(red->pixels.height(), 9);
    EXPECT_TRUE(art.find("blue")->hasPixels());
    EXPECT_FALSE(rescale.swap()) << "nothing more to do at the scale wanted";
}

TEST_F(RescaleTest, APictureMadeApartFromTheLibraryIsDrawnAgainToo) {
    // This copy is a separate object from the one `art` hands out, so the rescale has to be told
    // of it through follow().
    ImagePtr logo = ArtLibrary::picture(root / "art", "blue", 1, DiskCache(), nullptr);
    ASSERT_TRUE(logo);
    ArtRescale rescale(art, root / "art", DiskCache(), [] { return true; });
    rescale.follow(logo);
    rescale.want(3);
    ASSERT_TRUE(swapUntil(rescale, 3));
    EXPECT_EQ(logo->scale, 3);
    EXPECT_EQ(logo->pixels.width(), 6);
    EXPECT_EQ(art.find("blue")->pixels.width(), 6) << "the library's own copy as well";
}

TEST_F(RescaleTest, OnlyTheLatestWishIsShown) {
    ArtRescale rescale(art, root / "art", DiskCache(), [] { return true; });
    rescale.want(2);
    rescale.swap(); // starts drawing at 2
    // The drawing at 2 may be under way or already done by now; either way its result must be
    // dropped.
    rescale.want(4);
    std::vector<int> shown;
    ASSERT_TRUE(swapUntil(rescale, 4, &shown));
    // Swaps that still show the old scale 1 are fine while 4 is being drawn; a single 2 is not.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 2), 0) << "a size already left was shown";
    EXPECT_EQ(art.find("red")->pixels.width(), 16);
    rescale.want(1);
    ASSERT_TRUE(swapUntil(rescale, 1));
    EXPECT_EQ(art.find("red")->pixels.width(), 4);
}

TEST_F(RescaleTest, APictureThatCannotBeDrawnAgainKeepsItsPixels) {
    // The library drew blue from the good file in SetUp, so only the second drawing meets the
    // broken text.
    write("blue", "not a picture any more");
    ArtRescale rescale(art, root / "art", DiskCache(), [] { return true; });
    rescale.want(2);
    // One picture that fails does not hold the others back: the rescale reports 2 while blue
    // itself stays at 1.
    ASSERT_TRUE(swapUntil(rescale, 2));
    EXPECT_EQ(art.find("red")->scale, 2);
    ImagePtr blue = art.find("blue");
    EXPECT_EQ(blue->scale, 1);
    EXPECT_TRUE(blue->hasPixels());
}

// A library made with some pictures left for later gets their pixels once it may, at its own
// scale, into the very pictures in play; and a frame that needs them can wait for them.
TEST_F(RescaleTest, PicturesLeftForLaterAreFilledInOnceTheGameHasStarted) {
    art = ArtLibrary(root / "art", 2, ArtLibrary::Mode::Raster, {}, {},
                     [](const std::string& key) { return key == "red"; });
    ImagePtr blue = art.find("blue");
    ASSERT_TRUE(blue);
    EXPECT_FALSE(blue->hasPixels());
    EXPECT_EQ(blue->width, 2) << "its size is known at once";
    EXPECT_EQ(art.later(), std::vector<std::string>{"blue"});
    bool started = false;
    ArtRescale rescale(art, root / "art", DiskCache(), [&] { return started; });
    rescale.want(2);
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(rescale.swap());
    EXPECT_FALSE(rescale.finish()) << "filled in before the game started";
    EXPECT_FALSE(blue->hasPixels());

    started = true;
    EXPECT_TRUE(rescale.finish()) << "a frame that needs the pictures waits for them";
    EXPECT_EQ(art.find("blue"), blue);
    EXPECT_TRUE(blue->hasPixels());
    EXPECT_EQ(blue->scale, 2);
    EXPECT_TRUE(art.find("red")->hasPixels()) << "a picture made before lost its pixels";
    EXPECT_TRUE(art.later().empty());
    EXPECT_FALSE(rescale.swap()) << "nothing more to do";
    EXPECT_FALSE(rescale.finish());
}

// The rasterising for a new scale runs behind the frame loop, with the threads it starts.
TEST(Background, AThreadThatGivesWayPassesItOnToTheThreadsItStarts) {
    // Linux keeps a nice value for each thread, and getpriority accepts a thread id here, so this
    // reads the calling thread's value alone.
    auto nice = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
    int foreground = nice(), own = 0, child = 0;
    std::thread([&] {
        giveWayToForeground();
        own = nice();
        // A new thread inherits the nice value of the one that starts it. The join makes sure
        // `child` is written before it is read.
        std::thread([&] { child = nice(); }).join();
    }).join();
    // A higher nice value means a lower priority.
    EXPECT_GT(own, foreground);
    EXPECT_EQ(child, own);
    EXPECT_EQ(nice(), foreground) << "the calling thread only";
}

} // namespace
