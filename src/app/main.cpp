// busgame: the program. Parses the command line, sets up logging in the data directory, builds
// the game and runs it in a window when a display is available, else (or with --headless) headless.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "app/decal_command.hpp"
#include "app/desktop/desktop_app.hpp"
#include "app/game.hpp"
#include "app/map_command.hpp"
#include "app/menu_tour.hpp"
#include "app/options.hpp"
#include "platform/core/log.hpp"

namespace {

platform::log::Level level_from(const std::string& name) {
    using platform::log::Level;
    if (name == "debug") return Level::debug;
    if (name == "warning") return Level::warning;
    if (name == "error") return Level::error;
    return Level::info;
}

// Headless frames run on a fake clock at 60 frames per second of game time, as fast as the CPU
// allows, while the tour plays its levels. Without a frame count the run ends with the tour.
int run_headless(app::Game& game, platform::FakeClock& clock, const app::Options& options,
                 app::autopilot::PlayPlan plan) {
    const std::optional<std::uint64_t> frame_limit = options.frames;
    constexpr double kFrameSeconds = 1.0 / 60.0;
    // Ten minutes of game time for the menus and six for every level bound a run that hangs.
    const std::uint64_t tour_frame_cap = 60 * 60 * (10 + 6 * static_cast<std::uint64_t>(plan.level_count()));
    if (options.driver == app::autopilot::DriverKind::keyboard)
        platform::log::info("headless run: the levels are driven from the keyboard, as a person does");
    app::MenuTour tour(game.world(), game.ui(), std::move(plan), options.withdraw_consent, options.driver);
    const std::uint64_t frames = frame_limit.value_or(tour_frame_cap);
    const std::uint64_t report_every = frame_limit ? std::max<std::uint64_t>(frames / 10, 1) : 60 * 60 * 5;
    std::uint64_t i = 0;
    while (i < frames && !game.app().quit_requested() && !(tour.finished() && !frame_limit)) {
        ++i;
        clock.advance(kFrameSeconds);
        game.runtime().frame();
        tour.frame();
        if (i % report_every == 0 || i == frames) {
            platform::log::info(
                "progress: frame {}/{} ({:.1f} s of game time), scene \"{}\", {} levels played", i, frames,
                game.world().time().time, game.world().active_scene_name(), tour.results().size());
        }
    }
    platform::log::info("headless run: {} frames, {} levels launched by the tour{}", i,
                        tour.levels_launched(), tour.failed() ? ", the tour failed" : "");
    if (!tour.results().empty()) tour.log_summary();
    if (tour.failed()) return EXIT_FAILURE;
    if (!frame_limit && !tour.finished()) {
        platform::log::error("headless run: the tour did not finish within {} frames", frames);
        return EXIT_FAILURE;
    }
    if (options.min_wins) {
        const double won = tour.win_percent();
        platform::log::info("headless run: {:.1f} % of the levels won ({:.0f} % needed)", won,
                            *options.min_wins);
        if (won < *options.min_wins) {
            platform::log::error("headless run: fewer levels won than needed");
            return EXIT_FAILURE;
        }
    } else if (!tour.all_won()) {
        platform::log::error("headless run: a level that can be won was not won");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto exit_code = app::parse_options(argc, argv, options)) return *exit_code;
    if (options.map) return app::run_map_command(options.content_dir, *options.map);
    if (options.decal) return app::run_decal_command(*options.decal);

    platform::log::set_level(level_from(options.log_level));
    std::error_code ec;
    std::filesystem::create_directories(options.data_dir, ec);
    if (ec || !platform::log::set_file(options.data_dir / "busgame.log")) {
        platform::log::warning("cannot write the log file in {}; logging to the console only",
                               options.data_dir.string());
    }

    const bool has_display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!options.headless && has_display) {
        if (auto exit_code = app::desktop::DesktopApp::run(options)) return *exit_code;
        platform::log::info("the game window cannot be opened; running headless");
    }

    options.headless = true;
    platform::FakeClock clock;
    auto game = app::Game::create(options, clock);
    if (!game) return EXIT_FAILURE;
    std::string error;
    auto plan =
        options.play.empty() ? app::autopilot::tour_plan() : app::autopilot::parse_play(options.play, error);
    return run_headless(*game, clock, options, std::move(*plan));
}
