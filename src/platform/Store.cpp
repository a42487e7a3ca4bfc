#include "platform/Store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Keys and values live on one line each, split at the first '='.
bool storable(const Store::Record& record) {
    for (auto& [key, value] : record) {
        if (key.empty() || key.find_first_of("=\n\r") != std::string::npos) return false;
        if (value.find_first_of("\n\r") != std::string::npos) return false;
    }
    return true;
}

std::string serialise(const Store::Record& record) {
    std::string text;
    for (auto& [key, value] : record) text += key + "=" + value + "\n";
    return text;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) return false;
        done += size_t(n);
    }
    return true;
}

// Writes the whole file and forces it to the disk before anyone can see it by its real name.
bool writeDurably(const fs::path& file, const std::string& text) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Makes the rename itself survive a crash; failure here does not undo the write.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

fs::path Store::pathOf(const std::string& name) const {
    return dir_ / (name + ".txt");
}

std::optional<Store::Record> Store::read(const std::string& name) const {
    std::optional<std::string> text = readText(name);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    return parse(in);
}

std::optional<std::string> Store::readText(const std::string& name) const {
    fs::path file = pathOf(name);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::string Store::where(const std::string& name) const {
    return pathOf(name).string();
}

std::optional<Store::Record> Store::parse(std::istream& in) {
    Record record;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == 0 || eq == std::string::npos) return std::nullopt;
        record[line.substr(0, eq)] = line.substr(eq + 1);
    }
    if (in.bad()) return std::nullopt;
    return record;
}

bool Store::write(const std::string& name, const Record& record) {
    return storable(record) && writeText(name, serialise(record));
}

bool Store::writeText(const std::string& name, const std::string& text) {
    if (name.empty() || name.find('/') != std::string::npos) return false;
    return writeAtomically(pathOf(name), text);
}

bool writeAtomically(const fs::path& target, const std::string& text) {
    std::error_code ec;
    fs::path dir = target.parent_path();
    fs::create_directories(dir, ec);
    if (ec) return false;
    std::string hidden = target.filename().string();
    hidden.insert(hidden.begin(), '.');
    fs::path temp = dir / (hidden + ".tmp" + std::to_string(::getpid()));
    if (!writeDurably(temp, text)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    syncDirectory(dir);
    return true;
}

std::optional<Store::Record> MemoryStore::read(const std::string& name) const {
    auto it = records.find(name);
    if (it == records.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::write(const std::string& name, const Record& record) {
    records[name] = record;
    return true;
}

std::optional<std::string> MemoryStore::readText(const std::string& name) const {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::writeText(const std::string& name, const std::string& text) {
    texts[name] = text;
    return true;
}
