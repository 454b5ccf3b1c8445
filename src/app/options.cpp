/*
 * Turns the command line into an Options value, or into an exit code when the program should stop
 * at once. Defaults that depend on the machine are filled in first, then the options are declared
 * with their checks, then the parse runs, and last come the values that depend on several options
 * or on whether one was given. Many options write straight into the result; others go through
 * local variables, which are copied over only when the option or subcommand was used. The
 * validators at the top look at the raw text before it is converted, so they can refuse input that
 * would convert to a misleading number.
 */
#include "app/options.hpp"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/autopilot/play_plan.hpp"
#include "app/content_location.hpp"

#ifndef BUSGAME_CONTENT_DIR
#define BUSGAME_CONTENT_DIR "content"
#endif

namespace app {

std::filesystem::path default_data_dir() {
    // A variable that is set but empty counts as unset. XDG_DATA_HOME=/x gives /x/busgame;
    // otherwise HOME=/home/u gives /home/u/.local/share/busgame. The path is only put together
    // here; no folder is made.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "busgame";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "busgame";
    return std::filesystem::current_path() / "busgame-data";
}

namespace {

// A count or a seed is a whole number that fits 64 bits; anything else (a sign, a fraction, too
// many digits) is refused rather than wrapped round or saturated.
CLI::Validator whole_number(const char* what, std::uint64_t lowest) {
    // A validator returns an empty string to accept and a message to refuse. The lambda keeps the
    // pointer `what`, not a copy of its text, so the text must outlive the validator, as a string
    // literal does.
    return CLI::Validator(
        [what, lowest](const std::string& value) -> std::string {
            std::uint64_t number = 0;
            const char* end = value.data() + value.size();
            // For an unsigned number from_chars takes no sign or leading space. "-1" fails
            // outright, "12x" and "1.5" stop before the end, and 18446744073709551616 is out of
            // range.
            const auto [at, ec] = std::from_chars(value.data(), end, number);
            if (value.empty() || ec != std::errc{} || at != end || number < lowest)
                return fmt::format("{} is a whole number from {} to 18446744073709551615, not \"{}\"", what,
                                   lowest, value);
            return {};
        },
        "");
}

// "nan" and "inf" read as numbers and NaN passes every range check (each comparison with it is
// false), so a NaN or infinite time, share or size (or one beyond a double's range, which would
// read as infinite) is refused before any range is looked at.
const CLI::Validator kFinite(
    [](const std::string& value) -> std::string {
        // strtod rather than from_chars: not every C++ library this builds with reads doubles there.
        char* at = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would refuse a good number.
        errno = 0;
        const double number = std::strtod(value.c_str(), &at);
        // Only text that was read to its end is judged here. "1e999" is refused through ERANGE and
        // "inf" through isfinite, while "5x" passes on to the conversion.
        if (!value.empty() && at == value.c_str() + value.size() &&
            (errno == ERANGE || !std::isfinite(number)))
            return "\"" + value + "\" is not a finite number of a usable size";
        return {};  // not a number at all: the option's own conversion refuses it
    },
    "");

// An empty folder name would put the save store into whatever folder the game was started from.
const CLI::Validator kFolderName(
    [](const std::string& value) -> std::string {
        return value.empty() ? "a folder name cannot be empty" : "";
    },
    "");

}  // namespace

// Returns nothing when the run should go on, else the code to exit with: 0 after --help, non-zero
// after a bad command line. The text for the user has been printed by then. Options bound to `out`
// may already have been written when a code comes back, so `out` is complete only when nothing is
// returned.
std::optional<int> parse_options(int argc, char** argv, Options& out) {
    CLI::App cli{
        "busgame: drive the bus, carry the passengers, park it.\n"
        "Opens the game window when a display is available; with --headless, or without a\n"
        "display, the same game runs without a window and plays itself, printing what happens."};
    // Both folders must be set before their options are declared, since capture_default_str copies
    // the current value into the help text at that moment.
    out.data_dir = default_data_dir();
    const std::filesystem::path build_tree[] = {BUSGAME_CONTENT_DIR};
    // A program can be started with argc 0, and then there is no name in argv[0] to pass on.
    out.content_dir = find_content_dir(running_program(argc > 0 ? argv[0] : nullptr), build_tree);
    std::uint64_t frames = 0;
    cli.add_flag("--headless", out.headless, "Run without a window; the game plays itself");
    // Bound to a local, so that out.frames changes only when the option was given. The option
    // pointer is kept to ask that after the parse.
    auto* frames_opt = cli.add_option("--frames", frames, "Stop after this many frames")
                           ->check(whole_number("a frame count", 1));
    cli.add_option("--data-dir", out.data_dir, "Folder of the save store and the log file")
        ->capture_default_str()
        ->check(kFolderName);
    // The check runs on a folder named on the command line, not on the default, so a default
    // folder that does not exist is not reported here.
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
                   "Play these levels and exit non-zero if one is not won: headless, or in the window, where "
                   "the autopilot drives the menus and the bus for you to watch. MODE plays its first "
                   "level, MODE:N level N, MODE:N-M levels N to M, MODE:all every level of the mode, all "
                   "every level of every mode; a comma-separated list plays its items in order "
                   "(passenger:all,challenging:all). Modes:\n" +
                       autopilot::play_help())
        ->check([](const std::string& value) {
            // The list is parsed here only to report a mistake while the command line is read; the
            // result is dropped and out.play keeps the text.
            std::string error;
            return autopilot::parse_play(value, error) ? std::string() : error;
        });
    // Held as text for the membership check and the help, and turned into a DriverKind after the
    // parse.
    std::string driver = "autopilot";
    cli.add_option("--driver", driver,
                   "Headless: who drives the levels. autopilot: steers, accelerates and brakes exactly "
                   "and at once. keyboard: the same planner, driving as a person at a keyboard does: "
                   "only the on/off keys (up, down, left, right, space) through the keyboard's ramps, "
                   "the keys held changing at most 10 times a second, acting on what it saw 250 ms "
                   "before; the run then succeeds when --min-wins percent of the levels are won")
        ->check(CLI::IsMember({"autopilot", "keyboard"}))
        ->capture_default_str();
    // The value 0 is a valid request, so whether the option was given is asked of min_wins_opt
    // rather than read from the number.
    double min_wins = 0;
    auto* min_wins_opt =
        cli.add_option("--min-wins", min_wins,
                       fmt::format("Headless: exit 0 when at least this percentage of the levels to play is "
                                   "won. A lost level (or one not ended in time) is replayed once; a level "
                                   "lost twice leaves the levels after it in its mode locked, and those "
                                   "count as not won. Default: every level with the autopilot, {:.0f} with "
                                   "--driver keyboard",
                                   kKeyboardMinWins))
            ->check(kFinite)
            ->check(CLI::Range(0.0, 100.0));
    // Zero is allowed as a seed, unlike a frame count, so it cannot stand for "not given";
    // seed_opt tells the two apart.
    std::uint64_t seed = 0;
    auto* seed_opt = cli.add_option("--seed", seed,
                                    "Seed of every random choice of the run (ad networks, house ads, ad "
                                    "moments, weather, the opponent draw): the same seed makes the same "
                                    "choices, so a headless run repeats. Analytics ids stay unique. "
                                    "Default: fresh seeds each run")
                         ->check(whole_number("a seed", 0));
    std::uint64_t ad_seed = 0;
    auto* ad_seed_opt = cli.add_option("--ad-seed", ad_seed,
                                       "Seed of the simulated ad networks (default: one made from --seed, "
                                       "else the one in the ad settings)")
                            ->check(whole_number("a seed", 0));
    cli.add_option("--ad-settings", out.ad_settings,
                   "How the simulated ad networks behave (fill rate, latency, failures, watched or skipped, "
                   "expiry): a file in the form of ads/simulation.json in the content folder, read instead "
                   "of it")
        ->check(CLI::ExistingFile);
    cli.add_flag("--withdraw-consent", out.withdraw_consent,
                 "Headless: back on the home screen after the first level, the player withdraws consent "
                 "on the profile screen, gives it again when asked and plays on");
    // The positional arguments are taken in the order they are declared: scene, level, out. They
    // are required only when the subcommand is used, so a normal run does not need them.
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
    // Options the subcommand does not know are passed up to the main command, so --content may
    // also stand after "map". Without this it would be an error there.
    map_cmd->fallthrough();
    DecalRequest decal;
    // Each option takes three numbers, and the checks run on each of them. The arrays reach the
    // request only if their option was given, so its own defaults are not overwritten by these
    // zeros.
    std::array<float, 3> decal_center{}, decal_size{}, decal_rotation{};
    auto* decal_cmd = cli.add_subcommand(
        "decal", "Wrap a caustic decal box around the mesh of an OBJ file and write the decal mesh as OBJ");
    decal_cmd->add_option("in", decal.in, "OBJ file with the mesh to cover")
        ->required()
        ->check(CLI::ExistingFile);
    decal_cmd
        ->add_option("out", decal.out, "OBJ file to write the decal mesh to (in the box's unit-cube space)")
        ->required();
    auto* center_opt =
        decal_cmd->add_option("--center", decal_center, "Centre of the decal box (x y z)")->check(kFinite);
    // An extent of 0 is accepted; a negative one is refused.
    auto* size_opt = decal_cmd->add_option("--size", decal_size, "Extents of the decal box (x y z)")
                         ->check(kFinite)
                         ->check(CLI::NonNegativeNumber);
    auto* rotation_opt =
        decal_cmd->add_option("--rotation", decal_rotation, "Turn of the box, Euler degrees (x y z)")
            ->check(kFinite);
    decal_cmd
        ->add_option("--max-angle", decal.max_angle,
                     "Leave out faces turned this many degrees or more from -z")
        ->check(kFinite)
        ->check(CLI::Range(0.0f, 180.0f))
        ->capture_default_str();
    decal_cmd->add_option("--push", decal.push, "Lift the decal off the surfaces by this much (box units)")
        ->check(kFinite)
        ->capture_default_str();
    decal_cmd->fallthrough();
    double after = 0;
    cli.add_option("--width", out.width, "Window width in screen points")
        ->check(CLI::Range(320, 7680))
        ->capture_default_str();
    cli.add_option("--height", out.height, "Window height in screen points")
        ->check(CLI::Range(200, 4320))
        ->capture_default_str();
    cli.add_flag("--fullscreen", out.fullscreen, "Start in full screen (F11 toggles)");
    bool no_frame_cap = false;
    cli.add_flag("--no-frame-cap", no_frame_cap,
                 "Draw frames as fast as the machine can: no vsync and no pacing to the display's "
                 "refresh rate (for measuring the frame rate; the end-of-run log says it)");
    std::string quality;
    // The match is exact, so "High" is refused, and the conversion after the parse sees only the
    // three listed words.
    auto* quality_opt =
        cli.add_option("--quality", quality,
                       "Render quality for this run, whatever the settings say (low, medium, high)")
            ->check(CLI::IsMember({"low", "medium", "high"}));
    auto* shot_opt =
        cli.add_option("--screenshot", out.screenshot,
                       "Write a PNG of the window to this file after --after seconds, then exit");
    auto* after_opt =
        cli.add_option("--after", after,
                       "End the windowed run after this many seconds of real time; with --play, counted from "
                       "the start of the first level played (busgame --play city:3 --screenshot out.png "
                       "--after 20 pictures City Parking level 3 twenty seconds in)")
            ->check(kFinite)
            ->check(CLI::NonNegativeNumber);
    // --screenshot without --after is a parse error, as nothing would say when to take the
    // picture. --after may still be used alone.
    shot_opt->needs(after_opt);
    // The pair makes the option take two words: "--capture-every 0.5 shots" gives 0.5 and "shots".
    std::pair<double, std::string> capture;
    auto* capture_opt = cli.add_option(
        "--capture-every", capture,
        "SECONDS DIR: write the window's picture every SECONDS of real time into DIR "
        "(frame-00001.png, frame-00002.png...), counted like --after; the rows are stored "
        "unfiltered, so zlib alone reads them back (scripts/record_clip.py makes a clip of them)");
    capture_opt->needs(after_opt);
    try {
        // The locals and fields bound above are written during this call, so they must still be
        // alive here. --help also arrives as a ParseError, and exit prints the help or the error
        // and returns the matching code.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*frames_opt) out.frames = frames;
    // The whole request is copied only if its subcommand was used, so a filled out.map or
    // out.decal tells the caller which tool to run.
    if (*map_cmd) out.map = map;
    if (*decal_cmd) {
        if (*center_opt) decal.center = decal_center;
        if (*size_opt) decal.size = decal_size;
        if (*rotation_opt) decal.rotation = decal_rotation;
        out.decal = decal;
    }
    if (driver == "keyboard") out.driver = autopilot::DriverKind::keyboard;
    // This reads out.driver, so the driver must be settled first. A given value wins even if it is
    // 0: "--driver keyboard --min-wins 0" keeps 0 instead of the keyboard default. With neither,
    // out.min_wins is left as it was.
    if (*min_wins_opt) {
        out.min_wins = min_wins;
    } else if (out.driver == autopilot::DriverKind::keyboard) {
        out.min_wins = kKeyboardMinWins;
    }
    if (*seed_opt) out.seed = seed;
    if (*ad_seed_opt) out.ad_seed = ad_seed;
    if (out.remote_config_url.empty()) {
        const auto shipped = out.content_dir / "remote" / "remote-config.json";
        out.remote_config_url = "file://" + std::filesystem::absolute(shipped).string();
    }
    if (*after_opt) out.after = after;
    if (*capture_opt) {
        if (capture.first <= 0) {
            // The try block is over, so the error is handed to exit directly instead of thrown;
            // the user sees it in the same form as a parse error.
            return cli.exit(
                CLI::ValidationError("--capture-every", "the interval must be more than 0 seconds"));
        }
        out.capture_every = capture.first;
        out.capture_dir = capture.second;
    }
    // The flag is worded as a negative and the field as a positive, so without the flag the cap is
    // on.
    out.frame_cap = !no_frame_cap;
    if (*quality_opt) out.quality = platform::render::parse_render_quality(quality);
    return std::nullopt;
}

}  // namespace app
