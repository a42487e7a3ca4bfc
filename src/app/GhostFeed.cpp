#include "app/GhostFeed.hpp"

#include <unistd.h>

#include <vector>

#include "app/GameSession.hpp"
#include "app/Headless.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/Player.hpp"
#include "platform/DataDir.hpp"
#include "platform/Random.hpp"

namespace {

// Records go out a few hundred at a time: one write a frame would cost the replay as much
// again. The game reads ahead of where it needs to be, so it never waits for a batch in play.
class Batch {
  public:
    explicit Batch(int fd) : fd_(fd) {}
    bool add(const GhostRecord& r) {
        records_.push_back(r);
        return records_.size() < kSize || flush();
    }
    bool flush() {
        const char* p = reinterpret_cast<const char*>(records_.data());
        size_t left = records_.size() * sizeof(GhostRecord);
        records_.clear();
        for (; left > 0;) {
            ssize_t n = ::write(fd_, p, left);
            if (n <= 0) return false;
            p += n, left -= size_t(n);
        }
        return true;
    }

  private:
    static constexpr size_t kSize = 256;
    int fd_;
    std::vector<GhostRecord> records_;
};

// Where the hero's picture stands and which it is, while the hero is in play.
GhostRecord heroFrame(const std::vector<ImagePtr>& pictures, const RunTimer& timer) {
    GhostRecord r;
    r.level = uint8_t(timer.level());
    r.frames = uint32_t(timer.levelFrames());
    const auto& shown = Player::GFX;
    if (!Pelko::playerControllable || Player::GFX2->parent() != Pelko::layerFore.get()) return r;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i] == shown->image) r.picture = uint8_t(i);
    r.mirrored = shown->scaleX < 0;
    r.x = int32_t(shown->x + Player::GFX2->x), r.y = int32_t(shown->y + Player::GFX2->y);
    return r;
}

} // namespace

int feedGhost(const std::filesystem::path& path, int fd) {
    Recording rec = Recording::read(path);
    Random::seed(rec.seed);
    std::unique_ptr<LevelSource> userLevel;
    if (rec.start.kind == StartPoint::File) userLevel = LevelSource::fromFile(rec.start.file);
    Headless headless(dataDir() / "art");
    GameSession::Options o;
    o.start = rec.start;
    o.replay = &rec;
    GameSession session(headless.services(userLevel.get()), o);
    std::vector<ImagePtr> pictures;
    for (const std::string& name : Player::pictureNames())
        pictures.push_back(Pelko::classGFX->AccessGFX(name));
    const RunTimer& timer = session.timer();
    Batch out(fd);
    std::pair<uint32_t, uint64_t> last{0, 0}; // the level and frame of the last record
    while (!session.finished()) {
        session.frame();
        std::pair<uint32_t, uint64_t> now{timer.level(), timer.levelFrames()};
        if (now.second > 0 && now != last && !out.add(heroFrame(pictures, timer))) return 1;
        last = now;
        const auto& split = session.lastSplit();
        if (!split) continue;
        GhostRecord s;
        s.kind = GhostRecord::Split, s.level = uint8_t(split->level);
        s.frames = uint32_t(split->frames);
        if (!out.add(s)) return 1;
        if (!split->endsGame) continue;
        s.kind = GhostRecord::GameEnd, s.frames = uint32_t(split->gameFrames);
        if (!out.add(s)) return 1;
    }
    return out.flush() ? 0 : 1;
}
