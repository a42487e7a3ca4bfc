#include "web/WebStore.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr const char* kScratchDir = "/pelko-store";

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
EM_JS(int, storageSet, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0; // storage full or turned off
    }
});
// clang-format on

std::string itemOf(const std::string& name) {
    return "pelko/" + name;
}

} // namespace

WebStore::WebStore() : Store(kScratchDir) {}

std::optional<Store::Record> WebStore::read(const std::string& name) const {
    std::unique_ptr<char, decltype(&std::free)> text(storageGet(itemOf(name).c_str()), &std::free);
    if (!text) return std::nullopt;
    std::istringstream in(text.get());
    return parse(in);
}

bool WebStore::write(const std::string& name, const Record& record) {
    if (!Store::write(name, record)) return false;
    std::ifstream written(dir() / (name + ".txt"));
    std::ostringstream text;
    text << written.rdbuf();
    return storageSet(itemOf(name).c_str(), text.str().c_str()) != 0;
}
