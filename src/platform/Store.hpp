#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Small persistent records of text fields, one file per record in a directory. A record is
// written atomically (temporary file, flush, rename) so a crash never leaves half of one.
class Store {
  public:
    using Record = std::map<std::string, std::string>;

    explicit Store(std::filesystem::path dir) : dir_(std::move(dir)) {}
    virtual ~Store() = default;

    // A record file is small: a larger one is not read.
    static constexpr uint64_t kMaxRecordBytes = 4096;
    // A player's text file (settings, progress) is small too.
    static constexpr uint64_t kMaxTextBytes = 64 * 1024;

    // A missing, unreadable or malformed record reads as none; for the last two `problem`, when
    // given, is set to why ("path: problem"), and left empty for a record that is missing.
    virtual std::optional<Record> read(const std::string& name,
                                       std::string* problem = nullptr) const;
    // The text of a record file; a malformed one reads as none, and `problem` says why.
    static std::optional<Record> parse(std::string_view text, std::string* problem = nullptr);
    // Removes what writers killed mid-write left behind (see removeStaleTemporaries).
    void removeStaleTemporaries() const;
    // Returns false (and leaves any old record untouched) when the record cannot be written.
    virtual bool write(const std::string& name, const Record& record);

    // The same store holds whole text files by name (settings, progress): `readText` gives
    // none for a missing one and throws InputFileError for one that is there but cannot be
    // taken in (unreadable, not a file, larger than kMaxTextBytes); `writeText` replaces one
    // atomically.
    virtual std::optional<std::string> readText(const std::string& name) const;
    virtual bool writeText(const std::string& name, const std::string& text);
    // How messages name a file of the store.
    virtual std::string where(const std::string& name) const;

    const std::filesystem::path& dir() const { return dir_; }
    // The file that holds the record `name`.
    std::filesystem::path pathOf(const std::string& name) const;

  private:
    std::filesystem::path dir_;
};

// Keeps records in memory only; for tests and runs that must not touch the disk.
class MemoryStore : public Store {
  public:
    MemoryStore() : Store({}) {}
    std::optional<Record> read(const std::string& name,
                               std::string* problem = nullptr) const override;
    bool write(const std::string& name, const Record& record) override;
    std::optional<std::string> readText(const std::string& name) const override;
    bool writeText(const std::string& name, const std::string& text) override;
    std::string where(const std::string& name) const override { return name + ".txt"; }
    std::map<std::string, Record> records;
    std::map<std::string, std::string> texts;
};

// Writes `text` to `target` through a temporary file, flushed and renamed, so that a crash
// leaves the old file or the new one, never half of one. Makes the folder if it is missing.
bool writeAtomically(const std::filesystem::path& target, const std::string& text);
