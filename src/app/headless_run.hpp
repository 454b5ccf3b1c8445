#pragma once
// HeadlessRun: the autopilot's run of a play plan without a window, one frame at a time on the
// fake clock at 60 frames per second of game time. The headless program steps it in a loop as
// fast as the CPU allows; the browser page steps it in slices between which it yields to the
// page. Both log the same lines: a progress line now and then, how the run ended and the summary
// table. A run without a frame limit ends with the tour; a capped number of frames (ten minutes
// of game time for the menus and six for every level) bounds a run that hangs.
#include <cstdint>
#include <optional>

#include "app/autopilot/play_plan.hpp"
#include "app/menu_tour.hpp"
#include "app/options.hpp"
#include "platform/core/clock.hpp"

namespace app {

class Game;

class HeadlessRun {
public:
    // `game` and `clock` (the one the game was built over) outlive the run.
    HeadlessRun(Game& game, platform::FakeClock& clock, const Options& options, autopilot::PlayPlan plan);

    // Plays one frame; false, without playing it, once the run is over: the tour finished, the
    // frame limit reached or the game asked to quit.
    bool frame();
    // Logs how the run went and the summary; the exit code of the run (0 when it succeeded).
    int finish() const;

    std::uint64_t frames() const { return frame_; }

private:
    bool over() const;

    Game& game_;
    platform::FakeClock& clock_;
    std::optional<std::uint64_t> frame_limit_;
    std::optional<double> min_wins_;
    std::uint64_t frames_;        // the frame limit, or the cap of a run that ends with the tour
    std::uint64_t report_every_;  // frames between progress lines
    MenuTour tour_;
    std::uint64_t frame_ = 0;
};

}  // namespace app
