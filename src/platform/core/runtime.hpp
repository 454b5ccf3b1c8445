#pragma once
// Runtime: the frame loop. One call to frame() runs one frame in this fixed order:
//
//   1. time        real delta from the clock (clamped)
//   2. input       systems read devices (System::input); then game delta = real delta * time
//                  scale, or 0 while the game is covered (Time::covered, set by a system here)
//   3. queued work main-thread queue: completions of downloads, HTTP, ad network events
//   4. fixed steps as many whole fixed steps as game time allows (at most max_fixed_steps):
//                  starts, fixed_update of components, then System::fixed_step (vehicle forces,
//                  physics step, contacts and triggers)
//   5. update      starts, then update of components
//   6. sequences   timed sequences, then delayed calls
//   7. late update starts, then late_update of components (cameras)
//   8. ui          System::ui (UI event dispatch)
//   9. end         deferred destruction, then a deferred scene load
//  10. render      System::render
//
// start runs for newly enabled components before each of the phases 4, 5 and 7, so a component
// always starts before its first per-frame hook.
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/world.hpp"

namespace platform {

// Engine parts that join the frame at fixed points (physics, UI, input, renderers).
class System {
public:
    virtual ~System() = default;
    virtual void input(World&) {}
    virtual void fixed_step(World&, float /*dt*/) {}
    virtual void ui(World&) {}
    virtual void render(World&) {}
};

class Runtime {
public:
    Runtime(World& world, Clock& clock);

    void add_system(System& system) { systems_.push_back(&system); }
    void remove_system(System& system);

    void frame();
    int max_fixed_steps = 8;  // a slow frame catches up at most this many physics steps

private:
    World& world_;
    Clock& clock_;
    double start_now_;
    double last_now_;
    double fixed_accumulator_ = 0;
    std::vector<System*> systems_;
};

}  // namespace platform
