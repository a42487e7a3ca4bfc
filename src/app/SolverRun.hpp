#pragma once
// What a search over the headless game is made of: a game driven by held keys, what a move led
// to, and the outcomes that the processes trying moves hand back.
#include <sys/mman.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.hpp"
#include "app/Solver.hpp"
#include "platform/Store.hpp"

namespace solver {

// The moves tried from every position: standing, walking either way, jumping straight up or
// while walking, crouching (down a pipe), and throwing while walking right.
inline constexpr uint8_t kMoves[] = {
    0,
    HeldKeys::Right,
    HeldKeys::Right | HeldKeys::Up,
    HeldKeys::Left,
    HeldKeys::Left | HeldKeys::Up,
    HeldKeys::Up,
    HeldKeys::Down,
    HeldKeys::Right | HeldKeys::Fire,
};
inline constexpr size_t kMoveCount = std::size(kMoves);

// One game driven by held keys, which knows when its level is done or the hero is lost.
class Runner {
  public:
    Runner(const Services& services, const SolverSettings& settings, Recorder* recorder = nullptr);

    // Plays one step whatever happens on the way.
    void playThrough(const HeldKeys& step) {
        hold(step.keys);
        for (uint16_t f = 0; f < step.frames; ++f) session_.frame();
    }

    // Plays one step, or what of it comes before the level is done or the hero lost.
    void play(const HeldKeys& step) {
        hold(step.keys);
        for (uint16_t f = 0; f < step.frames && !over(); ++f) session_.frame();
    }

    // While the hero is carried (through a pipe, along the goal's walk) no key counts: plays on
    // with none held and returns the frames that took.
    uint16_t carry();

    // A game-over Continue also changes the level, but back or not at all.
    bool done() const;
    bool lost() const;
    bool over() const { return done() || lost(); }
    bool controllable() const { return Pelko::sequence == 1 && Pelko::playerControllable; }
    const GameSession& session() const { return session_; }
    // Frames played before the search could start (the lives screen).
    uint64_t waited() const { return waited_; }

  private:
    void hold(uint8_t keys);

    MemoryStore store_;
    GameSession session_;
    uint32_t startLevels_ = 0;
    bool arenaEnds_ = false;
    int32_t startLives_ = 0;
    uint8_t held_ = 0;
    bool stuck_ = false;
    uint64_t waited_ = 0;
};

// What a move led to, written by the process that tried it.
struct Outcome {
    bool ran = false, lost = false, done = false;
    int32_t x = 0, y = 0;
    uint32_t size = 0, hei = 0;
    double speed = 0, gravity = 0; // the hero's speeds across and down
    uint16_t carried = 0;
    uint64_t frames = 0;
    uint64_t state = 0;    // the hero's state: a position reached twice is searched once
    uint32_t bossLeft = 0; // fireball hits still needed to beat the boss, if there is one
    int32_t bossX = 0;     // where the boss stands, if there is one
    uint64_t lifts = 0;    // the state of the lifts near the hero, see `liftsNear`
};

Outcome outcomeOf(const Runner& r, uint16_t carried);

// What the lifts within reach of the hero do to where he can go next, as one number: whether
// a falling lift was stepped on and where it has fallen to, and where a looping lift is in its
// round, both against the hero's feet in coarse steps and with all that is out of his reach in
// one step, so that a lift gives a place a few states, never more. Lifts further off are left
// out, so that a lift passed long ago does not split every later place in two.
uint64_t liftsNear();

// Outcomes shared with the processes that try the moves.
class SharedOutcomes {
  public:
    explicit SharedOutcomes(size_t count) : count_(count) {
        void* p = mmap(nullptr, bytes(), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::runtime_error("cannot share memory with the search");
        data_ = static_cast<Outcome*>(p);
    }
    ~SharedOutcomes() { munmap(data_, bytes()); }
    SharedOutcomes(const SharedOutcomes&) = delete;
    SharedOutcomes& operator=(const SharedOutcomes&) = delete;
    Outcome& operator[](size_t i) { return data_[i]; }
    size_t size() const { return count_; }

  private:
    size_t bytes() const { return count_ * sizeof(Outcome); }
    Outcome* data_ = nullptr;
    size_t count_;
};

void waitForAll(std::vector<pid_t>& pids);
// How many processes `jobs` lets run at once: 0 is one a core.
size_t processesFor(int jobs);
// Runs `child(i)` for every i below `count`, each in a process of its own forked from this one,
// at most `jobs` at once (0: one a core), and waits for them all. `child` ends its process;
// `what` names the work when a process cannot be started.
void inProcesses(size_t count, int jobs, const std::string& what,
                 const std::function<void(size_t)>& child);

} // namespace solver
