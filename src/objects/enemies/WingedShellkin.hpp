#pragma once
#include <cstdint>
#include <memory>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// A shelled enemy with wings: a stomp takes them off and leaves a walker of its colour in its
// place, without points. The kinds differ in how they fly.
class WingedShellkin : public Enemy {
  public:
    void Update(uint32_t myID) override;
    void Stomp(uint32_t myID) override;
    bool Fire(uint32_t myID, int32_t dir) override;

    uint32_t wait = 0; // picture timer
    Frames GFX;
    Sound SFXstompduck;

  protected:
    WingedShellkin(uint32_t Xpos, uint32_t Ypos, const char* art1, const char* art2);

    // The kind's own reason to wake besides a near hero.
    virtual bool wakesAnyway() const { return false; }
    virtual void fly(uint32_t myID) = 0;
    // The walker left behind by a stomp, standing where it was.
    virtual std::unique_ptr<Enemy> wingless() const = 0;

  private:
    // From above when the hero's feet one frame back were no lower than its top plus 5.
    static constexpr FromAbove kFromAbove{true, false};

    const char* knockOffArt;
};
