#pragma once
#include "platform/Store.hpp"

// Records kept in the page's localStorage, one item per record ("pelko/<name>"), in the same
// text as the desktop's record files. A record is checked and laid out by the file store (in
// the page's memory file system) and then kept whole in one item, so a half-written record is
// never seen there either.
class WebStore : public Store {
  public:
    WebStore();
    std::optional<Record> read(const std::string& name) const override;
    bool write(const std::string& name, const Record& record) override;
};
