#pragma once
#include "platform/Store.hpp"

// Records and the player's text files (settings, progress) kept in the page's localStorage,
// one item each ("pelko/<name>"), in the same text as the desktop's files. The file store does
// all the checking and writing in the page's memory file system, which is filled from the
// items when the page opens; every file it writes is then kept whole in its item, so a
// half-written one is never seen there either.
class WebStore : public Store {
  public:
    WebStore();
    bool write(const std::string& name, const Record& record) override;
    bool writeText(const std::string& name, const std::string& text) override;
    std::string where(const std::string& name) const override;

  private:
    void restore() const;
    bool keep(const std::string& name) const;
};
