#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A file of outside input that cannot be taken in; the message reads "path: problem".
struct InputFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole of a regular file of at most `cap` bytes. Its size is known before a byte is read,
// so a device, a pipe or a huge file costs nothing. `what` names the kind of file in messages
// ("a level file"). Throws InputFileError: the system's reason when it cannot be opened, "is a
// directory", not a regular file, or larger than the cap.
std::string readInputFile(const std::filesystem::path& path, uint64_t cap, std::string_view what);

// A size for people: "4 KB", "16 MB", "1234 bytes".
std::string sizeText(uint64_t bytes);

// Why a file cannot be written at `path` (the system's reason, or that it is a folder), or
// empty when it can. A file that the test has to make is removed again.
std::string writeProblem(const std::filesystem::path& path);
// The same for a folder that files are to be written into, made when it is missing.
std::string folderProblem(const std::filesystem::path& dir);
