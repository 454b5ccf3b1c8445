#include "platform/core/random_seeds.hpp"

#include <random>

namespace platform {

namespace {

// FNV-1a over the name, then the splitmix64 finaliser over the mix: nearby run seeds and
// similar names still give unrelated engine seeds.
std::uint64_t mix(std::uint64_t run_seed, std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    std::uint64_t z = run_seed + h + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t RandomSeeds::seed_for(std::string_view engine) const {
    if (run_seed_) return mix(*run_seed_, engine);
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
}

}  // namespace platform
