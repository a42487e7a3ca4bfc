/*
 * Keeps named records and texts as ".txt" files in one directory. A record becomes key=value lines
 * and goes through `writeText` to `writeAtomically`, which fills a hidden temporary file and
 * renames it over the target. Reading caps the file size, then `parse` rebuilds the map.
 * `MemoryStore` answers the same calls from two maps and touches no disk.
 */
#include "platform/Store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "platform/InputFile.hpp"
#include "platform/StaleFiles.hpp"
#include "platform/TextCheck.hpp"

namespace fs = std::filesystem;

namespace {

const char* const kTempMark = ".tmp"; // ".FILE.tmp<PID>", beside FILE

// Keys and values live on one line each, split at the first '='.
bool storable(const Store::Record& record) {
    for (auto& [key, value] : record) {
        // An '=' in a key would move the split, and a line break would start another entry. A
        // value may hold '=', because only the first one splits.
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
        // One call may take only part of the text, so the loop resumes after the bytes already
        // written.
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
    // Close comes first in the condition so that the descriptor is released even after a failed
    // write; its own error also counts as failure.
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

std::optional<Store::Record> Store::read(const std::string& name, std::string* problem) const {
    fs::path file = pathOf(name);
    std::error_code ec;
    // The status of the link itself is asked for, so a dangling symlink is not mistaken for a
    // missing record and goes on to `readInputFile`.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    try {
        auto record = parse(readInputFile(file, kMaxRecordBytes, "a save record"), problem);
        // The message from `parse` begins with the line number, so the result reads like "path:3:
        // ...".
        if (!record && problem) *problem = escapeControls(file.string()) + ":" + *problem;
        return record;
    } catch (const InputFileError& e) {
        if (problem) *problem = e.what();
        return std::nullopt;
    }
}

std::optional<std::string> Store::readText(const std::string& name) const {
    fs::path file = pathOf(name);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    // Unlike `read`, this lets InputFileError reach the caller, so a file that cannot be taken in
    // is not confused with a missing one.
    return readInputFile(file, kMaxTextBytes, "a player's file");
}

std::string Store::where(const std::string& name) const {
    return escapeControls(pathOf(name).string());
}

std::optional<Store::Record> Store::parse(std::string_view text, std::string* problem) {
    Record record;
    size_t number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline; then everything left is consumed, which ends the
        // loop.
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
        ++number;
        if (line.empty()) continue;
        size_t eq = line.find('=');
        // Rejects an empty key as well as a missing '='. One bad line discards the whole record.
        if (eq == 0 || eq == std::string_view::npos) {
            if (problem)
                *problem = std::to_string(number) + ": '" + shown(line) + "' is not key=value";
            return std::nullopt;
        }
        // "a=b=c" gives key "a" and value "b=c". When a key is repeated, the last line wins.
        record[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
    }
    return record;
}

void Store::removeStaleTemporaries() const {
    ::removeStaleTemporaries(
        dir_,
        [](std::string_view file) -> std::optional<pid_t> {
            // Searching from the end finds the mark that `writeAtomically` appended, even if the
            // target's own name contains ".tmp": ".a.tmp.txt.tmp42" yields 42.
            size_t mark = file.rfind(kTempMark);
            if (!file.starts_with('.') || mark == file.npos) return std::nullopt;
            return processIdIn(file.substr(mark + std::string_view(kTempMark).size()));
        },
        false);
}

bool Store::write(const std::string& name, const Record& record) {
    return storable(record) && writeText(name, serialise(record));
}

bool Store::writeText(const std::string& name, const std::string& text) {
    // Refusing '/' keeps the file directly inside the store's directory.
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
    // For "save.txt" and process 42 this is ".save.txt.tmp42", the form
    // `Store::removeStaleTemporaries` looks for, so change both together. It sits beside the
    // target because a rename cannot cross filesystems.
    fs::path temp = dir / (hidden + kTempMark + std::to_string(::getpid()));
    if (!writeDurably(temp, text)) {
        fs::remove(temp, ec);
        return false;
    }
    // The rename replaces the target in one step, and only after the contents are flushed. Until
    // then a failure costs just the temporary file.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    syncDirectory(dir);
    return true;
}

// Leaves the problem text unset, since nothing is parsed here and a record is either present or
// missing.
std::optional<Store::Record> MemoryStore::read(const std::string& name, std::string*) const {
    auto it = records.find(name);
    if (it == records.end()) return std::nullopt;
    return it->second;
}

// Stores the record as given, without the `storable` check, so it also accepts keys and values
// that `Store::write` refuses.
bool MemoryStore::write(const std::string& name, const Record& record) {
    records[name] = record;
    return true;
}

std::optional<std::string> MemoryStore::readText(const std::string& name) const {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

// Texts have a map of their own, so a text and a record of the same name do not overwrite each
// other here, whereas on disk they share one file.
bool MemoryStore::writeText(const std::string& name, const std::string& text) {
    texts[name] = text;
    return true;
}
