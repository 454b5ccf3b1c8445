#include "app/web/web_app.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include <fmt/format.h>

#include "app/desktop/ad_overlay.hpp"
#include "app/desktop/gl/gl_renderer.hpp"
#include "app/desktop/mini_map.hpp"
#include "app/desktop/pointer_router.hpp"
#include "app/desktop/sound_director.hpp"
#include "app/desktop/vehicle_driver.hpp"
#include "app/game.hpp"
#include "app/web/html5_input.hpp"
#include "app/web/web_audio_output.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/store/key_value_store.hpp"

namespace app::web {
class WebApp;
}
namespace {
app::web::WebApp* page_app = nullptr;
}

namespace app::web {

namespace {

constexpr const char* kCanvas = "#canvas";
// The tilt the scripts read at a full turn of the phone, as the desktop's tilt keys give it.
constexpr float kFullTilt = 0.5f;

desktop::GamepadState first_gamepad() {
    desktop::GamepadState pad;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS || emscripten_get_num_gamepads() < 1)
        return pad;
    EmscriptenGamepadEvent state;
    if (emscripten_get_gamepad_status(0, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) return pad;
    // The browser's standard layout: left stick x, right and left triggers, A and B.
    pad.connected = true;
    pad.steer = state.numAxes > 0 ? static_cast<float>(state.axis[0]) : 0.0f;
    pad.throttle = state.numButtons > 7 ? static_cast<float>(state.analogButton[7]) : 0.0f;
    pad.brake = state.numButtons > 6 ? static_cast<float>(state.analogButton[6]) : 0.0f;
    pad.handbrake = state.numButtons > 0 && state.digitalButton[0];
    pad.horn = state.numButtons > 1 && state.digitalButton[1];
    return pad;
}

}  // namespace

bool WebApp::start(const Options& options) {
    // The page keeps the app for as long as it is open.
    auto* app = new WebApp(options);
    if (!app->open()) {
        delete app;
        return false;
    }
    page_app = app;
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebApp*>(self)->frame(); }, app, 0, false);
    return true;
}

WebApp::WebApp(const Options& options) : options_(options) {}
WebApp::~WebApp() = default;

bool WebApp::open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = true;  // the tests read the picture after it is shown
    // The page (index.html) has made the context already, with these same attributes.
    // Only the extensions the renderer uses are turned on (below): all that the browser offers
    // took some 75 ms of the start on a software renderer.
    attributes.enableExtensionsByDefault = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        platform::log::error("the browser offers no WebGL2 here: the game cannot draw");
        return false;
    }
    // Sharper ground at a glancing angle (GlTextures), where offered; and where the browser offers
    // it, it builds shader programs on threads of its own.
    for (const char* name : {"EXT_texture_filter_anisotropic", "KHR_parallel_shader_compile"})
        emscripten_webgl_enable_extension(context, name);
    follow_canvas_size();
    font_ = desktop::FontAtlas::load_default();
    if (!font_) return false;
    // The programs build in the browser's GPU process while the game is built here.
    renderer_ = std::make_unique<desktop::gl::GlRenderer>(*font_, options_.content_dir / "textures");
    ui_ = std::make_unique<desktop::UiDrawList>(*font_);
    options_.display_dpi = 120.0f * static_cast<float>(height_) / 720.0f;
    game_ = Game::create(options_, clock_);
    if (!game_ || !renderer_->link()) return false;
    quality_.choose(platform::render::stored_render_quality(game_->world().store()));
    // The GPU process builds what the home screen's 3D scene draws with while the rest starts
    // here and the start-up scene's loading bar runs (the page's own loading screen stays until
    // the first frame shows), not in the home screen's first frame. The home screen clears to a
    // colour: the sky's program is left to a level's first frame, off the way to the home screen.
    renderer_->warm_up(width_, height_, desktop::quality_preset(quality_.quality()).shadow_map_size, false);
    driver_ = std::make_unique<desktop::VehicleDriver>(game_->world());
    audio_ = WebAudioOutput::open(options_.content_dir / "audio");
    if (audio_) game_->audio().set_backend(*audio_);
    sound_ = std::make_unique<desktop::SoundDirector>(game_->world(), audio_.get());
    mini_map_ = std::make_unique<desktop::MiniMap>(game_->world());
    game_->world().on_scene_loaded([this](const platform::SceneEntry&) { scene_changed_ = true; });
    listen_to_page(*this, kCanvas);
    last_ = clock_.now();
    platform::log::info("game page open: {}x{} pixels at {:.2f} pixels per CSS pixel", width_, height_,
                        pixel_ratio_);
    return true;
}

