#pragma once
// Command-line options of the busgame program.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/autopilot/driver_kind.hpp"
#include "platform/render/render_quality.hpp"

namespace app {

// `busgame map SCENE LEVEL out.png`: a top-down picture of a level.
struct MapRequest {
    std::string scene;  // build-list name or file name without ".json"
    int level = 0;
    std::filesystem::path out;
    int size = 1024;  // pixels on a side
};

// `busgame decal IN.obj OUT.obj`: a caustic decal mesh wrapped around a mesh.
struct DecalRequest {
    std::filesystem::path in;
    std::filesystem::path out;
    std::optional<std::array<float, 3>> center;    // the box's centre; default: the mesh's bounds
    std::optional<std::array<float, 3>> size;      // the box's extents; default: the bounds, a little larger
    std::optional<std::array<float, 3>> rotation;  // Euler degrees of the box
    float max_angle = 90;  // degrees from the decal's -z beyond which faces are left out
    float push = 0.009f;   // lift off the surfaces, in box units
};

struct Options {
    bool headless = false;                // run without a window; the autopilot plays
    std::optional<std::uint64_t> frames;  // stop after this many frames
    std::filesystem::path data_dir;       // save store and logs
    std::filesystem::path content_dir;    // scenes and the build list
    std::string log_level = "info";
    std::optional<MapRequest> map;  // the map subcommand was given: draw instead of playing
    std::string remote_config_url;  // remote configuration document; default: the shipped one
    std::string analytics_url;      // analytics events are also posted here when set
    std::string play;               // the levels the autopilot plays ("all", "city:3"); empty: headless tour
    std::optional<std::uint64_t> seed;     // seeds every random engine of the run; default: fresh seeds
    std::optional<std::uint64_t> ad_seed;  // replaces the seed of content/ads/simulation.json
    std::filesystem::path ad_settings;     // replaces content/ads/simulation.json when set
    bool withdraw_consent = false;         // headless: the player withdraws consent once, then plays on
    autopilot::DriverKind driver = autopilot::DriverKind::autopilot;  // headless: who drives the levels
    // Headless: the run succeeds when this share of the levels, in percent, is won; unset: all.
    std::optional<double> min_wins;
    float display_dpi = 96;  // screen density the game is told (the window sets it)

    std::optional<DecalRequest> decal;  // the decal subcommand was given: build a decal mesh
    // The window (desktop only).
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    // Frames wait for the display (vsync, else paced to its refresh rate); off to measure how
    // fast the renderer can go.
    bool frame_cap = true;
    // Forces the render quality for this run (benchmarks); unset: the player's stored choice.
    std::optional<platform::render::RenderQuality> quality;
    std::filesystem::path screenshot;  // write the frame shown at `after` seconds here, then exit
    std::optional<double>
        after;  // seconds of real time the desktop run lasts (with play: from the first level)
    // Write the window's picture every this many seconds into capture_dir (frame-00001.png on),
    // counted like `after`.
    std::optional<double> capture_every;
    std::filesystem::path capture_dir;
};

// The share of levels, in percent, the keyboard driver must win unless --min-wins says otherwise:
// a person at the keys loses a level now and then.
inline constexpr double kKeyboardMinWins = 90;

// Parses argv. Returns the exit code to leave with when the program should not run
// (after --help, or on a bad option, with the message already printed).
std::optional<int> parse_options(int argc, char** argv, Options& out);

std::filesystem::path default_data_dir();

}  // namespace app
