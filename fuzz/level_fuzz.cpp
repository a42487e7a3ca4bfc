// Level files: parsed, and a level that parses is built and played for a second.
#include "FuzzTarget.hpp"
#include "app/GameSession.hpp"
#include "app/Headless.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/levels/LevelSource.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first call and shared by all later inputs.
    static Headless headless;
    LevelDefinition definition;
    try {
        definition = parseLevel("fuzz.lvl", textOf(data, size));
    } catch (const LevelError&) {
        return 0;
    }
    // Declared before the session, which is given its address, so that it is destroyed after it.
    LevelSource source(std::move(definition));
    // The same random numbers for every input, so a fault does not depend on the inputs before it.
    Random::seed(1);
    GameSession::Options o;
    o.start = {StartPoint::File, 0, "fuzz.lvl"};
    GameSession session(headless.services(&source), o);
    InputEvent right;
    right.kind = InputEvent::KeyDown, right.key = keys::Right;
    // No key-up follows, so the hero is sent right for all 60 frames.
    session.event(right);
    for (int f = 0; f < 60; ++f) session.frame();
    return 0;
}
