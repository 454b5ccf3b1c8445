#pragma once
// CounterScreen: the shared implementation of the counter level screens (LOCKMANAGERSCRIPT ..
// LOCKMANAGERSCRIPT2). Each level k has a pressable button object bk (hidden while closed)
// and a lock object lockk (shown while closed); level 1 is laid out open. When the screen first
// becomes active it reads its mode's counter c and opens levels 2..min(c, N): a counter above
// the screen's last button opens every button rather than none. The tick of each level the
// counter has passed (a finished level) is shown. Each member's row (kRow, in the .cpp) names
// its mode, whose counter it reads, and its number of buttons.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "progress/mode_id.hpp"
#include "progress/progress_keys.hpp"

namespace platform {
class Object;
}

namespace progress {

inline constexpr int kMaxCounterButtons = 20;

// "b1".."b20" and "lock1".."lock20", for the field lists.
const char* counter_button_name(int level);
const char* counter_lock_name(int level);

struct CounterScreenRow {
    Mode mode;    // a mode with a progress counter
    int buttons;  // levels 1..this, at most kMaxCounterButtons
};

class CounterScreen : public platform::Component {
public:
    explicit CounterScreen(const CounterScreenRow& row);

    void start() override;
    // Opens levels 2..k (unlocklevel2 .. unlocklevelN).
    void open_up_to(int k);

    std::array<platform::Ref<platform::Object>, kMaxCounterButtons> b;     // b1.. at index 0..
    std::array<platform::Ref<platform::Object>, kMaxCounterButtons> lock;  // lock1.. at index 0..
    std::vector<platform::Ref<platform::Object>> FinishedTick;             // level k at index k - 1

protected:
    template <class Self, class V>
    void describe_screen(V& v) {
        for (int k = 1; k <= row_.buttons; ++k)
            v.field(counter_button_name(k), b[static_cast<std::size_t>(k - 1)]);
        for (int k = 1; k <= row_.buttons; ++k)
            v.field(counter_lock_name(k), lock[static_cast<std::size_t>(k - 1)]);
        v.field("FinishedTick", FinishedTick);
        for (int k = 2; k <= row_.buttons; ++k) {
            v.operation("unlocklevel" + std::to_string(k), [k](Self& self) { self.open_up_to(k); });
        }
    }

private:
    const CounterScreenRow& row_;
    const ProgressCounter& counter_;
};

// Fields, operations and row of a member.
template <class Self>
class CounterScreenMember : public CounterScreen {
public:
    CounterScreenMember() : CounterScreen(Self::kRow) {}
    template <class V>
    void describe(V& v) {
        describe_screen<Self>(v);
    }
};

// Passenger levels, counter "unlock".
class LOCKMANAGERSCRIPT final : public CounterScreenMember<LOCKMANAGERSCRIPT> {
public:
    static const CounterScreenRow kRow;
};

// City Parking, counter "unlocks".
class LOCKMANAGERSCRIPT1 final : public CounterScreenMember<LOCKMANAGERSCRIPT1> {
public:
    static const CounterScreenRow kRow;
};

// Offroad Parking, counter "unlockss".
class LOCKMANAGERSCRIPT2 final : public CounterScreenMember<LOCKMANAGERSCRIPT2> {
public:
    static const CounterScreenRow kRow;
};

}  // namespace progress
