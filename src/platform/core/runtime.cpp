/*
 * Turns clock readings into game time and drives the world and its systems through a frame. Code
 * called from here reads the shared Time, so delta_time holds the fixed step during the fixed loop
 * and the scaled frame delta afterwards. Game time that does not fill a whole step waits in the
 * accumulator for a later frame.
 */
#include "platform/core/runtime.hpp"

#include <algorithm>

namespace platform {

Runtime::Runtime(World& world, Clock& clock)
    : world_(world), clock_(clock), start_now_(clock.now()), last_now_(start_now_) {}

void Runtime::remove_system(System& system) {
    std::erase(systems_, &system);
}

void Runtime::frame() {
    Time& t = world_.time();
    const double now = clock_.now();
    // A clock that steps back gives 0, and a long stall counts as maximum_delta_time; wall_time
    // below is not clamped.
    const float real_dt = std::clamp(static_cast<float>(now - last_now_), 0.0f, t.maximum_delta_time);
    last_now_ = now;
    t.frame_count += 1;
    t.unscaled_delta_time = real_dt;
    t.real_time += real_dt;
    t.wall_time = now - start_now_;
    for (System* s : systems_) s->input(world_);
    // After the systems' input: one of them may have covered or uncovered the game.
    const float scale = t.covered ? 0.0f : std::max(t.time_scale, 0.0f);
    const float frame_dt = real_dt * scale;
    world_.main_thread().drain();

    fixed_accumulator_ += frame_dt;
    int steps = 0;
    t.in_fixed_step = true;
    t.delta_time = t.fixed_delta_time;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small margin
    // absorbs rounding.
    while (fixed_accumulator_ + 1e-9 >= t.fixed_delta_time && steps < max_fixed_steps) {
        world_.flush_starts();
        t.fixed_time += t.fixed_delta_time;
        world_.run_fixed_update();
        for (System* s : systems_) s->fixed_step(world_, t.fixed_delta_time);
        fixed_accumulator_ -= t.fixed_delta_time;
        ++steps;
    }
    // At the cap, at most one step of backlog is kept, so a stall is not chased over many frames.
    if (steps == max_fixed_steps)
        fixed_accumulator_ = std::min(fixed_accumulator_, double(t.fixed_delta_time));
    t.in_fixed_step = false;

    t.delta_time = frame_dt;
    t.time += frame_dt;
    world_.flush_starts();
    world_.run_update();

    world_.scheduler().tick();
    world_.delayed_calls().tick(t.time);

    world_.flush_starts();
    world_.run_late_update();

    for (System* s : systems_) s->ui(world_);
    world_.end_of_frame();
    for (System* s : systems_) s->render(world_);
}

}  // namespace platform
