#pragma once
// The loops the front end keeps going, one slot each, and what it hands them to: the speakers'
// output (SdlAudioOutput), or in tests something that remembers them.
#include <cstdint>
#include <string_view>

namespace app::desktop {

enum class Loop : std::uint8_t {
    engine,       // the bus's engine, coasting or idling
    engine_load,  // the same engine pulling, cross-faded in with the throttle
    tyres,
    rain,
    crowd,
    ambience,  // the city's hum or the countryside's wind and birds
    horn,
    reverse_beeper,
    traffic,  // the nearest car of the traffic
    count
};

class LoopOutput {
public:
    virtual ~LoopOutput() = default;
    // `clip` looped in `slot` at `volume`, `pitch` (1 = as made) and `pan` (-1 left .. 1 right);
    // an empty clip or a volume of 0 fades the slot out.
    virtual void set_loop(Loop slot, std::string_view clip, float volume, float pitch, float pan) = 0;
};

}  // namespace app::desktop
