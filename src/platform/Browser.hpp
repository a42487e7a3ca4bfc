#pragma once
#include <string>
#include <vector>

// Opens web pages in the user's browser.
class Browser {
  public:
    virtual ~Browser() = default;
    virtual void open(const std::string& url) = 0;
};

// Remembers what it was asked to open; for headless runs and tests.
class FakeBrowser : public Browser {
  public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};
