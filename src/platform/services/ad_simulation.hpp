#pragma once
// AdSimulation: how the two simulated ad networks behave, read from content/ads/simulation.json:
// how long initialising and loading take, how often a request is filled, the failure codes of
// unfilled requests, how long a full-screen ad runs, how often the player watches it to the end
// (else skips it), and how long a loaded ad stays valid. A seed makes every run reproducible.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform::services {

struct AdFailure {
    int code = 3;
    std::string message = "No fill.";
};

struct AdNetworkBehaviour {
    double initialise_seconds = 0.5;
    bool initialise_fails = false;
    double fill_rate = 1.0;  // chance that a load request is filled
    double load_seconds_min = 0.2;
    double load_seconds_max = 1.0;
    std::vector<AdFailure> failures{AdFailure{}};  // one is drawn for an unfilled request
    double show_seconds = 5.0;                     // length of a full-screen ad
    double watch_to_end = 1.0;                     // chance that the player watches to the end
    double skip_after_seconds = 2.0;               // when a player who does not watch skips
    double expiry_seconds = 3600.0;                // a loaded ad that is not shown expires
};

struct AdSimulation {
    std::uint64_t seed = 1;
    AdNetworkBehaviour primary;
    AdNetworkBehaviour secondary;

    // Reads the settings file; a missing or broken file is logged and gives nothing.
    static std::optional<AdSimulation> load(const std::filesystem::path& file);
    static std::optional<AdSimulation> parse(const std::string& text, const std::string& where);
};

// The dice of one network: every random choice of its simulation, from one seeded engine.
class AdDice {
public:
    explicit AdDice(std::uint64_t seed) : engine_(seed) {}
    bool chance(double p);
    double between(double low, double high);
    const AdFailure& failure(const AdNetworkBehaviour& behaviour);

private:
    std::mt19937_64 engine_;
};

}  // namespace platform::services
