#include "app/ArtRescale.hpp"

#include <malloc.h>

#include <chrono>
#include <set>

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

// `only` empty: every picture.
void ArtRescale::start(int scale, std::vector<std::string> only) {
    job_ = std::async(std::launch::async, [dir = dir_, cache = cache_, scale,
                                           only = std::set<std::string>(only.begin(), only.end())] {
        giveWayToForeground(); // the rasterising threads take all cores they can get
        ArtLibrary::Pick pick;
        if (!only.empty()) pick = [&only](const std::string& key) { return only.contains(key); };
        ArtLibrary finer(dir, scale, ArtLibrary::Mode::Raster, {}, cache, pick);
        malloc_trim(0); // the rasterising threads' scratch memory goes back, as after start-up
        return finer;
    });
}

// Another scale takes the whole art again; at the same scale only what was left for later.
void ArtRescale::startWork() {
    if (*wanted_ != art_.scale()) {
        start(*wanted_);
        return;
    }
    if (laterTried_) return;
    laterTried_ = true;
    if (auto later = art_.later(); !later.empty()) start(art_.scale(), std::move(later));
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
            const bool rescaled = finer.scale() != art_.scale();
            art_.takePixels(std::move(finer), alive);
            swapped = true;
            milestones::reach(rescaled ? "rescaled" : "filled-in");
        }
    }
    startWork();
    return swapped;
}

bool ArtRescale::finish() {
    if (!wanted_ || !ready_()) return false;
    if (!job_.valid()) startWork();
    if (job_.valid()) job_.wait();
    return swap();
}
