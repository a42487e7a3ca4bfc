/*
 * Stores each entry as one file, a fixed header followed by the data, and trusts nothing it reads
 * back until the header and checksum agree. write() fills a temporary file in the target's own
 * folder and renames it over the target, so a reader finds the old entry or the new one. read()
 * loads the whole file and hands out the data without its header. Failures come back as nullopt or
 * false, and the caller carries on without the entry.
 */
#include "platform/DiskCache.hpp"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/DataDir.hpp"
#include "platform/NumberText.hpp"
#include "platform/StaleFiles.hpp"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'P', 'L', 'K', 'C'};
// Entries with another number read as absent, so raise this whenever the layout of Header changes.
constexpr uint32_t kFormat = 1;

// Every entry starts with this, in the machine's own byte order: the cache never leaves it.
struct Header {
    // The fields fill 32 bytes with no padding between them, so the struct can be written and read
    // back as raw bytes.
    char magic[4];
    uint32_t format;
    uint64_t key;
    uint64_t size;     // bytes of data after the header
    uint64_t checksum; // contentHash of the data
};

bool writeAll(int fd, const void* data, size_t size) {
    auto bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        // write may take fewer bytes than it was given, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n, size -= size_t(n);
    }
    return true;
}

std::optional<std::vector<uint8_t>> readFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode); // not a folder or a device
    if (ok) {
        bytes.resize(size_t(st.st_size));
        // One read must deliver the full size that fstat gave; a file that shrank in between
        // counts as unreadable.
        ok = ::read(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

// A name no other writer, in this process or another, uses at the same time:
// ".NAME.<PID>.<COUNTER>".
fs::path temporaryBeside(const fs::path& target) {
    // The process id keeps processes apart and the atomic counter keeps threads apart. The target
    // "art/title" written by process 812 gets "art/.title.812.0" first; staying in the same folder
    // keeps the rename within one file system.
    static std::atomic<uint64_t> counter{0};
    std::string name = target.filename().string();
    name.insert(0, 1, '.');
    name.append(".").append(std::to_string(::getpid()));
    name.append(".").append(std::to_string(counter++));
    return target.parent_path() / name;
}

// The writer's process id in a name that temporaryBeside made.
std::optional<pid_t> temporaryWriter(std::string_view name) {
    // Works from the right, because the entry's own name may hold dots: ".a.b.812.3" gives counter
    // 3 and process 812. A name with nothing but the leading dot before the number, such as
    // ".812.3", is refused.
    size_t counter = name.rfind('.');
    if (!name.starts_with('.') || counter == name.npos || counter == 0) return std::nullopt;
    size_t pid = name.rfind('.', counter - 1);
    if (pid == name.npos || pid == 0 || !numtext::readCount(name.substr(counter + 1)))
        return std::nullopt;
    return processIdIn(name.substr(pid + 1, counter - pid - 1));
}

// The GNU build id in the program's own notes, or nothing.
std::string buildId() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) -> int {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_NOTE) continue;
                // Segment addresses in the headers are relative to where the object was loaded, so
                // the load address is added.
                auto at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr);
                const uint8_t* end = at + segment.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    auto note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    const uint8_t* name = at + sizeof *note;
                    // Name and description are each padded to a multiple of 4 bytes: a length of 5
                    // takes up 8. Without the rounding the walk would lose its place at the next
                    // note.
                    const uint8_t* desc = name + ((note->n_namesz + 3) & ~3u);
                    // The name's length of 4 counts the closing null of "GNU", which memcmp
                    // compares too. The last test keeps the copy inside the segment.
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                        std::memcmp(name, "GNU", 4) == 0 && desc + note->n_descsz <= end)
                        static_cast<std::string*>(out)->assign(reinterpret_cast<const char*>(desc),
                                                               note->n_descsz);
                    at = desc + ((note->n_descsz + 3) & ~3u);
                }
            }
            return 1; // the first object is the program itself
        },
        &id);
    return id;
}

// Without a build id, the program file's size and time stand in for it.
std::string programFileStamp() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const auto size = fs::file_size(exe, ec);
    const auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
    return exe.string() + " " + std::to_string(size) + " " + std::to_string(int64_t(time));
}

} // namespace

// The seed lets a hash be carried on: hashing b with the hash of a as its seed equals hashing a
// followed by b. Bytes are taken as unsigned, so values above 127 do not spread their sign over
// the upper bits, and the product wraps at 64 bits.
uint64_t contentHash(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

uint64_t DiskCache::programKey() {
    // Worked out once, on the first call, and kept for the rest of the run.
    static const uint64_t key = [] {
        std::string id = buildId();
        return contentHash(id.empty() ? programFileStamp() : id);
    }();
    return key;
}

fs::path DiskCache::defaultDir() {
    return userDir("XDG_CACHE_HOME", ".cache");
}

std::optional<std::vector<uint8_t>> DiskCache::read(const std::string& name, uint64_t key) const {
    if (!enabled()) return std::nullopt;
    auto bytes = readFile(dir_ / name);
    // Checked before the header is copied out, which would otherwise read past the end of a
    // shorter file.
    if (!bytes || bytes->size() < sizeof(Header)) return std::nullopt;
    Header h;
    std::memcpy(&h, bytes->data(), sizeof h);
    // The size must match exactly: a file of 132 bytes has to claim 100 bytes of data. Anything
    // cut short or with bytes added is turned away before the checksum is worked out.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.key != key ||
        h.size != bytes->size() - sizeof h)
        return std::nullopt;
    bytes->erase(bytes->begin(), bytes->begin() + sizeof h);
    std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (contentHash(data) != h.checksum) return std::nullopt;
    return bytes;
}

void DiskCache::removeStaleTemporaries() const {
    // The leading :: picks the free function; without it the name would find this method.
    if (enabled()) ::removeStaleTemporaries(dir_, temporaryWriter, true);
}

bool DiskCache::write(const std::string& name, uint64_t key,
                      const std::vector<uint8_t>& data) const {
    if (!enabled()) return false;
    const fs::path target = dir_ / name;
    std::error_code ec;
    // An entry's name may include folders, so the target's own parent is made, not just the cache
    // folder.
    fs::create_directories(target.parent_path(), ec);
    if (ec) return false;
    Header h;
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.key = key;
    h.size = data.size();
    h.checksum = contentHash({reinterpret_cast<const char*>(data.data()), data.size()});

    const fs::path temp = temporaryBeside(target);
    // O_EXCL makes the open fail if the name is already there, rather than write into another
    // writer's file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, &h, sizeof h) && writeAll(fd, data.data(), data.size());
    // close comes first in the expression so that it runs even after a failed write. Its own
    // result counts too, as some write errors are reported only then.
    ok = ::close(fd) == 0 && ok;
    if (ok) fs::rename(temp, target, ec);
    if (!ok || ec) {
        // The error code is reused here, but the result is false whether or not the temporary
        // could be removed.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
