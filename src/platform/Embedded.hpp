#pragma once
#include <string_view>
#include <vector>

// A file compiled into the executable (fonts, the shipped levels).
struct EmbeddedFile {
    std::string_view name;
    std::string_view bytes;
};

const std::vector<EmbeddedFile>& pelko_embedded_font();
const std::vector<EmbeddedFile>& pelko_embedded_levels();
