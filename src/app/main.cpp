// busgame: the program. Parses the command line, sets up logging in the data directory, builds
// the game and runs it in a window when a display is available, else (or with --headless) headless.
#include <cstdlib>
#include <system_error>

#include "app/decal_command.hpp"
#include "app/desktop/desktop_app.hpp"
#include "app/game.hpp"
#include "app/headless_run.hpp"
#include "app/map_command.hpp"
#include "app/options.hpp"
#include "platform/core/log.hpp"

int main(int argc, char** argv) {
    app::Options options;
    // A value from parse_options ends the program with that exit code; only an empty result lets
    // the run go on with the filled options.
    if (auto exit_code = app::parse_options(argc, argv, options)) return *exit_code;
    if (options.map) return app::run_map_command(options.content_dir, *options.map);
    if (options.decal) return app::run_decal_command(*options.decal);

    // The map and decal commands return above, so they run without the log level set and without
    // the log file.
    platform::log::set_level(platform::log::level_named(options.log_level));
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, and a directory that already
    // exists is not an error.
    std::filesystem::create_directories(options.data_dir, ec);
    if (ec || !platform::log::set_file(options.data_dir / "busgame.log")) {
        platform::log::warning("cannot write the log file in {}; logging to the console only",
                               options.data_dir.string());
    }

    // Only the pointers are tested, so a variable that is set but empty still counts as a display.
    const bool has_display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!options.headless && has_display) {
        // An empty result means no window was opened, and control falls through to the headless
        // run.
        if (auto exit_code = app::desktop::DesktopApp::run(options)) return *exit_code;
        platform::log::info("the game window cannot be opened; running headless");
    }

    // Set before Game::create, which gets these options, because this point is also reached
    // without --headless.
    options.headless = true;
    platform::FakeClock clock;
    auto game = app::Game::create(options, clock);
    if (!game) return EXIT_FAILURE;
    std::string error;
    auto plan =
        options.play.empty() ? app::autopilot::tour_plan() : app::autopilot::parse_play(options.play, error);
    app::HeadlessRun run(*game, clock, options, std::move(*plan));
    while (run.frame()) {
    }
    return run.finish();
}
