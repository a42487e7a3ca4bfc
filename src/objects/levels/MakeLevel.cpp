#include "objects/levels/MakeLevel.hpp"

#include <string>

#include "Pelko.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/levels/Placements.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/TypeHud.hpp"

namespace {

constexpr int32_t kTimeLimit = 320;
// The ending scenes start at once; every other level is preceded by the lives screen.
constexpr uint32_t kEndingIds[] = {7, 17};

// The theme comes first: pictures take their theme's art when they are made.
void applySettings(const LevelDefinition& def) {
    if (def.genre) Pelko::levelGenre = *def.genre;
    if (def.music) Pelko::musika = *def.music;
    if (def.sky) Pelko::generateBackground(*def.sky);
}

void placeAll(const std::vector<Placement>& placements, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) placements[i].kind->place(placements[i].args);
}

// The table of rows is overwritten, never shortened.
void writeMap(const LevelDefinition& def) {
    if (Pelko::level.size() < def.rows.size()) Pelko::level.resize(def.rows.size());
    for (size_t i = 0; i < def.rows.size(); ++i) Pelko::level[i] = def.rows[i];
    Pelko::levelWid = def.width();
    Pelko::levelHei = uint32_t(def.rows.size());
    Pelko::drawLevel();
}

void startClock() {
    Pelko::Hud->Time = kTimeLimit;
    Pelko::Hud->RedrawTime();
}

// A cleared checkpoint is 0, which is also the id an own level file is first built as: that
// build starts at the level's start.
bool atCheckpoint(const LevelDefinition& def, uint32_t id) {
    return def.checkpointStart && Pelko::checkPoint != 0 && Pelko::checkPoint == id;
}

void placeHero(const LevelDefinition& def, uint32_t id) {
    LevelPoint at = atCheckpoint(def, id) ? *def.checkpointStart : def.start;
    Player::ResetPlayer(at.x, at.y);
}

// An ending scene plays without the hero and the HUD.
void hideForEnding() {
    Pelko::playerControllable = false;
    Player::GFX2->alpha = 0;
    Pelko::Hud->Hud()->alpha = 0;
}

} // namespace

bool isEndingId(uint32_t id) {
    for (uint32_t ending : kEndingIds)
        if (id == ending) return true;
    return false;
}

void MakeLevel(uint32_t id) {
    const LevelDefinition& def = LevelSource::current().definition(id);
    applySettings(def);
    placeAll(def.beforeMap, 0, def.beforeMap.size());
    writeMap(def);
    startClock();
    placeAll(def.afterMap, 0, def.startAt);
    placeHero(def, id);
    placeAll(def.afterMap, def.startAt, def.afterMap.size());
    // By id, not by track: a level that keeps an ending's track is still played.
    if (isEndingId(id)) {
        hideForEnding();
    } else {
        Pelko::sequence = 0;
        Pelko::self->waitScreen();
    }
    Pelko::stepping = true;
}
