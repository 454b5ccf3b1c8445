#include "app/autopilot/delayed_sight.hpp"

namespace app::autopilot {

void DelayedSight::record(double time, const Observation& seen) {
    if (count_ > 0 && time - at(0).time < kSpacing) return;
    ring_[next_] = {time, seen};
    next_ = (next_ + 1) % kCapacity;
    if (count_ < kCapacity) ++count_;
}

const DelayedSight::Sample& DelayedSight::at(std::size_t back) const {
    return ring_[(next_ + kCapacity - 1 - back) % kCapacity];
}

DelayedSight::View DelayedSight::view(double now, double age, double span) const {
    View v;
    // A sample made just `age` before counts, though the sums of frame times may round it younger.
    constexpr double kRounding = 1e-9;
    std::size_t i = 0;
    while (i < count_ && at(i).time > now - age + kRounding) ++i;
    if (i == count_) return v;
    v.latest = &at(i);
    while (i + 1 < count_ && at(i).time > v.latest->time - span) ++i;
    v.earlier = &at(i);
    return v;
}

}  // namespace app::autopilot
