#pragma once
// DesktopApp: the game in a window. Opens the SDL window with its GL context, builds the game on
// the real clock with sound on the speakers, and runs the frame loop:
//   window events -> UI dispatcher (mouse, touch, typing) and the driver (keys, controller)
//   -> runtime frame -> sounds -> draw lists -> GL renderer -> swap.
// Keys of its own: F11 full screen, F12 a screenshot into the data directory. With
// --screenshot PATH --after SECONDS it writes the frame shown SECONDS after start to PATH and
// exits; --after alone just ends the run then. With --play the autopilot's tour plays the chosen
// levels in the window as it does headless (menus through the UI dispatcher, the bus with the
// driving input), after each frame; --after then counts from the start of the first level, so
// `--play city:3 --screenshot out.png --after 20` pictures level 3 twenty seconds in. A tour that
// ends by itself ends the run, with the headless run's verdict as the exit code.
// --capture-every SECONDS DIR writes the frames shown every SECONDS (counted like --after) into DIR,
// for scripts/record_clip.py. Frames wait for
// the display unless --no-frame-cap; each scene's frame rate, draw calls and draw-list building
// time are logged when it is left and for the whole run when it ends. The render quality is
// --quality's, else the player's stored choice (read again at each scene change, so the settings
// take effect), else picked from the frame time of the first seconds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/draw_list.hpp"
#include "app/desktop/font_atlas.hpp"
#include "app/desktop/render_quality.hpp"
#include "app/desktop/ui_draw_list.hpp"
#include "app/desktop/window_events.hpp"
#include "app/options.hpp"
#include "platform/core/clock.hpp"

namespace app {
class Game;
class MenuTour;
}  // namespace app

namespace app::desktop {

class SdlWindow;
class SdlAudioOutput;
class SoundDirector;
class MiniMap;
class VehicleDriver;
namespace gl {
class GlRenderer;
}

class DesktopApp final : public WindowEvents {
public:
    // Runs until the game quits and returns the exit code; nothing when no window can be opened
    // (the caller then runs headless).
    static std::optional<int> run(const Options& options);
    ~DesktopApp() override;

    void key(Key key, bool down) override;
    void pointer(PointerPhase phase, platform::Vec2 point, PointerId id) override;
    void text(std::string_view utf8) override;
    void close() override { closing_ = true; }
    void focus(bool foreground) override;

private:
    explicit DesktopApp(const Options& options);
    bool start();
    int loop();
    void draw();
    bool screenshot(const std::filesystem::path& path);
    // --capture-every: the frame just drawn, when the next capture is due (`from` is where the
    // intervals count from).
    void capture(double from);
    // The clock time --after counts from: the start, or with --play the first level's start
    // (nothing until that level runs).
    std::optional<double> after_counts_from(double started);
    // The exit code once the tour has ended by itself: failure when a menu did not behave or a
    // level that can be won was not won.
    int tour_verdict() const;

    Options options_;  // a copy: the window fills in the display density
    platform::RealClock clock_;
    // The frame rate of each scene, reported when it is left and when the run ends.
    void report_scene_rate();
    // What the frames of a scene or of the run cost on the CPU side: the time spent building the
    // scene and UI draw lists, and the draw calls the renderer then made; logged as means.
    struct FrameCost {
        double list_seconds = 0;
        std::uint64_t draw_calls = 0;
        void add(double seconds, int calls) {
            list_seconds += seconds;
            draw_calls += static_cast<std::uint64_t>(calls);
        }
        std::string summary(std::uint64_t frames) const;
    };
    FrameCost scene_cost_;
    FrameCost run_cost_;
    std::string scene_shown_;
    std::uint64_t scene_frames_ = 0;
    double scene_started_ = 0;
    std::unique_ptr<SdlWindow> window_;
    std::optional<FontAtlas> font_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<VehicleDriver> driver_;
    std::unique_ptr<SoundDirector> sound_;
    std::unique_ptr<MiniMap> mini_map_;
    std::unique_ptr<MenuTour> tour_;       // --play: the autopilot at the controls
    std::optional<double> level_started_;  // clock time the tour's first level began
    // The render quality the frames use and, while automatic, the measuring that picks it.
    void follow_quality_choice();
    QualityGovernor quality_{std::nullopt};
    std::optional<platform::render::RenderQuality> quality_choice_;
    DrawList scene_;
    std::unique_ptr<UiDrawList> ui_;
    std::vector<std::uint8_t> pixels_;
    bool closing_ = false;
    bool scene_changed_ = false;
    bool shot_requested_ = false;
    int shots_ = 0;
    int captured_ = 0;  // frames written by --capture-every
    int draw_calls_ = 0;
};

}  // namespace app::desktop
