/*
 * Reads outside input whole under a size cap, and finds out whether output can be written by
 * trying it. readInputFile opens first and asks the open descriptor, not the path, for type and
 * size, so both belong to the file it then reads. Its failures are thrown, with the path's control
 * characters escaped; the two output checks return their problem as text instead, empty for none.
 */
#include "platform/InputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/TextCheck.hpp"

namespace {

// Closes the descriptor however the reading ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISFIFO(mode)) return "is a pipe";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

} // namespace

// Only an exact multiple gets the larger unit, so no size is rounded: 2048 reads "2 KB", 1536
// stays "1536 bytes", and 0 is "0 bytes".
std::string sizeText(uint64_t bytes) {
    constexpr uint64_t kKilo = 1024, kMega = kKilo * 1024;
    if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes / kMega) + " MB";
    if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string readInputFile(const std::filesystem::path& path, uint64_t cap, std::string_view what) {
    auto fail = [&](const std::string& problem) -> InputFileError {
        return InputFileError(escapeControls(path.string()) + ": " + problem);
    };
    // Opening does not wait for a writer of a pipe; the type is checked before any read.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) throw fail(std::string("cannot read this file: ") + std::strerror(errno));
    struct stat st;
    if (::fstat(file.fd, &st) != 0) throw fail(std::string("cannot read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw fail(kindOf(st.st_mode) + ", not " + std::string(what));
    auto tooLarge = [&](const std::string& found) {
        return fail(found + "; " + std::string(what) + " may be at most " + sizeText(cap));
    };
    if (uint64_t(st.st_size) > cap) throw tooLarge("the file is " + sizeText(uint64_t(st.st_size)));
    // The file may grow while it is read (or, like those of /proc, not know its size): no
    // more than one byte past the cap is taken.
    std::string bytes(size_t(std::min<uint64_t>(uint64_t(st.st_size), cap)) + 1, '\0');
    size_t got = 0;
    for (;;) {
        // The buffer starts one byte larger than the reported size, so a file of 10 bytes leaves
        // room for the read that returns 0 and needs no growth. A reported size of 0 starts at 1
        // and doubles, up to cap + 1; filling that proves the file too large.
        if (got == bytes.size()) {
            if (got > cap) break;
            bytes.resize(size_t(std::min<uint64_t>(uint64_t(got) * 2, cap + 1)));
        }
        ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw fail(std::string("cannot read: ") + std::strerror(errno));
        if (n == 0) break;
        got += size_t(n);
    }
    if (got > cap) throw tooLarge("the file grew past that while it was read");
    // Drops the unused tail, so the string's length is the count of bytes read.
    bytes.resize(got);
    return bytes;
}

std::string writeProblem(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "is a directory";
    // A link that leads nowhere yet stays: the run writes through it.
    bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    // Opening is the test itself. Without O_TRUNC, a file already there keeps its contents.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (!existed) std::filesystem::remove(path, ec);
    return {};
}

std::string folderProblem(const std::filesystem::path& dir) {
    std::error_code ec;
    // Missing parents are made too, and a folder already there is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(dir, ec)) return "is not a directory";
    if (::access(dir.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
}
