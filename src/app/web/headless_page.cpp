#include "app/web/headless_page.hpp"

#include <emscripten/emscripten.h>

#include <memory>

#include "app/game.hpp"
#include "app/headless_run.hpp"
#include "platform/core/log.hpp"

namespace app::web {

namespace {

// clang-format off: the browser side, in JavaScript (== and != there: the macro splits === and !==).
EM_JS(void, busgame_report_done, (int exit_code, double frames, double logic_ms), {
    if (typeof window.busgameDone == 'function') window.busgameDone(exit_code, frames, logic_ms);
});
// clang-format on

// Wall-clock milliseconds of frames played before the page gets the thread back: long enough
// that yielding costs little, short enough that the page keeps drawing its log and stays
// responsive.
constexpr double kSliceMilliseconds = 30;

}  // namespace

void report_run_end(int exit_code, std::uint64_t frames, double logic_ms) {
    busgame_report_done(exit_code, static_cast<double>(frames), logic_ms);
}

namespace {

struct PageRun {
    platform::FakeClock clock;
    std::unique_ptr<Game> game;
    std::unique_ptr<HeadlessRun> run;
    double logic_ms = 0;  // wall-clock time spent playing frames, for the page's benchmark

    void slice() {
        const double start = emscripten_get_now();
        double now = start;
        bool going = true;
        while (going && now - start < kSliceMilliseconds) {
            going = run->frame();
            now = emscripten_get_now();
        }
        logic_ms += now - start;
        if (going) return;
        emscripten_cancel_main_loop();
        report_run_end(run->finish(), run->frames(), logic_ms);
    }
};

}  // namespace

bool start_headless_page(const Options& options) {
    std::string error;
    auto plan = autopilot::parse_play(options.play, error);
    if (!plan) {
        platform::log::error("play={}: {}", options.play, error);
        return false;
    }
    auto* page = new PageRun;  // kept for as long as the page is open
    page->game = Game::create(options, page->clock);
    if (!page->game) return false;
    page->run = std::make_unique<HeadlessRun>(*page->game, page->clock, options, std::move(*plan));
    platform::log::info("the autopilot plays {} in the page", options.play);
    // Nothing is drawn: the slices follow one another as soon as the page has run its own tasks,
    // not at the display's rate.
    emscripten_set_main_loop_arg([](void* self) { static_cast<PageRun*>(self)->slice(); }, page, 0, false);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return true;
}

}  // namespace app::web
