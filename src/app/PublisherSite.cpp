/*
 * Turns the configured address into one a browser can open, passing full URLs through and making
 * file URLs from relative ones.
 */
#include "app/PublisherSite.hpp"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/DataDir.hpp"

std::string publisherSite() {
    return resolveAddress(kPublisherAddress, pagesDir());
}

std::string resolveAddress(const std::string& address, const std::filesystem::path& pagesDir) {
    if (address.find("://") != std::string::npos) return address;
    // Folds "." and ".." by text alone, without resolving symbolic links.
    return fileUrl(std::filesystem::absolute(pagesDir / address).lexically_normal());
}

std::string fileUrl(const std::filesystem::path& path) {
    std::string url = "file://";
    // Unsigned, because isalnum() is undefined for negative values other than EOF.
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || std::string_view("/-._~").find(char(c)) != std::string_view::npos) {
            url += char(c);
        } else {
            // Holds "%", two hex digits and the terminator: a space becomes "%20".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}
