// The ad simulation settings reader, and the simulated primary network driven by whatever
// settings it accepts: an interstitial and a rewarded ad loaded and shown on a stepped clock.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/main_thread_queue.hpp"
#include "platform/services/ad_screen.hpp"
#include "platform/services/ad_simulation.hpp"
#include "platform/services/primary_ad_network.hpp"

namespace {

using namespace platform::services;

// A bounded run: a few simulated minutes in steps of a twentieth of a second.
void play(const AdSimulation& settings) {
    platform::MainThreadQueue queue;
    AdScreen screen{queue};
    PrimaryAdNetwork network(screen, settings.primary, settings.seed);
    double now = 0;
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            now += 0.05;
            screen.advance_to(now);
            queue.drain();
        }
    };
    network.initialize([] {});
    auto interstitial = network.create_interstitial("interstitial");
    auto rewarded = network.create_rewarded("rewarded");
    interstitial->load({});
    rewarded->load({});
    run(200);
    if (interstitial->is_loaded()) interstitial->show();
    run(200);
    if (rewarded->is_loaded()) rewarded->show([](const AdReward&) {});
    run(200);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto settings =
        AdSimulation::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz input");
    if (settings) play(*settings);
    return 0;
}
