#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "objects/assets/ArtLibrary.hpp"
#include "platform/AppTypes.hpp"

// Rasterises, on a thread of its own, the whole art again when the window wants it at another
// scale, or the pictures the library left for later, and hands the new pixels to the pictures
// in play once they are all ready.
class ArtRescale : public Rescaler {
  public:
    // `art` is touched only on the calling thread and only once `ready()` says so.
    ArtRescale(ArtLibrary& art, std::filesystem::path dir, DiskCache cache,
               std::function<bool()> ready);
    ~ArtRescale() override; // waits for a rasterising under way

    // `picture` (made apart from the library, from one of its files) is drawn again too, as
    // long as something else keeps it.
    void follow(const ImagePtr& picture);
    void want(int scale) override;
    bool swap() override;
    bool finish() override;
    int scale() const override { return art_.scale(); }

  private:
    void start(int scale, std::vector<std::string> only = {});
    void startWork();

    ArtLibrary& art_;
    std::filesystem::path dir_;
    DiskCache cache_;
    std::function<bool()> ready_;
    std::vector<std::weak_ptr<const Image>> followed_;
    std::optional<int> wanted_;
    bool laterTried_ = false; // a picture that failed once is not tried again and again
    std::future<ArtLibrary> job_;
};
