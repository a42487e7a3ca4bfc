#pragma once
#include <array>
#include <cstdint>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// What sets one shelled kind apart from the others.
struct ShellKind {
    uint32_t box;                   // width and height of the hit box
    double landing;                 // the box's top, below the row top of the tile it stands on
    std::array<const char*, 6> art; // two walking pictures, then the shell's four spin pictures
    double walkY;                   // walking picture, from the box's top
    double mirrorShift;             // moved right when the walking picture faces left
    double shellY;                  // shell picture, from the box's top
    double freshShellX;             // the shell picture in the update it is made
    uint32_t chainAfterExtraLife;   // the chain counter after the link that gives a life
    double placedX, placedY;        // the first picture, from the box's corner
    bool placedFacing;              // whether that picture faces the way the walker does
    bool walkerStompResetsWait, shellStompResetsWait, kickResetsWait;
};

// A walker that a stomp turns into a shell: a resting shell is kicked by any touch and, once
// moving, knocks off everything in its way for a chain of growing awards. A resting shell
// trembles after a while and walks off again.
class ShelledWalker : public Enemy {
  public:
    enum Modes : uint32_t { Walking, Resting, Kicked, Sliding };

    void Update(uint32_t myID) override;
    void Stomp(uint32_t myID) override;
    bool Fire(uint32_t myID, int32_t dir) override;

    uint32_t Mode = Walking;
    uint32_t waiter = 0; // updates spent as a resting shell
    uint32_t wait = 0;   // picture timer
    uint32_t frame = 0;  // 0 and 1 walking, 2 to 5 the shell
    bool fall = false;
    uint32_t num = 0; // the chain counter
    Frames GFX;
    Sound SFXstompduck;

  protected:
    ShelledWalker(uint32_t Xpos, uint32_t Ypos, const ShellKind& kind);

  private:
    void walk(uint32_t myID);
    void rest();
    void kick();
    void slide(uint32_t myID);
    void scoreChain(int32_t hits);
    void bounceOffWalls();
    void spin();
    void showFrame(uint32_t next);

    const ShellKind& kind;
};
