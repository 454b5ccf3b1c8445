#include "app/web/html5_input.hpp"

#include <emscripten/html5.h>

#include <cmath>

#include "app/web/html5_keys.hpp"
#include "app/web/web_app.hpp"

namespace app::web {

namespace {

using desktop::PointerPhase;

// The orientation angle of the screen (0 portrait, 90 or -90 landscape), from the page.
int screen_angle() {
    EmscriptenOrientationChangeEvent orientation;
    if (emscripten_get_orientation_status(&orientation) != EMSCRIPTEN_RESULT_SUCCESS) return 90;
    return orientation.orientationAngle;
}
// Degrees of turn that count as full tilt.
constexpr double kFullTiltDegrees = 30;

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && !(e->buttons & 1)) return EM_FALSE;
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::down
                               : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::up
                                                                  : PointerPhase::move;
    app.pointer(phase, app.to_pixels(e->targetX, e->targetY), desktop::kMousePointer);
    return EM_TRUE;
}

// Every finger is a pointer of its own, after the mouse's id, so the accelerator stays held while
// another finger steers.
EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART    ? PointerPhase::down
                               : type == EMSCRIPTEN_EVENT_TOUCHMOVE   ? PointerPhase::move
                               : type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? PointerPhase::cancel
                                                                      : PointerPhase::up;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        app.pointer(phase, app.to_pixels(t.targetX, t.targetY), desktop::kMousePointer + 1 + t.identifier);
    }
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming of the page
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* user) {
    const auto key = key_of_code(e->code);
    if (!key) return EM_FALSE;
    if (e->repeat) return EM_TRUE;
    static_cast<WebApp*>(user)->key(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebApp*>(user)->focus(!e->hidden);
    return EM_FALSE;
}

EM_BOOL on_orientation(int, const EmscriptenDeviceOrientationEvent* e, void* user) {
    // Turning a phone held in landscape like a steering wheel changes beta (its tilt about the
    // long side); held upright it changes gamma.
    const int angle = screen_angle();
    const double degrees = angle == 90 ? -e->beta : angle == -90 || angle == 270 ? e->beta : e->gamma;
    static_cast<WebApp*>(user)->tilt(static_cast<float>(degrees / kFullTiltDegrees));
    return EM_FALSE;
}

}  // namespace

void listen_to_page(WebApp& app, const char* canvas) {
    emscripten_set_mousedown_callback(canvas, &app, EM_TRUE, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &app, EM_TRUE, on_mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &app, EM_TRUE, on_mouse);
    emscripten_set_touchstart_callback(canvas, &app, EM_TRUE, on_touch);
    emscripten_set_touchmove_callback(canvas, &app, EM_TRUE, on_touch);
    emscripten_set_touchend_callback(canvas, &app, EM_TRUE, on_touch);
    emscripten_set_touchcancel_callback(canvas, &app, EM_TRUE, on_touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &app, EM_TRUE, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &app, EM_TRUE, on_key);
    emscripten_set_visibilitychange_callback(&app, EM_TRUE, on_visibility);
    emscripten_set_deviceorientation_callback(&app, EM_TRUE, on_orientation);
}

}  // namespace app::web
