#pragma once
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>

// Small persistent records of text fields, one file per record in a directory. A record is
// written atomically (temporary file, flush, rename) so a crash never leaves half of one.
class Store {
  public:
    using Record = std::map<std::string, std::string>;

    explicit Store(std::filesystem::path dir) : dir_(std::move(dir)) {}
    virtual ~Store() = default;

    // A missing, unreadable or malformed record reads as none.
    virtual std::optional<Record> read(const std::string& name) const;
    // The text of a record file; a malformed one reads as none.
    static std::optional<Record> parse(std::istream& in);
    // Returns false (and leaves any old record untouched) when the record cannot be written.
    virtual bool write(const std::string& name, const Record& record);

    // The same store holds whole text files by name (settings, progress): `readText` gives
    // none for a missing or unreadable one; `writeText` replaces one atomically.
    virtual std::optional<std::string> readText(const std::string& name) const;
    virtual bool writeText(const std::string& name, const std::string& text);
    // How messages name a file of the store.
    virtual std::string where(const std::string& name) const;

    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path pathOf(const std::string& name) const;
    std::filesystem::path dir_;
};

// Keeps records in memory only; for tests and runs that must not touch the disk.
class MemoryStore : public Store {
  public:
    MemoryStore() : Store({}) {}
    std::optional<Record> read(const std::string& name) const override;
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
