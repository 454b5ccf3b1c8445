/*
 * Owns the window, the game and everything that draws or sounds it, and drives them from one loop
 * on one clock. Window callbacks arrive while events are polled; they go straight to the UI, the
 * driver or the app state, or just set a flag that the loop acts on at a fixed point of the frame.
 * Drawing fills a scene list and a UI list and hands both to the renderer, and pictures are read
 * back before the buffers are swapped. The run ends by a close, a quit, the --after time or the
 * end of the autopilot's tour, and the last two can turn it into a failing exit code.
 */
#include "app/desktop/desktop_app.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/desktop/ad_overlay.hpp"
#include "app/desktop/gl/gl_renderer.hpp"
#include "app/desktop/mini_map.hpp"
#include "app/desktop/png_file.hpp"
#include "app/desktop/pointer_router.hpp"
#include "app/desktop/sdl_audio_output.hpp"
#include "app/desktop/sdl_window.hpp"
#include "app/desktop/sound_director.hpp"
#include "app/desktop/vehicle_driver.hpp"
#include "app/game.hpp"
#include "app/menu_tour.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/input_field.hpp"

#ifndef BUSGAME_SOUND_DIR
// Used when the build defines no directory of its own: a relative path, so it is looked up from
// the working directory.
#define BUSGAME_SOUND_DIR "sounds"
#endif
#ifndef BUSGAME_TEXTURE_DIR
#define BUSGAME_TEXTURE_DIR "textures"
#endif

