#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "objects/Obj.hpp"
#include "platform/scene/Node.hpp"

// What comes out of a bonus block: it first rises slowly out of the block, drawn behind the
// wall layer so that the block hides it, and can be taken once it is out.
class Item : public Obj {
  public:
    Item(double x, double y, const std::string& art);

    bool seq = false; // out of the block
    std::shared_ptr<scene::Picture> GFX;

  protected:
    // Rises half a pixel; true on the frame the item's lower middle leaves solid ground.
    bool emergeStep();
    bool touched(double wid, double hei) const;
    void vanish(uint32_t myID);
};
