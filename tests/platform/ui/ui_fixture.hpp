#pragma once
// Shared set-up of the UI tests: a TestWorld with the UI types registered, a UI dispatcher in its
// frame, and Calls, a component whose operations write what they were called with into a log.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/rect_layout.hpp"
#include "platform/ui/register_types.hpp"
#include "platform/ui/ui_dispatcher.hpp"
#include "support/test_world.hpp"

namespace platform::ui {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << fmt::format("({}, {})..({}, {})", r.min.x, r.min.y, r.max.x, r.max.y);
}

}  // namespace platform::ui

namespace platform::ui::test {

class Calls final : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.operation("Ping", &Calls::Ping);
        v.operation("Log", &Calls::Log);
        v.operation("Count", &Calls::Count);
        v.operation("SetVolume", &Calls::SetVolume);
        v.operation("SetSound", &Calls::SetSound);
        v.operation("SetName", &Calls::SetName);
    }
    void Ping() { log.emplace_back("ping"); }
    void Log(std::string text) { log.push_back(std::move(text)); }
    void Count(int n) { log.push_back(fmt::format("count {}", n)); }
    void SetVolume(float v) { log.push_back(fmt::format("volume {}", v)); }
    void SetSound(bool on) { log.push_back(fmt::format("sound {}", on)); }
    void SetName(std::string name) { log.push_back("name " + name); }

    std::vector<std::string> log;
};

struct UiTest : ::testing::Test {
    UiTest() {
        register_types(tw.registry());
        tw.registry().add<Calls>("Calls");
        tw.runtime().add_system(ui);
    }

    // The log of the Calls component on /Logic.
    std::vector<std::string>& log() { return tw.component<Calls>("/Logic").log; }
    // A point in screen pixels at fractions (fx, fy) of the object's rect.
    Vec2 point_in(std::string_view path, float fx = 0.5f, float fy = 0.5f) {
        const Rect r = tw.component<RectLayout>(path).screen_rect();
        return {r.min.x + r.width() * fx, r.min.y + r.height() * fy};
    }
    // A click at a point, delivered in the next frame.
    void click(Vec2 p) {
        ui.click(p);
        tw.step();
    }

    platform::test::TestWorld tw;
    UiDispatcher ui;
};

}  // namespace platform::ui::test
