/*
 * Steps the game and the menu tour together on a fake clock, then turns the outcome into an exit
 * code. The caller repeats frame() until it returns false and then calls finish(), which reads the
 * tour's results without playing further. A frame limit changes both halves: the run continues
 * after the tour has ended, and an unfinished tour is no failure in itself.
 */
#include "app/headless_run.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/game.hpp"
#include "platform/core/log.hpp"

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::uint64_t kFramesPerMinute = 60 * 60;

}  // namespace

// frames_ and report_every_ are declared before tour_, so the level count is read before the plan
// is moved away. Without a limit, 5 levels give 10 + 6 * 5 = 40 minutes, or 144000 frames. The
// report interval is at least 1, because a limit under 10 would otherwise make frame() take a
// remainder by 0.
HeadlessRun::HeadlessRun(Game& game, platform::FakeClock& clock, const Options& options,
                         autopilot::PlayPlan plan)
    : game_(game),
      clock_(clock),
      frame_limit_(options.frames),
      min_wins_(options.min_wins),
      frames_(options.frames.value_or(kFramesPerMinute *
                                      (10 + 6 * static_cast<std::uint64_t>(plan.level_count())))),
      report_every_(options.frames ? std::max<std::uint64_t>(frames_ / 10, 1) : kFramesPerMinute * 5),
      tour_(game.world(), game.ui(), std::move(plan), options.withdraw_consent, options.driver) {
    if (options.driver == autopilot::DriverKind::keyboard)
        platform::log::info("headless run: the levels are driven from the keyboard, as a person does");
}

bool HeadlessRun::over() const {
    return frame_ >= frames_ || game_.app().quit_requested() || (tour_.finished() && !frame_limit_);
}

bool HeadlessRun::frame() {
    if (over()) return false;
    ++frame_;
    // Time moves first, so the game's frame sees the new time, and the tour then acts on what that
    // frame produced.
    clock_.advance(kFrameSeconds);
    game_.runtime().frame();
    tour_.frame();
    if (frame_ % report_every_ == 0 || frame_ == frames_) {
        platform::log::info("progress: frame {}/{} ({:.1f} s of game time), scene \"{}\", {} levels played",
                            frame_, frames_, game_.world().time().time, game_.world().active_scene_name(),
                            tour_.results().size());
    }
    return true;
}

int HeadlessRun::finish() const {
    platform::log::info("headless run: {} frames, {} levels launched by the tour{}", frame_,
                        tour_.levels_launched(), tour_.failed() ? ", the tour failed" : "");
    if (!tour_.results().empty()) tour_.log_summary();
    if (tour_.failed()) return EXIT_FAILURE;
    // Applies to a run that used up its cap and also to one where the game asked to quit before
    // the tour was done.
    if (!frame_limit_ && !tour_.finished()) {
        platform::log::error("headless run: the tour did not finish within {} frames", frames_);
        return EXIT_FAILURE;
    }
    // A win threshold replaces the demand that all_won() makes below; a percentage equal to the
    // threshold passes.
    if (min_wins_) {
        const double won = tour_.win_percent();
        platform::log::info("headless run: {:.1f} % of the levels won ({:.0f} % needed)", won, *min_wins_);
        if (won < *min_wins_) {
            platform::log::error("headless run: fewer levels won than needed");
            return EXIT_FAILURE;
        }
    } else if (!tour_.all_won()) {
        platform::log::error("headless run: a level that can be won was not won");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace app