namespace app::desktop {

std::optional<int> DesktopApp::run(const Options& options) {
    std::unique_ptr<DesktopApp> app(new DesktopApp(options));
    // A false from start(), whichever step gave up, becomes an empty result instead of an exit
    // code; the destructor then takes down what had been built so far.
    if (!app->start()) return std::nullopt;
    return app->loop();
}

DesktopApp::DesktopApp(const Options& options) : options_(options) {}

DesktopApp::~DesktopApp() {
    // The game (and its world) goes before the renderer and the GL context it draws with.
    tour_.reset();
    // The sound director and the driver were built on the game's world, so they go before it. The
    // audio output goes after both the director and the game, as each was given it to play
    // through.
    sound_.reset();
    driver_.reset();
    game_.reset();
    renderer_.reset();
    audio_.reset();
    window_.reset();
}

bool DesktopApp::start() {
    // The window comes first because the renderer needs its GL context, and the font before the
    // renderer and the UI list, which are both built on it.
    window_ = SdlWindow::open(
        {"busgame", options_.width, options_.height, options_.fullscreen, false, options_.frame_cap});
    if (!window_) return false;
    font_ = FontAtlas::load_default();
    if (!font_) return false;
    // Textures shipped with the content, else those the build drew.
    const std::filesystem::path shipped_textures = options_.content_dir / "textures";
    renderer_ = std::make_unique<gl::GlRenderer>(
        *font_, std::filesystem::exists(shipped_textures) ? shipped_textures : BUSGAME_TEXTURE_DIR);
    if (!renderer_->link()) return false;
    ui_ = std::make_unique<UiDrawList>(*font_);

    // A window 720 pixels tall counts as a screen of 120 dots per inch: banners keep their proportions.
    options_.display_dpi = 120.0f * static_cast<float>(window_->height()) / 720.0f;
    // The options are passed on with display_dpi already filled in, so that line has to stay above
    // this one. A window 1080 pixels tall counts as 180 dpi.
    game_ = Game::create(options_, clock_);
    if (!game_) return false;
    // The command line wins over the stored choice, and if neither is set the value stays empty,
    // which means automatic. The stored choice is read from the world's store, so the game must
    // exist by now.
    quality_choice_ =
        options_.quality ? options_.quality : platform::render::stored_render_quality(game_->world().store());
    quality_.choose(quality_choice_);
    platform::log::info("render quality: {}{}", platform::render::render_quality_word(quality_.quality()),
                        quality_choice_ ? "" : " (automatic: measuring the first seconds)");
    // Sound from the speakers: clips shipped with the content, else those the build synthesized.
    const std::filesystem::path shipped = options_.content_dir / "audio";
    audio_ = SdlAudioOutput::open(std::filesystem::exists(shipped) ? shipped : BUSGAME_SOUND_DIR);
    // Sound is optional: if the output cannot be opened, the game keeps the backend it has and the
    // sound director below gets a null pointer.
    if (audio_) game_->audio().set_backend(*audio_);
    driver_ = std::make_unique<VehicleDriver>(game_->world());
    sound_ = std::make_unique<SoundDirector>(game_->world(), audio_.get());
    mini_map_ = std::make_unique<MiniMap>(game_->world());
    // Just a flag, because a scene can load in the middle of a runtime frame. The loop does the
    // follow-up work once, before it draws, even if several scenes were loaded in that frame.
    game_->world().on_scene_loaded([this](const platform::SceneEntry&) { scene_changed_ = true; });
    if (!options_.play.empty()) {
        std::string error;
        auto plan = autopilot::parse_play(options_.play, error);
        if (!plan) {
            platform::log::error("--play {}: {}", options_.play, error);
            return false;
        }
        tour_ = std::make_unique<MenuTour>(game_->world(), game_->ui(), std::move(*plan),
                                           options_.withdraw_consent);
        platform::log::info("the autopilot plays {} in the window", options_.play);
    }
    platform::log::info("game window open: {}x{} pixels, {} frames per second{}", window_->width(),
                        window_->height(), window_->refresh_rate(),
                        !options_.frame_cap ? " (frames not capped)"
                        : window_->vsync()  ? " (vsync)"
                                            : "");
    return true;
}

std::string DesktopApp::FrameCost::summary(std::uint64_t frames) const {
    // With no frames the divisor is 1, so the means come out as the plain totals and not as a
    // division by zero. For 600 frames with 90000 calls and 1.2 s of building, it gives 150.0
    // calls and 2.000 ms.
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    return fmt::format("{:.1f} draw calls and {:.3f} ms of draw-list building per frame",
                       static_cast<double>(draw_calls) / n, list_seconds * 1e3 / n);
}

void DesktopApp::report_scene_rate() {
    const double now = clock_.now();
    const double seconds = now - scene_started_;
    // The scene that has just been left is the one drawn since the last report.
    if (scene_frames_ > 0 && seconds > 0) {
        platform::log::info("frame rate in scene \"{}\": {:.1f} frames per second over {:.1f} s, {}",
                            scene_shown_, static_cast<double>(scene_frames_) / seconds, seconds,
                            scene_cost_.summary(scene_frames_));
    }
    // The name is remembered here because by the next report the world already answers with the
    // new scene's name. The counters start again from the same moment, so no time falls between
    // two scenes.
    scene_shown_ = game_->world().active_scene_name();
    scene_frames_ = 0;
    scene_cost_ = {};
    scene_started_ = now;
}

int DesktopApp::loop() {
    const double started = clock_.now();
    double last = started;
    std::uint64_t frames = 0;
    // Said when the run ends, however it ends.
    const auto report = [&] {
        report_scene_rate();
        const double seconds = clock_.now() - started;
        platform::log::info("desktop run: {} frames in {:.1f} s ({:.1f} frames per second), {}", frames,
                            seconds, seconds > 0 ? static_cast<double>(frames) / seconds : 0.0,
                            run_cost_.summary(frames));
    };
    scene_started_ = started;
    scene_shown_ = game_->world().active_scene_name();
    double frame_due = started;
    while (!closing_ && !game_->app().quit_requested()) {
        ++frames;
        ++scene_frames_;
        const double now = clock_.now();
        const auto dt = static_cast<float>(now - last);
        last = now;
        // Input is delivered first, so that the driver and the runtime frame below act on it in
        // this same frame.
        window_->poll(*this);
        driver_->frame(dt, window_->gamepad());
        // Set on each frame, since the window can change size while running, and before the
        // runtime frame that works with it.
        game_->ui().set_screen_size(
            {static_cast<float>(window_->width()), static_cast<float>(window_->height())});
        game_->runtime().frame();
        if (tour_) tour_->frame();
        sound_->frame(dt, *driver_);
        if (scene_changed_) {
            // The report comes first, while scene_shown_ still names the scene just left. The
            // quality choice is then brought up to date before the governor is told about the new
            // scene, and all of it before that scene is first drawn.
            report_scene_rate();
            renderer_->collect();
            follow_quality_choice();
            quality_.scene_loaded();
            scene_changed_ = false;
        }
        draw();
        const auto before = quality_.quality();
        quality_.frame(dt, scene_.has_camera());
        if (quality_.quality() != before) {
            platform::log::info("render quality: {} (the frames were slow at {})",
                                platform::render::render_quality_word(quality_.quality()),
                                platform::render::render_quality_word(before));
        }
        // Pictures are taken between draw() and swap(): in OpenGL the back buffer's contents are
        // undefined after a swap.
        if (shot_requested_) {
            screenshot(options_.data_dir / fmt::format("screenshot-{}.png", ++shots_));
            shot_requested_ = false;
        }
        const auto from = after_counts_from(started);
        // Captured before the end time is tested, so the frame that ends the run can still be
        // among the captures.
        if (from) capture(*from);
        if (from && clock_.now() - *from >= *options_.after) {
            report();
            if (tour_ && !tour_->results().empty()) tour_->log_summary();
            // A failed tour outweighs the screenshot, which is then not written. Levels still
            // unfinished are no failure here, as the time limit cut the tour short; tour_verdict()
            // judges a tour that ran to its end.
            if (tour_ && tour_->failed()) return EXIT_FAILURE;
            if (options_.screenshot.empty()) return EXIT_SUCCESS;
            return screenshot(options_.screenshot) ? EXIT_SUCCESS : EXIT_FAILURE;
        }
        if (tour_ && tour_->finished()) {
            report();
            return tour_verdict();
        }
        window_->swap();
        if (!options_.frame_cap) continue;
        // A frame never comes sooner than the display can show it. With vsync the swap has
        // already waited; without it (or where the driver accepts vsync and does not wait) the
        // loop sleeps until one display frame after the last frame was due, instead of drawing
        // frames no one sees. A slow frame is not caught up on.
        const double done = clock_.now();
        // At 60 Hz with the last frame due at 10.000 s, the next is due at 10.0167; done at
        // 10.005, the loop sleeps 11.7 ms. Done at 10.050, the due time moves up to 10.049, so
        // there is no sleep and later frames are paced from there. The millisecond taken off keeps
        // that second case from causing a sleep by itself.
        frame_due = std::max(frame_due + 1.0 / window_->refresh_rate(), done - 0.001);
        if (frame_due > done) SdlWindow::sleep(frame_due - done);
    }
    report();
    return EXIT_SUCCESS;
}

std::optional<double> DesktopApp::after_counts_from(double started) {
    if (!options_.after) return std::nullopt;
    if (!tour_) return started;
    // Noted once, in the first frame that sees a launched level, and kept for the rest of the run,
    // so later levels do not restart the count. Until then the result is empty and the loop
    // neither captures nor ends by time.
    if (!level_started_ && tour_->levels_launched() > 0) {
        level_started_ = clock_.now();
        platform::log::info("the first level runs: --after counts {:.1f} s from here", *options_.after);
    }
    return level_started_;
}

int DesktopApp::tour_verdict() const {
    platform::log::info("window tour: {} levels launched{}", tour_->levels_launched(),
                        tour_->failed() ? ", the tour failed" : "");
    if (!tour_->results().empty()) tour_->log_summary();
    if (tour_->failed()) return EXIT_FAILURE;
    // Checked after failed(), so a tour that broke off is reported as that and not as a lost
    // level.
    if (!tour_->all_won()) {
        platform::log::error("window tour: a level that can be won was not won");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

void DesktopApp::follow_quality_choice() {
    if (options_.quality) return;
    const auto stored = platform::render::stored_render_quality(game_->world().store());
    // Without this test choose() would be called at every scene change, and an automatic quality
    // would begin its measuring anew each time.
    if (stored == quality_choice_) return;
    quality_choice_ = stored;
    quality_.choose(stored);
    platform::log::info("render quality: {}{}", platform::render::render_quality_word(quality_.quality()),
                        stored ? " (chosen in the settings)" : " (automatic: measuring afresh)");
}

void DesktopApp::draw() {
    const int w = window_->width(), h = window_->height();
    platform::World& world = game_->world();
    const double lists_started = clock_.now();
    const QualityPreset& preset = quality_preset(quality_.quality());
    // A window without height gets an aspect of 1 in place of a division by zero.
    scene_.build(world, h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1,
                 {preset.shadow_map_size, preset.shadow_radius, preset.shadow_casters}, preset.detail);
    mini_map_->update(world);
    ui_->build(world, world.time().real_time);
    // Added after the game's own UI so that the ads lie over it. The time taken here counts as
    // list building; the renderer's work below does not.
    AdOverlay::draw(*ui_, game_->ads().screen(), {static_cast<float>(w), static_cast<float>(h)},
                    game_->app().display_dpi());
    const double list_seconds = clock_.now() - lists_started;
    draw_calls_ = renderer_->draw(scene_, world.services().render, *ui_, w, h,
                                  static_cast<float>(world.time().real_time));
    scene_cost_.add(list_seconds, draw_calls_);
    run_cost_.add(list_seconds, draw_calls_);
}

void DesktopApp::capture(double from) {
    // Due times are multiples of the interval counted from the start, so a late frame does not
    // shift the ones after it. With 0.5 s the first frame is taken at once, then those at 0.5 and
    // 1.0; after a long stall, successive frames are taken until the count has caught up. The loop
    // gets here only once --after has a starting point.
    if (!options_.capture_every || clock_.now() - from < *options_.capture_every * captured_) return;
    const int w = window_->width(), h = window_->height();
    renderer_->read_pixels(w, h, pixels_);
    ++captured_;
    write_png(options_.capture_dir / fmt::format("frame-{:05}.png", captured_), w, h, pixels_,
              PngRows::plain);
}

bool DesktopApp::screenshot(const std::filesystem::path& path) {
    const int w = window_->width(), h = window_->height();
    renderer_->read_pixels(w, h, pixels_);
    if (!write_png(path, w, h, pixels_)) return false;
    platform::World& world = game_->world();
    // Where the driven bus is in the picture (pixels from the top left), for whoever checks it.
    std::string bus = "no bus";
    const platform::Object* o = world.find_with_tag("bus");
    if (const auto* camera = platform::render::Camera::main(world); o && camera && h > 0) {
        const platform::Vec3 at =
            camera->world_to_viewport(o->transform().position(), static_cast<float>(w) / h);
        // The viewport runs from 0 to 1 with y upwards, hence the 1 - y: (0.5, 0.25) in a 1280 x
        // 720 window becomes 640,540. A bus behind the camera has no positive z and is logged as
        // "no bus"; one in front but outside the picture gives coordinates beyond its edges.
        if (at.z > 0) bus = fmt::format("bus at {:.0f},{:.0f}", at.x * w, (1 - at.y) * h);
    }
    platform::log::info("screenshot written: {} (scene \"{}\", {} draw calls, {})", path.string(),
                        world.active_scene_name(), draw_calls_, bus);
    return true;
}

void DesktopApp::key(Key key, bool down) {
    auto& ui = game_->ui();
    if (ui.focused()) {
        // Typing into a field: the keys edit it and do not drive.
        if (down && key == Key::backspace) ui.key(platform::ui::UiKey::backspace);
        if (down && key == Key::enter) ui.key(platform::ui::UiKey::enter);
        if (down && key == Key::escape) ui.key(platform::ui::UiKey::escape);
        return;
    }
    // Handled before the ad check below, so full screen and screenshots also work while an ad is
    // up, but not while a text field has the focus.
    if (down && key == Key::f11) window_->toggle_fullscreen();
    if (down && key == Key::f12) shot_requested_ = true;  // taken once the frame is drawn
    // Under a full-screen ad no key reaches the game (a pause key would toggle the pause panel
    // under it); keys let go still do, so none stays held.
    if (down && game_->ads().screen().showing()) return;
    driver_->key(key, down);
}

void DesktopApp::pointer(PointerPhase phase, platform::Vec2 point, PointerId id) {
    route_pointer(*game_, *sound_,
                  {static_cast<float>(window_->width()), static_cast<float>(window_->height())}, phase, point,
                  id);
}

void DesktopApp::focus(bool foreground) {
    game_->app().set_foreground(foreground);
}

void DesktopApp::text(std::string_view utf8) {
    // Text typed with no field focused is dropped; the same key presses reach the driver through
    // key().
    if (game_->ui().focused()) game_->ui().text_input(utf8);
}

}  // namespace app::desktop
