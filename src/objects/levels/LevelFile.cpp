#include "objects/levels/LevelFile.hpp"
