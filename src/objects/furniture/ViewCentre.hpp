#pragma once
#include "Pelko.hpp"

// The level x at the middle of the view, where the scenery's parallax is measured from.
inline double viewCentre() {
    return 200.0 - Pelko::scrollX;
}
