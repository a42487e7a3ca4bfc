#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class Store;

// A file of `key = value` lines read against a table of the keys it may hold, each tied to a
// field that holds its default until the file says otherwise. `#` starts a comment line.
// Reading never gives up: a line that is not `key = value`, names no key of the table, or
// holds a value its key refuses is told once (`file:line: problem`) and the field keeps what
// it had; the rest of the file still counts. Lines of keys the table does not know are kept
// and written back, so a newer version's settings survive an older one.
class KeyValueFile {
  public:
    KeyValueFile(Store& store, std::string name) : store_(store), name_(std::move(name)) {}

    // Table entries. A field is read and written in place, so it must outlive the file.
    void number(const std::string& key, int& field, int lowest, int highest);
    void flag(const std::string& key, bool& field); // "on" or "off"
    void choice(const std::string& key, int& field, std::vector<std::string> names);
    // Any other kind: `read` takes a value (false: refused), `show` writes the field's.
    void custom(const std::string& key, std::function<bool(const std::string&)> read,
                std::function<std::string()> show, std::string expected);

    // A missing file leaves every field at its default.
    void load(std::ostream& warnings);
    // Replaces the file atomically; false (and the old file kept) when it cannot be written.
    bool save() const;
    std::string text() const;
    std::string where() const; // the file, for messages

  private:
    struct Field {
        std::string key;
        std::function<bool(const std::string&)> read;
        std::function<std::string()> show;
        std::string expected; // what a refused value should have been, for the message
    };
    const Field* find(const std::string& key) const;
    void readLine(const std::string& line, size_t number, std::vector<std::string>& seen,
                  std::ostream& warnings);

    Store& store_;
    std::string name_;
    std::vector<Field> fields_;
    std::vector<std::string> foreign_; // lines of unknown keys, as they were
};
