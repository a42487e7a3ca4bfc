#pragma once
#include <filesystem>

// Where the save record lives unless the command line says otherwise: the user's data folder
// for the game (created if needed), or the working directory when there is none.
std::filesystem::path defaultSaveDir();
