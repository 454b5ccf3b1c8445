#pragma once
// DelayedSight: what a driver saw a moment ago. It keeps the recent observations of the bus with
// the game time each was made, in a ring allocated once, and gives back the newest one that is
// at least a given age, with an older one beside it so that the driver can tell how the bus was
// turning and speeding up. Observations closer together than kSpacing are not kept, so the ring
// covers kCapacity * kSpacing seconds whatever the frame rate.
#include <array>
#include <cstddef>
#include <optional>

#include "app/autopilot/route_driver.hpp"

namespace app::autopilot {

class DelayedSight {
public:
    static constexpr std::size_t kCapacity = 128;
    static constexpr double kSpacing = 1.0 / 250;  // seconds: every frame up to 250 a second; 0.5 s kept

    struct Sample {
        double time = 0;  // game time the observation was made
        Observation seen;
    };
    // Two past samples: `latest` at least the asked age, `earlier` about the asked span before it
    // (the same sample when the ring holds nothing older).
    struct View {
        const Sample* latest = nullptr;
        const Sample* earlier = nullptr;
    };

    void record(double time, const Observation& seen);
    // The newest sample made at or before `now - age`, and one made `span` before that. Null
    // `latest` while nothing is that old yet.
    View view(double now, double age, double span) const;

private:
    const Sample& at(std::size_t back) const;  // 0 the newest

    std::array<Sample, kCapacity> ring_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace app::autopilot
