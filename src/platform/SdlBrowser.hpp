#pragma once
#include "platform/Browser.hpp"

// Opens pages in the desktop's default browser.
class SdlBrowser : public Browser {
  public:
    void open(const std::string& url) override;
};
