// busgame: the program. Parses the command line, sets up logging in the data directory, builds
// the game and runs it headless (the desktop front end opens a window when one is available).
#include <cstdlib>
#include <system_error>

#include "app/game.hpp"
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

// Headless frames run on a fake clock at 60 frames per second of game time, as fast as the CPU allows.
int run_headless(app::Game& game, platform::FakeClock& clock, std::uint64_t frames) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    const std::uint64_t report_every = frames >= 10 ? frames / 10 : 1;
    for (std::uint64_t i = 1; i <= frames && !game.app().quit_requested(); ++i) {
        clock.advance(kFrameSeconds);
        game.runtime().frame();
        if (i % report_every == 0 || i == frames) {
            platform::log::info("progress: frame {}/{} ({:.1f} s of game time), scene \"{}\"", i, frames,
                                game.world().time().time, game.world().active_scene_name());
        }
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto exit_code = app::parse_options(argc, argv, options)) return *exit_code;

    platform::log::set_level(level_from(options.log_level));
    std::error_code ec;
    std::filesystem::create_directories(options.data_dir, ec);
    if (ec || !platform::log::set_file(options.data_dir / "busgame.log")) {
        platform::log::warning("cannot write the log file in {}; logging to the console only",
                               options.data_dir.string());
    }

    const bool has_display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!options.headless && has_display) {
        platform::log::info("the game window is not available in this build; running headless");
    }

    // Until the window exists the game always runs headless.
    options.headless = true;
    platform::FakeClock clock;
    auto game = app::Game::create(options, clock);
    if (!game) return EXIT_FAILURE;
    constexpr std::uint64_t kDefaultHeadlessFrames = 600;
    return run_headless(*game, clock, options.frames.value_or(kDefaultHeadlessFrames));
}
