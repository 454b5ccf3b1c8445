#pragma once
// RandomSeeds: where the random engines of a run get their seeds. Without a run seed every
// engine gets a fresh seed from the system, so runs differ; with one (busgame --seed) every
// engine gets a seed made from the run seed and the engine's name, so the same run seed gives
// the same run while the engines stay independent of one another.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

class RandomSeeds {
public:
    RandomSeeds() = default;
    explicit RandomSeeds(std::uint64_t run_seed) : run_seed_(run_seed) {}

    // The seed of the engine called `engine` ("AdsController", "ThunderStorm").
    std::uint64_t seed_for(std::string_view engine) const;
    // Seeds a standard random engine with that seed.
    template <class Engine>
    void seed(Engine& engine, std::string_view name) const {
        engine.seed(static_cast<typename Engine::result_type>(seed_for(name)));
    }
    bool seeded() const { return run_seed_.has_value(); }

private:
    std::optional<std::uint64_t> run_seed_;
};

}  // namespace platform
