#include "app/web/headless_page.hpp"

#include <emscripten/emscripten.h>

#include <memory>

#include "app/game.hpp"
#include "app/menu_tour.hpp"
#include "platform/core/log.hpp"

namespace app::web {

namespace {

// clang-format off: the browser side, in JavaScript (== and != there: the macro splits === and !==).
EM_JS(void, busgame_report_done, (int exit_code), {
    if (typeof window.busgameDone == 'function') window.busgameDone(exit_code);
});
// clang-format on

constexpr double kFrameSeconds = 1.0 / 60.0;
// Frames played per animation frame of the page: a few milliseconds of work at a time.
constexpr int kFramesPerSlice = 120;

struct Run {
    platform::FakeClock clock;
    std::unique_ptr<Game> game;
    std::unique_ptr<MenuTour> tour;
    std::uint64_t frames = 0;
    std::uint64_t frame_cap = 0;

    void slice() {
        for (int i = 0; i < kFramesPerSlice && !ended(); ++i) {
            ++frames;
            clock.advance(kFrameSeconds);
            game->runtime().frame();
            tour->frame();
            if (frames % (60 * 60 * 5) == 0) {
                platform::log::info(
                    "progress: frame {} ({:.1f} s of game time), scene \"{}\", {} levels played", frames,
                    game->world().time().time, game->world().active_scene_name(), tour->results().size());
            }
        }
        if (ended()) finish();
    }
    bool ended() const { return tour->finished() || frames >= frame_cap; }
    void finish() {
        emscripten_cancel_main_loop();
        platform::log::info("headless run: {} frames, {} levels launched by the tour{}", frames,
                            tour->levels_launched(), tour->failed() ? ", the tour failed" : "");
        if (!tour->results().empty()) tour->log_summary();
        const bool ok = tour->finished() && !tour->failed() && tour->all_won();
        if (!ok)
            platform::log::error("headless run: a level that can be won was not won, or the tour failed");
        busgame_report_done(ok ? 0 : 1);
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
    auto* run = new Run;  // kept for as long as the page is open
    run->game = Game::create(options, run->clock);
    if (!run->game) return false;
    run->frame_cap = 60 * 60 * (10 + 6 * static_cast<std::uint64_t>(plan->level_count()));
    run->tour = std::make_unique<MenuTour>(run->game->world(), run->game->ui(), std::move(*plan),
                                           options.withdraw_consent, options.driver);
    platform::log::info("the autopilot plays {} in the page", options.play);
    emscripten_set_main_loop_arg([](void* self) { static_cast<Run*>(self)->slice(); }, run, 0, false);
    return true;
}

}  // namespace app::web
