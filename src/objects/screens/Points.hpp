#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "objects/Effect.hpp"
#include "platform/scene/Node.hpp"

// The one way score and extra lives are awarded: adds the award and shows a rising pop-up.
class Points : public Effect {
  public:
    // (oX, oY): the pop-up's horizontal centre and top in level pixels; numb: an award key.
    Points(double oX, double oY, const std::string& numb);
    void Update(uint32_t myID) override;

    int32_t fY;
    std::shared_ptr<scene::Picture> GFX;
};
