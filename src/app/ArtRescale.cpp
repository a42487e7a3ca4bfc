#include "app/ArtRescale.hpp"

#include <malloc.h>

#include <chrono>

#include "platform/Background.hpp"
#include "platform/Milestones.hpp"

ArtRescale::ArtRescale(ArtLibrary& art, std::filesystem::path dir, DiskCache cache,
                       std::function<bool()> ready)
    : art_(art), dir_(std::move(dir)), cache_(std::move(cache)), ready_(std::move(ready)) {}

ArtRescale::~ArtRescale() {
    if (job_.valid()) job_.wait();
}

void ArtRescale::follow(const ImagePtr& picture) {
    if (picture) followed_.push_back(picture);
}

void ArtRescale::want(int scale) {
    wanted_ = scale;
}

void ArtRescale::start(int scale) {
    job_ = std::async(std::launch::async, [dir = dir_, cache = cache_, scale] {
        giveWayToForeground(); // the rasterising threads take all cores they can get
        ArtLibrary finer(dir, scale, ArtLibrary::Mode::Raster, {}, cache);
        malloc_trim(0); // the rasterising threads' scratch memory goes back, as after start-up
        return finer;
    });
}

bool ArtRescale::swap() {
    if (!wanted_ || !ready_()) return false;
    bool swapped = false;
    if (job_.valid()) {
        if (job_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        ArtLibrary finer = job_.get();
        // A size the window has already left behind is not worth showing.
        if (finer.scale() == *wanted_) {
            std::vector<ImagePtr> alive;
            for (auto& weak : followed_)
                if (ImagePtr picture = weak.lock()) alive.push_back(std::move(picture));
            art_.takePixels(std::move(finer), alive);
            swapped = true;
            milestones::reach("rescaled");
        }
    }
    if (*wanted_ != art_.scale()) start(*wanted_);
    return swapped;
}
