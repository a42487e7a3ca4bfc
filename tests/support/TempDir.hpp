#pragma once
#include <filesystem>
#include <string>

// A fresh folder of its own in the system's temporary folder, removed with everything in it
// when the test is done, so that test runs side by side never share a file.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    std::filesystem::path path;
};
