#pragma once
// WebApp: the game in a browser page. It draws into the page's canvas with WebGL2 through the
// desktop's renderer and draw lists, runs one game frame per animation frame of the page
// (requestAnimationFrame) on the real clock, and takes the page's input:
//   mouse and every finger on the screen -> the UI dispatcher (presses, drags), each its own
//   keys (by position, as on the desktop) and the first gamepad -> the vehicle driver
//   device orientation -> the tilt the scripts read (the page asks for permission first)
//   page hidden / shown -> the game's background / foreground, the sound stopped / resumed
// Its sound goes out through Web Audio (WebAudioOutput), from the first touch of the page on.
// The canvas fills the page; its drawing buffer follows its size on screen times the device
// pixel ratio, read every frame, so resizing and turning the phone need no event of their own.
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/draw_list.hpp"
#include "app/desktop/font_atlas.hpp"
#include "app/desktop/render_quality.hpp"
#include "app/desktop/ui_draw_list.hpp"
#include "app/desktop/window_events.hpp"
#include "app/options.hpp"
#include "platform/core/clock.hpp"

namespace app {
class Game;
}  // namespace app
namespace platform {
class KeyValueStore;
}

namespace app::desktop {
class SoundDirector;
class MiniMap;
class VehicleDriver;
namespace gl {
class GlRenderer;
}
}  // namespace app::desktop

namespace app::web {

class WebAudioOutput;

class WebApp final : public desktop::WindowEvents {
public:
    // Builds everything and hands the frame loop to the page; false (logged) when WebGL2 or the
    // game cannot start.
    static bool start(const Options& options);
    ~WebApp() override;

    void key(desktop::Key key, bool down) override;
    void pointer(desktop::PointerPhase phase, platform::Vec2 point, desktop::PointerId id) override;
    void text(std::string_view) override {}
    void close() override {}
    void focus(bool foreground) override;

    // From the page's events (html5_input.cpp).
    void tilt(float amount);  // -1 (full left) .. 1 (full right)
    platform::Vec2 to_pixels(double css_x, double css_y) const;
    // Where a finger presses the control at `path`, in CSS pixels from the top left ("x,y"), or
    // the reason it cannot be pressed: the page's tests tap with real touch events there.
    std::string control_point(const std::string& path);
    // The driven vehicle's throttle and steering ("throttle,steer"), for the same tests.
    std::string driving_input() const;
    // The game's save, which the tests write to and read.
    platform::KeyValueStore& store();

private:
    explicit WebApp(const Options& options);
    bool open();
    void frame();
    void follow_canvas_size();
    void draw();

    Options options_;
    platform::RealClock clock_;
    double last_ = 0;
    int width_ = 0, height_ = 0;
    double pixel_ratio_ = 1;
    std::optional<float> tilt_;
    std::optional<desktop::FontAtlas> font_;
    std::unique_ptr<desktop::gl::GlRenderer> renderer_;
    std::unique_ptr<WebAudioOutput> audio_;  // outlives the game, which plays through it
    std::unique_ptr<Game> game_;
    std::unique_ptr<desktop::VehicleDriver> driver_;
    std::unique_ptr<desktop::SoundDirector> sound_;
    std::unique_ptr<desktop::MiniMap> mini_map_;
    desktop::QualityGovernor quality_{std::nullopt};
    desktop::DrawList scene_;
    std::unique_ptr<desktop::UiDrawList> ui_;
    bool scene_changed_ = false;
};

}  // namespace app::web
