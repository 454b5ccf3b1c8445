#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "app/autopilot/play_plan.hpp"

#ifndef BUSGAME_CONTENT_DIR
#define BUSGAME_CONTENT_DIR "content"
#endif

namespace app {

std::filesystem::path default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "busgame";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "busgame";
    return std::filesystem::current_path() / "busgame-data";
}

std::optional<int> parse_options(int argc, char** argv, Options& out) {
    CLI::App cli{
        "busgame: drive the bus, carry the passengers, park it.\n"
        "Opens the game window when a display is available; with --headless, or without a\n"
        "display, the same game runs without a window and plays itself, printing what happens."};
    out.data_dir = default_data_dir();
    out.content_dir = BUSGAME_CONTENT_DIR;
    std::uint64_t frames = 0;
    cli.add_flag("--headless", out.headless, "Run without a window; the game plays itself");
    auto* frames_opt =
        cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", out.data_dir, "Folder of the save store and the log file")
        ->capture_default_str();
    cli.add_option("--content", out.content_dir, "Folder of the game content (build.json and scenes)")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    cli.add_option("--log-level", out.log_level, "Lowest level of log lines shown")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}))
        ->capture_default_str();
    cli.add_option("--remote-config", out.remote_config_url,
                   "URL of the remote configuration document (file://, http:// or https://); default: "
                   "remote/remote-config.json in the content folder");
    cli.add_option("--analytics-url", out.analytics_url,
                   "Also post analytics events in batches to this http(s) URL (kept on disk while offline)");
    cli.add_option("--play", out.play,
                   "Headless: play these levels and exit non-zero if one is lost. MODE plays its first "
                   "level, MODE:N level N, MODE:all every level of the mode, all every level of every "
                   "mode. Modes:\n" +
                       autopilot::play_help())
        ->check([](const std::string& value) {
            std::string error;
            return autopilot::parse_play(value, error) ? std::string() : error;
        });
    MapRequest map;
    auto* map_cmd = cli.add_subcommand(
        "map",
        "Draw a top-down picture of a level (roads, barriers, parking spot, stops, route, start) as a PNG");
    map_cmd
        ->add_option("scene", map.scene,
                     "Gameplay scene: its build-list name (\"parkingmood 2\") or file name")
        ->required();
    map_cmd->add_option("level", map.level, "Level number")->required()->check(CLI::PositiveNumber);
    map_cmd->add_option("out", map.out, "PNG file to write")->required();
    map_cmd->add_option("--size", map.size, "Width and height of the picture in pixels")
        ->check(CLI::Range(64, 8192))
        ->capture_default_str();
    map_cmd->fallthrough();
    double after = 0;
    cli.add_option("--width", out.width, "Window width in screen points")
        ->check(CLI::Range(320, 7680))
        ->capture_default_str();
    cli.add_option("--height", out.height, "Window height in screen points")
        ->check(CLI::Range(200, 4320))
        ->capture_default_str();
    cli.add_flag("--fullscreen", out.fullscreen, "Start in full screen (F11 toggles)");
    auto* shot_opt =
        cli.add_option("--screenshot", out.screenshot,
                       "Write a PNG of the window to this file after --after seconds, then exit");
    auto* after_opt =
        cli.add_option("--after", after, "End the windowed run after this many seconds of real time")
            ->check(CLI::NonNegativeNumber);
    shot_opt->needs(after_opt);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*frames_opt) out.frames = frames;
    if (*map_cmd) out.map = map;
    if (out.remote_config_url.empty()) {
        const auto shipped = out.content_dir / "remote" / "remote-config.json";
        out.remote_config_url = "file://" + std::filesystem::absolute(shipped).string();
    }
    if (*after_opt) out.after = after;
    return std::nullopt;
}

}  // namespace app
