/*
 * Keeps one counter for each group of pictures that cycle in step. A seat joins a reel that stands
 * at its start, or a new one, and its destructor leaves it; the last seat out erases the reel.
 * stepAll advances the reels and moves images between pictures and their looks.
 */
#include "objects/Reel.hpp"

#include <algorithm>

Reel::Seat::Seat(uint32_t period, uint32_t phases, scene::Picture& picture, ImagePtr* looks)
    : reel_(&join(period, phases)), picture_(&picture) {
    picture.image = std::move(looks[0]);
    reel_->members_.push_back({&picture, looks});
}

Reel::Seat::~Seat() {
    auto& members = reel_->members_;
    auto it = std::find_if(members.begin(), members.end(),
                           [this](const Member& m) { return m.picture == picture_; });
    *it = members.back();
    members.pop_back();
    if (members.empty())
        std::erase_if(all(), [this](const std::unique_ptr<Reel>& r) { return r.get() == reel_; });
}

// A reel at the very start of its cycle is where a new member would stand.
Reel& Reel::join(uint32_t period, uint32_t phases) {
    auto& reels = all();
    for (auto& r : reels)
        if (r->period_ == period && r->phases_ == phases && r->wait_ == 0 && r->phase_ == 0)
            return *r;
    // Held by pointer, so the seats' `reel_` stays valid when this list grows.
    reels.push_back(std::unique_ptr<Reel>(new Reel(period, phases)));
    return *reels.back();
}

void Reel::stepAll() {
    for (auto& r : all()) r->step();
}

std::vector<std::unique_ptr<Reel>>& Reel::all() {
    static auto* reels = new std::vector<std::unique_ptr<Reel>>;
    return *reels;
}

void Reel::step() {
    if (++wait_ < period_) return;
    wait_ = 0;
    uint32_t last = phase_;
    phase_ = (phase_ + 1) % phases_;
    for (const Member& m : members_) {
        // Giving back comes before taking: with a single phase both slots are the same one, and
        // the picture keeps its image.
        m.looks[last] = std::move(m.picture->image);
        m.picture->image = std::move(m.looks[phase_]);
    }
}
