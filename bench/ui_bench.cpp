// UI dispatch: pressing one button on a canvas of 500 buttons, by object path and by a click at
// a point delivered in the ui phase. The pressed button is the bottom one of the hit list, so the
// hit test scans every widget above it. Target: under 5 us per press while the layout is still.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "platform/core/clock.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_layout.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace {

using namespace platform;
using namespace platform::ui;

constexpr int kColumns = 25;
constexpr int kRows = 20;  // 500 buttons of 48x32 in a grid, each with a label

struct Grid {
    World world;
    FakeClock clock;
    Runtime runtime{world, clock};
    UiDispatcher ui;
    int clicks = 0;

    Grid() {
        runtime.add_system(ui);
        Object& canvas = world.create_object("Canvas");
        canvas.add_component<Canvas>();
        Object& panel = world.create_object("Grid", &canvas);
        RectLayout& panel_layout = panel.add_component<RectLayout>();
        panel_layout.set_anchors({0, 0}, {1, 1});
        panel_layout.set_size_delta({0, 0});
        panel.add_component<Image>();
        for (int i = 0; i < kColumns * kRows; ++i) {
            Object& o = world.create_object(fmt::format("B{}", i), &panel);
            RectLayout& l = o.add_component<RectLayout>();
            l.set_anchors({0, 0}, {0, 0});
            l.set_pivot({0, 0});
            l.set_anchored_position({float(i % kColumns) * 50 + 10, float(i / kColumns) * 34 + 10});
            l.set_size_delta({48, 32});
            o.add_component<Image>();
            o.add_component<Button>().on_click_listeners.push_back([this] { ++clicks; });
            world.create_object("Label", &o).add_component<Text>().set_raycast_target(false);
        }
        world.flush_starts();
    }
    void frame() {
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
};

void BM_PressByPath(benchmark::State& state) {
    Grid g;
    for (auto _ : state) {
        if (!g.ui.press(g.world, "/Canvas/Grid/B0")) state.SkipWithError("press failed");
    }
    if (g.clicks != static_cast<int>(state.iterations())) state.SkipWithError("clicks lost");
}
BENCHMARK(BM_PressByPath);

// A queued click and the ui phase that delivers it (without the rest of the frame).
void BM_ClickAtPoint(benchmark::State& state) {
    Grid g;
    const Vec2 point{30, 20};  // inside B0
    for (auto _ : state) {
        g.ui.click(point);
        g.ui.ui(g.world);
    }
    if (g.clicks != static_cast<int>(state.iterations())) state.SkipWithError("clicks lost");
}
BENCHMARK(BM_ClickAtPoint);

// A click right after a layout moved: the hit list measures every rect again first.
void BM_ClickAfterLayoutChange(benchmark::State& state) {
    Grid g;
    const Vec2 point{30, 20};
    RectLayout& moved = *g.world.find_path("/Canvas/Grid/B499")->get_component<RectLayout>();
    float x = 0;
    for (auto _ : state) {
        moved.set_anchored_position({x = 1000 - x, 700});
        g.ui.click(point);
        g.ui.ui(g.world);
    }
    if (g.clicks != static_cast<int>(state.iterations())) state.SkipWithError("clicks lost");
}
BENCHMARK(BM_ClickAfterLayoutChange);

// A whole frame with nothing to deliver: what the UI costs when idle.
void BM_IdleFrame(benchmark::State& state) {
    Grid g;
    for (auto _ : state) g.frame();
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