void WebApp::follow_canvas_size() {
    double css_w = 0, css_h = 0;
    emscripten_get_element_css_size(kCanvas, &css_w, &css_h);
    pixel_ratio_ = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(css_w * pixel_ratio_)));
    const int h = std::max(1, static_cast<int>(std::lround(css_h * pixel_ratio_)));
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
}

platform::Vec2 WebApp::to_pixels(double css_x, double css_y) const {
    return {static_cast<float>(css_x * pixel_ratio_), static_cast<float>(height_ - css_y * pixel_ratio_)};
}

void WebApp::frame() {
    const double now = clock_.now();
    const auto dt = static_cast<float>(now - last_);
    last_ = now;
    follow_canvas_size();
    driver_->frame(dt, first_gamepad());
    if (tilt_)
        if (platform::Input* input = game_->world().services().input)
            input->acceleration.x = *tilt_ * kFullTilt;
    game_->ui().set_screen_size({static_cast<float>(width_), static_cast<float>(height_)});
    game_->runtime().frame();
    sound_->frame(dt, *driver_);
    if (scene_changed_) {
        renderer_->collect();
        quality_.choose(platform::render::stored_render_quality(game_->world().store()));
        quality_.scene_loaded();
        scene_changed_ = false;
        // The frame a scene loaded in is not drawn: its objects start in the next one, and a
        // picture of it before then (panels before their scripts have chosen which show) would
        // be seen for one frame and cost a software renderer as much as any other.
    } else {
        draw();
        quality_.frame(dt, scene_.has_camera());
    }
    if (game_->app().quit_requested()) {
        // A page cannot close itself: quitting goes back to the home screen.
        platform::log::info("quit: back to the home screen");
        game_->world().load_scene(0);
        game_->app().clear_quit();
    }
}

void WebApp::draw() {
    platform::World& world = game_->world();
    const desktop::QualityPreset& preset = desktop::quality_preset(quality_.quality());
    scene_.build(world, static_cast<float>(width_) / static_cast<float>(height_),
                 {preset.shadow_map_size, preset.shadow_radius, preset.shadow_casters}, preset.detail);
    mini_map_->update(world);
    ui_->build(world, world.time().real_time);
    desktop::AdOverlay::draw(*ui_, game_->ads().screen(),
                             {static_cast<float>(width_), static_cast<float>(height_)},
                             game_->app().display_dpi());
    renderer_->draw(scene_, world.services().render, *ui_, width_, height_,
                    static_cast<float>(world.time().real_time));
}

void WebApp::key(desktop::Key key, bool down) {
    if (down && game_->ads().screen().showing()) return;
    driver_->key(key, down);
}

void WebApp::pointer(desktop::PointerPhase phase, platform::Vec2 point, desktop::PointerId id) {
    desktop::route_pointer(*game_, *sound_, {static_cast<float>(width_), static_cast<float>(height_)}, phase,
                           point, id);
}

void WebApp::focus(bool foreground) {
    game_->app().set_foreground(foreground);
    if (audio_) audio_->page_shown(foreground);
}

std::string WebApp::control_point(const std::string& path) {
    platform::Vec2 at;
    const platform::ui::PressResult can = game_->ui().check_press(game_->world(), path, &at);
    if (!can) return can.reason;
    return fmt::format("{:.1f},{:.1f}", at.x / pixel_ratio_, (height_ - at.y) / pixel_ratio_);
}

std::string WebApp::driving_input() const {
    const platform::physics::VehicleController* bus = driver_->vehicle();
    if (!bus) return "no vehicle";
    return fmt::format("{:.3f},{:.3f}", bus->input().throttle, bus->input().steer);
}

platform::KeyValueStore& WebApp::store() {
    return game_->world().store();
}

void WebApp::tilt(float amount) {
    tilt_ = std::clamp(amount, -1.0f, 1.0f);
}

}  // namespace app::web

// For the page's tests: where on the page (CSS pixels from the top left) a finger must go to press
// the control at `path`, as "x,y", or why it cannot be pressed now. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* busgame_control_point(const char* path) {
    static std::string answer;
    answer = page_app ? page_app->control_point(path) : "the game is not running";
    return answer.c_str();
}
// For the page's tests: the driven vehicle's throttle and steering now, as "throttle,steer", or
// "no vehicle". The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* busgame_driving_input() {
    static std::string answer;
    answer = page_app ? page_app->driving_input() : "the game is not running";
    return answer.c_str();
}
// For the page's tests: a text value of the game's save written and read back as the game does
// it (the write has reached the page's storage when it returns).
extern "C" EMSCRIPTEN_KEEPALIVE void busgame_store_set(const char* key, const char* value) {
    if (page_app) page_app->store().set_string(key, value);
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* busgame_store_get(const char* key) {
    static std::string answer;
    answer = page_app ? page_app->store().get_string(key) : "";
    return answer.c_str();
}
