#pragma once
#include <cstdint>

// Anything that lives in one of the four live lists: it is updated once a frame with its
// current index in its list.
class Entry {
  public:
    virtual ~Entry() = default;
    virtual void Update(uint32_t myID) { (void)myID; }
    // The camera jumped to centre level x `kX`; parallax scenery re-places itself.
    virtual void cameraJumped(int32_t kX) { (void)kX; }

    // False for an entry whose Update would do nothing (its looks run on a Reel): the walks of
    // the lists pass it by. It keeps its place in its list all the same.
    bool acts = true;
};
