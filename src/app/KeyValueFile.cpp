/*
 * Ties each setting to a caller's field through a pair of read and show functions, parses lines
 * into those fields and writes them out again. number(), flag() and choice() build such a pair and
 * pass it to custom(), so loading and saving treat all kinds alike. Register the keys before
 * load(): a key not yet in the table is taken for a foreign line, and text() would later write it
 * beside the field's own.
 */
#include "app/KeyValueFile.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>

#include "platform/InputFile.hpp"
#include "platform/Store.hpp"
#include "platform/TextCheck.hpp"

namespace {

std::string trimmed(const std::string& s) {
    // getline leaves the '\r' of a CRLF line ending, so it is trimmed along with the blanks.
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : " or ") + n;
    return text;
}

// Settings are plain words; a key holds letters, digits, '_' and '.'.
bool validKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        // isalnum is undefined for most negative values, which a plain char may hold for non-ASCII
        // bytes, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
}

} // namespace

void KeyValueFile::number(const std::string& key, int& field, int lowest, int highest) {
    auto read = [&field, lowest, highest](const std::string& v) {
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "12px". An overflowing number sets ec, and the field changes only after every test has
        // passed.
        if (ec != std::errc() || end != v.data() + v.size() || n < lowest || n > highest)
            return false;
        field = n;
        return true;
    };
    custom(
        key, read, [&field] { return std::to_string(field); },
        "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
}

void KeyValueFile::flag(const std::string& key, bool& field) {
    auto read = [&field](const std::string& v) {
        if (v != "on" && v != "off") return false;
        field = v == "on";
        return true;
    };
    custom(
        key, read, [&field] { return field ? "on" : "off"; }, "on or off");
}

// The file holds the name and the field its index: with names low, mid and high, "mid" stores 1.
// The field must stay inside the list, as at() throws otherwise.
void KeyValueFile::choice(const std::string& key, int& field, std::vector<std::string> names) {
    auto read = [&field, names](const std::string& v) {
        auto it = std::find(names.begin(), names.end(), v);
        if (it == names.end()) return false;
        field = int(it - names.begin());
        return true;
    };
    auto show = [&field, names] { return names.at(size_t(field)); };
    custom(key, read, show, joined(names));
}

void KeyValueFile::custom(const std::string& key, std::function<bool(const std::string&)> read,
                          std::function<std::string()> show, std::string expected) {
    fields_.push_back({key, std::move(read), std::move(show), std::move(expected)});
}

const KeyValueFile::Field* KeyValueFile::find(const std::string& key) const {
    for (const Field& f : fields_)
        if (f.key == key) return &f;
    return nullptr;
}

void KeyValueFile::load(std::ostream& warnings) {
    // Without this a second load would write foreign lines twice. Fields are not reset, so one the
    // new text does not name keeps its current value.
    foreign_.clear();
    std::optional<std::string> text;
    try {
        text = store_.readText(name_);
    } catch (const InputFileError& e) {
        warnings << "pelko: " << e.what() << "; the defaults are used\n";
    }
    if (!text) return;
    std::istringstream in(*text);
    std::vector<std::string> seen;
    std::string line;
    for (size_t number = 1; std::getline(in, line); ++number)
        readLine(line, number, seen, warnings);
}

void KeyValueFile::readLine(const std::string& line, size_t number, std::vector<std::string>& seen,
                            std::ostream& warnings) {
    std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') return;
    auto warn = [&](const std::string& problem) {
        warnings << "pelko: " << where() << ":" << number << ": " << problem
                 << "; the default is kept\n";
    };
    size_t eq = content.find('=');
    // With no '=' this takes the whole line, which the next test refuses. Only the first '='
    // splits, so "a = b=c" gives the value "b=c".
    std::string key = trimmed(content.substr(0, eq));
    if (eq == std::string::npos || !validKey(key))
        return warn("expected 'key = value', found '" + shown(content) + "'");
    std::string value = trimmed(content.substr(eq + 1));
    const Field* field = find(key);
    if (!field) {
        // This comes before the duplicate test, so repeated lines of an unknown key are all kept.
        foreign_.push_back(content);
        return warn("unknown setting '" + shown(key) + "'");
    }
    if (std::find(seen.begin(), seen.end(), key) != seen.end())
        return warn("'" + key + "' is set a second time");
    // The key is marked before its value is read, so its first line decides even when refused:
    // after a bad value, a later good one only draws the duplicate warning.
    seen.push_back(key);
    if (!field->read(value))
        warn("'" + key + "' should be " + field->expected + ", not '" + shown(value) + "'");
}

// Known keys come out in the order they were registered, then the foreign lines; comments and
// malformed lines are not carried over.
std::string KeyValueFile::text() const {
    std::string text;
    for (const Field& f : fields_) text += f.key + " = " + f.show() + "\n";
    for (const std::string& line : foreign_) text += line + "\n";
    return text;
}

std::string KeyValueFile::where() const {
    return store_.where(name_);
}

bool KeyValueFile::save() const {
    return store_.writeText(name_, text());
}
