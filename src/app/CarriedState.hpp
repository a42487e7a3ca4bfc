#pragma once
#include <map>
#include <stdexcept>
#include <string>

// What a level build starts from beyond the level itself: the hero's power and pose, the
// counters, the random source, the keys held and the camera. A recording of one level's run
// carries it, so that the run replays exactly however the game got there.
//
// It is taken in two halves: as the build begins (`atBuild`), and once the frame of the build
// has run (`afterBuildFrame`: the keys aged and the camera set by the rest of that frame).
class CarriedState {
  public:
    static CarriedState atBuild();
    void afterBuildFrame();

    // Put back around the build a replay makes: before it, and right after it.
    void applyBeforeBuild() const;
    void applyAfterBuild() const;

    // One line: "carry name=value ..." in a fixed order.
    std::string line() const;
    // The words after "carry"; throws std::invalid_argument naming the first bad word.
    static CarriedState parse(const std::string& words);

    bool operator==(const CarriedState&) const = default;

  private:
    std::map<std::string, std::string> values_;
};
