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
    std::map<std::string, Record> records;
};
