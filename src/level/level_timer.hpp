#pragma once
// Level clocks: Timer, the parking level's count-down, which shows the fail panel at time-out
// (the game keeps running, so the spot can still be reached); Coundowntimer, the passenger
// count-down, which falls by one every 2 seconds and stops the game when it passes 0 before
// the passengers alight.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/text.hpp"

namespace level {

using platform::Object;
using platform::Ref;

class Timer final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("timeRemaining", timeRemaining);
        v.field("timerIsRunning", timerIsRunning);
        v.field("timeText", timeText);
        v.field("LevelFailed", LevelFailed);
    }

    void on_create() override;
    void start() override { timerIsRunning = true; }
    void update() override;

    // "MM:SS" of t + 1 seconds, as the timer shows it.
    static std::string display(float t);

    float timeRemaining = 10;
    bool timerIsRunning = false;
    Ref<platform::ui::Text> timeText;
    Ref<Object> LevelFailed;
    static inline Ref<Timer> Instance;

private:
    int shown_ = -1000000;  // whole seconds on display
};

class Coundowntimer final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("totaltime", totaltime);
        v.field("timeleft", timeleft);
    }

    void start() override;

    std::int32_t totaltime = 0;
    Ref<Object> over;  // the object named "overtimer", kept active at zero scale
    Ref<platform::ui::Text> timeleft;

private:
    platform::Sequence count_down();
};

}  // namespace level
