#pragma once
// CounterScreen: the shared implementation of the counter level screens (LOCKMANAGERSCRIPT ..
// LOCKMANAGERSCRIPT2). Each level k has a pressable button object bk (hidden while closed)
// and a lock object lockk (shown while closed); level 1 is laid out open. When the screen first
// becomes active it reads its mode's counter c and opens levels 2..min(c, N): a counter above
// the screen's last button opens every button rather than none. The tick of each level the
// counter has passed (a finished level) is shown.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "progress/progress_keys.hpp"

namespace platform {
class Object;
}

namespace progress {

inline constexpr int kMaxCounterButtons = 20;

// "b1".."b20" and "lock1".."lock20", for the field lists.
const char* counter_button_name(int level);
const char* counter_lock_name(int level);

class CounterScreen : public platform::Component {
public:
    CounterScreen(const ProgressCounter& counter, int buttons) : counter_(counter), buttons_(buttons) {}

    void start() override;
    // Opens levels 2..k (unlocklevel2 .. unlocklevelN).
    void open_up_to(int k);

    std::array<platform::Ref<platform::Object>, kMaxCounterButtons> b;     // b1.. at index 0..
    std::array<platform::Ref<platform::Object>, kMaxCounterButtons> lock;  // lock1.. at index 0..
    std::vector<platform::Ref<platform::Object>> FinishedTick;             // level k at index k - 1

protected:
    template <class Self, class V>
    void describe_screen(V& v) {
        for (int k = 1; k <= buttons_; ++k)
            v.field(counter_button_name(k), b[static_cast<std::size_t>(k - 1)]);
        for (int k = 1; k <= buttons_; ++k)
            v.field(counter_lock_name(k), lock[static_cast<std::size_t>(k - 1)]);
        v.field("FinishedTick", FinishedTick);
        for (int k = 2; k <= buttons_; ++k) {
            v.operation("unlocklevel" + std::to_string(k), [k](Self& self) { self.open_up_to(k); });
        }
    }

private:
    const ProgressCounter& counter_;
    int buttons_;
};

// Passenger levels, counter "unlock".
class LOCKMANAGERSCRIPT final : public CounterScreen {
public:
    LOCKMANAGERSCRIPT() : CounterScreen(kPassengerCounter, 20) {}
    template <class V>
    void describe(V& v) {
        describe_screen<LOCKMANAGERSCRIPT>(v);
    }
};

// City Parking, counter "unlocks".
class LOCKMANAGERSCRIPT1 final : public CounterScreen {
public:
    LOCKMANAGERSCRIPT1() : CounterScreen(kCityParkingCounter, 10) {}
    template <class V>
    void describe(V& v) {
        describe_screen<LOCKMANAGERSCRIPT1>(v);
    }
};

// Offroad Parking, counter "unlockss".
class LOCKMANAGERSCRIPT2 final : public CounterScreen {
public:
    LOCKMANAGERSCRIPT2() : CounterScreen(kOffroadParkingCounter, 10) {}
    template <class V>
    void describe(V& v) {
        describe_screen<LOCKMANAGERSCRIPT2>(v);
    }
};

}  // namespace progress
