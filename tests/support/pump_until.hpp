#pragma once
// Waiting in tests for work done on another thread (a transfer, a file written in the
// background): repeat a step of this thread's work until a condition holds.
#include <chrono>
#include <thread>

namespace platform::test {

// Long enough for any transfer on loopback on a loaded machine; only a broken test waits it out.
inline constexpr std::chrono::seconds kPumpTimeout{20};

// Runs `work` (a frame, a drain of the main-thread queue) and sleeps a millisecond, until
// `done` holds or `timeout` of real time has passed. Returns whether `done` holds.
template <class Done, class Work>
bool pump_until(Done done, Work work, std::chrono::milliseconds timeout = kPumpTimeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < end) {
        work();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace platform::test
