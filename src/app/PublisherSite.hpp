#pragma once
#include <filesystem>
#include <string>

// The address that the loading, logo and title screens open: the build setting
// PELKO_PUBLISHER_URL. A relative one names a page shipped with the game (by default its
// about page), which a web build serves beside the game's own page.
inline constexpr const char* kPublisherAddress = PELKO_PUBLISHER_URL;

// kPublisherAddress as the user's browser gets it: one with a scheme as it is, a relative one
// as the file:// URL of that page among the game's installed pages.
std::string publisherSite();

// The rule behind publisherSite(), for the folder `pagesDir` of the shipped pages.
std::string resolveAddress(const std::string& address, const std::filesystem::path& pagesDir);

// The file:// URL of an absolute path; every byte but letters, digits and "/-._~" is
// percent-encoded, so that the browser gets the path exactly.
std::string fileUrl(const std::filesystem::path& path);
