// Pelko Quest in a web page: the page's frame clock, input, canvas, sound and storage behind
// the game's own interfaces; the game itself is the same code as on the desktop.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameSession.hpp"
#include "app/PlayerFiles.hpp"
#include "app/PublisherSite.hpp"
#include "app/Recording.hpp"
#include "objects/Loading.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "platform/Browser.hpp"
#include "platform/DataDir.hpp"
#include "platform/Random.hpp"
#include "platform/SvgImage.hpp"
#include "platform/synth/SoundBank.hpp"
#include "web/WebAudio.hpp"
#include "web/WebCanvas.hpp"
#include "web/WebInput.hpp"
#include "web/WebStore.hpp"
#include "web/WebView.hpp"

namespace {

constexpr double kStepMs = 1000.0 / 60;
constexpr int kMaxCatchUp = 5; // frames run at once after a stall; the rest are dropped
constexpr const char* kLoadingLogo = "screens/loading_logo";

// clang-format off
EM_JS(void, pageOpen, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
EM_JS(double, pageArtShare, (), {
    return PelkoCanvas.share();
});
EM_JS(void, pageTell, (const char* what, const char* text), {
    PelkoPage.tell(UTF8ToString(what), UTF8ToString(text));
});
// clang-format on

// A text as a JSON string.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

class PageBrowser : public Browser {
  public:
    void open(const std::string& url) override { pageOpen(url.c_str()); }
};

// How the page was asked to start: "?level=N" starts a level at once, "?seed=N" fixes the
// random seed, "?frames=N" stops after N frames (for comparing a picture with the desktop's).
struct PageStart {
    StartPoint start;
    std::optional<uint64_t> seed;
    uint64_t frames = 0;
};

class WebGame {
  public:
    explicit WebGame(const PageStart& page)
        : page_(page), input_([this](const InputEvent& e) { event(e); }),
          files_(store_, store_, std::cerr) {
        if (files_.settings.scaleMode == Settings::Fit) window_.setFitScale(true);
        audio_ = WebAudio::open();
        if (!audio_) pageTell("sound", "off");
        Random::seed(page.seed.value_or(uint64_t(emscripten_get_now() * 1000)));
        if (page.start.kind == StartPoint::Title) showLoading();
    }

    void tick(double now) {
        if (!last_) last_ = now;
        pending_ += now - *last_;
        last_ = now;
        input_.pollGamepads();
        for (int n = 0; pending_ >= kStepMs && n < kMaxCatchUp; ++n) {
            frame();
            pending_ -= kStepMs;
        }
        if (pending_ >= kStepMs) pending_ = 0; // the backlog after a stall is dropped
        canvas_.draw(*root_);
    }

    // Time spent hidden is not made up afterwards.
    void resumed() { last_.reset(), pending_ = 0; }

    // Plays a recording as fast as it goes, with no sound and, as a replay on the desktop
    // does, no save record of the player's: unless `keepSave`, it neither reads nor writes the
    // page's own. Returns what a desktop replay reports, as one JSON object.
    std::string replay(const std::string& text, bool keepSave) {
        recording_ = Recording::parse(text, "recording");
        loadSizesAndEffects(); // a replay plays no sound
        dropRun();
        Random::seed(recording_->seed);
        Services s = services();
        replayStore_ = MemoryStore(); // each replay starts with no save record
        replayConfig_ = MemoryStore();
        s.audio = &replayAudio_, s.browser = &replayBrowser_;
        if (!keepSave) s.store = &replayStore_;
        // As on the desktop a replay is practice, and here it takes the default settings too.
        replayFiles_.emplace(replayConfig_, replayConfig_, std::cerr);
        replayFiles_->keepProgress = false;
        GameSession::Options o;
        o.start = recording_->start;
        o.replay = &*recording_;
        o.files = &*replayFiles_;
        session_ = std::make_unique<GameSession>(s, o);
        std::string digests;
        while (!session_->finished()) {
            session_->frame();
            if (session_->frames() % Recorder::kCheckEvery == 0)
                digests += (digests.empty() ? "\"" : ",\"") + hex(GameSession::checksum()) + "\"";
        }
        canvas_.draw(*root_);
        return "{\"status\":" + quoted(session_->statusLine()) +
               ",\"report\":" + quoted(session_->replayReport("recording")) + ",\"digests\":[" +
               digests + "]}";
    }

    // The run's status line; before the game, "loading" and then "loaded".
    std::string status() const {
        if (session_) return session_->statusLine();
        return loading_ && loading_->loaded ? "loaded" : "loading";
    }

  private:
    static std::string hex(uint64_t v) {
        std::ostringstream s;
        s << std::hex << v;
        return s.str();
    }

    void event(const InputEvent& e) {
        if (session_)
            session_->event(e);
        else if (loading_)
            loading_->handle(e);
    }

    void frame() {
        if (session_) {
            if (!session_->finished()) session_->frame();
            return;
        }
        if (!loading_) {
            // A level start waits for its pictures, as a desktop start waits for them.
            if (pageArtShare() >= 1) startGame();
            return;
        }
        if (!loading_->loaded && ++loadingFrames_ > 1) prepareStep(); // after the first picture
        loading_->onEnterFrame(share(), musicReady_);
    }

    // The art is drawn by the page meanwhile; the sound is two steps of this one's.
    double share() const {
        return (pageArtShare() + (sounds_ ? 0.5 : 0) + (musicReady_ ? 0.5 : 0)) / 2;
    }

    void showLoading() {
        loadingView_ = scene::make<scene::Node>();
        root_->addChild(loadingView_);
        auto logo = blankImage(kLoadingLogo, 0, 0, 1);
        if (auto size = plainSvgSize(dataDir() / "art" / (std::string(kLoadingLogo) + ".svg")))
            logo->width = size->first, logo->height = size->second;
        loading_ = std::make_unique<Loading>(
            loadingView_, logo, [this] { browser_.open(publisherSite()); },
            [this] { startGame(); });
    }

    // A page has one thread: what the desktop prepares beside the loading screen is done here
    // between its frames, in two steps. First the pictures' sizes and the sound effects; then,
    // once the page has drawn the art, how loud each music track gets (the longer step, which
    // holds the screen still for a moment).
    void prepareStep() {
        if (!sounds_)
            loadSizesAndEffects();
        else if (pageArtShare() >= 1)
            finishMusic();
    }

    void loadSizesAndEffects() {
        if (sounds_) return;
        art_ = ArtLibrary(dataDir() / "art", 1, ArtLibrary::Mode::SizeOnly);
        sounds_ = audio_
                      ? synth::SoundBank::load(dataDir() / "sound", WebAudio::kRate, {}, {}, true)
                      : synth::SoundBank::silent(WebAudio::kRate);
    }

    void finishMusic() {
        if (musicReady_) return;
        if (audio_) sounds_->finishTracks();
        musicReady_ = true;
    }

    Services services() {
        Services s;
        s.view = root_;
        s.audio = audio_ ? static_cast<AudioOut*>(audio_.get()) : &silent_;
        s.store = &store_;
        s.browser = &browser_;
        s.art = &art_;
        s.sounds = &*sounds_;
        return s;
    }

    void startGame() {
        loadSizesAndEffects();
        finishMusic();
        dropRun();
        GameSession::Options o;
        o.start = page_.start;
        o.frameLimit = page_.frames;
        o.files = &files_;
        o.window = &window_;
        session_ = std::make_unique<GameSession>(services(), o);
        pageTell("started", "");
    }

    // Only one game runs at a time: its state is class-wide.
    void dropRun() {
        if (loadingView_) loadingView_->removeFromParent();
        loading_.reset();
        session_.reset();
        root_->removeAllChildren();
    }

    PageStart page_;
    scene::NodePtr root_ = scene::make<scene::Node>();
    WebCanvas canvas_;
    WebInput input_;
    std::unique_ptr<WebAudio> audio_;
    SilentAudio silent_;
    WebStore store_;
    PageBrowser browser_;
    ArtLibrary art_;
    std::optional<synth::SoundBank> sounds_;
    scene::NodePtr loadingView_;
    std::unique_ptr<Loading> loading_;
    int loadingFrames_ = 0;
    bool musicReady_ = false;
    std::unique_ptr<GameSession> session_;
    std::optional<double> last_;
    double pending_ = 0;
    std::optional<Recording> recording_;
    PlayerFiles files_; // settings and progress, in the page's storage
    WebView::Window window_;
    NullAudio replayAudio_;
    MemoryStore replayStore_, replayConfig_;
    std::optional<PlayerFiles> replayFiles_;
    FakeBrowser replayBrowser_;
};

WebGame* game = nullptr;

EM_BOOL onAnimationFrame(double now, void*) {
    game->tick(now);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!e->hidden) game->resumed();
    return EM_FALSE;
}

std::string reply; // the last answer handed to the page

} // namespace

// The page's calls (pelko-page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pelkoReplay(const char* recording, int keepSave) {
    try {
        reply = game->replay(recording, keepSave != 0);
    } catch (const std::exception& e) {
        reply = std::string("{\"error\":") + quoted(e.what()) + "}";
    }
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pelkoStatus() {
    reply = game->status();
    return reply.c_str();
}

} // extern "C"

int main(int argc, char** argv) {
    PageStart page;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        uint64_t n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || end != value.data() + value.size()) continue;
        if (name == "level" && n <= 17) page.start = {StartPoint::Level, uint32_t(n), ""};
        if (name == "seed") page.seed = n;
        if (name == "frames") page.frames = n;
    }
    game = new WebGame(page);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return 0;
}
