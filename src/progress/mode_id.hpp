#pragma once
// The game's modes by name, for the scripts that need to say which mode they serve without the
// whole mode table (modes.hpp holds one row per mode, in this order).
#include <cstdint>

namespace progress {

enum class Mode : std::uint8_t {
    passenger,
    city_parking,
    night_parking,
    offroad_parking,
    multiplayer_parking,
    parking_challenge,
};

struct ModeRow;

}  // namespace progress
