/*
 * Mirrors a file store into localStorage. The constructor copies the prefixed items out to files
 * in the scratch directory; after that a write goes to its file first and, if that succeeds, the
 * file is read back and stored as one item. The JavaScript getters return malloc'd text, which the
 * C++ side owns and frees.
 */
#include "web/WebStore.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr const char* kScratchDir = "/pelko-store";
constexpr const char* kPrefix = "pelko/";

// clang-format off
EM_JS(char*, storageGet, (const char* key), {
    var text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// Gives the names without their prefix, one to a line; if storage is turned off the result is an
// empty text, not null.
EM_JS(char*, storageNames, (const char* prefix), {
    var names = [];
    try {
        var p = UTF8ToString(prefix);
        for (var i = 0; i < window.localStorage.length; ++i) {
            var key = window.localStorage.key(i);
            if (key.startsWith(p)) names.push(key.substring(p.length));
        }
    } catch (e) {}
    var text = names.join("\n");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, storageSet, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0; // storage full or turned off
    }
});
// clang-format on

using Owned = std::unique_ptr<char, decltype(&std::free)>;

} // namespace

WebStore::WebStore() : Store(kScratchDir) {
    restore();
}

// Every item of ours becomes the file the desktop would have.
void WebStore::restore() const {
    std::filesystem::create_directories(dir());
    Owned names(storageNames(kPrefix), &std::free);
    std::istringstream list(names ? names.get() : "");
    for (std::string name; std::getline(list, name);) {
        // The key "pelko/a/b" gives the name "a/b", which would point into a subdirectory, so it
        // is skipped.
        if (name.empty() || name.find('/') != std::string::npos) continue;
        Owned text(storageGet((kPrefix + name).c_str()), &std::free);
        if (text) std::ofstream(pathOf(name), std::ios::binary) << text.get();
    }
}

// Reads the file back instead of taking the caller's data, so the item holds what the base class
// wrote. False means the browser refused the item.
bool WebStore::keep(const std::string& name) const {
    std::ifstream file(pathOf(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return storageSet((kPrefix + name).c_str(), text.str().c_str()) != 0;
}

bool WebStore::write(const std::string& name, const Record& record) {
    // The order matters: a failed file write leaves the old item as it was.
    return Store::write(name, record) && keep(name);
}

bool WebStore::writeText(const std::string& name, const std::string& text) {
    return Store::writeText(name, text) && keep(name);
}

std::string WebStore::where(const std::string& name) const {
    return "the browser's storage (" + std::string(kPrefix) + name + ")";
}
