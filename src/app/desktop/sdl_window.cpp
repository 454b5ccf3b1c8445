/*
 * Opens one SDL window with an OpenGL context, turns SDL's event queue into calls on a
 * WindowEvents sink, and answers questions about the display and the controller. poll() drains the
 * queue and, on the way, keeps up to date the drawable size and the open pad that to_pixels() and
 * gamepad() read. Mouse and finger positions both leave here in drawable pixels with y growing
 * upward. gamepad() reads the pad directly instead of collecting events, so it depends on poll()
 * being called to open the pad and refresh its readings.
 */
#include "app/desktop/sdl_window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/log.hpp"

namespace app::desktop {

namespace {

// Each pair maps a physical key position (a scancode, so the layout printed on the keys does not
// matter) to a Key. The size is Key::count: a row too many does not compile, while a missing one
// leaves a zero-filled pair that would match SDL_SCANCODE_UNKNOWN.
constexpr std::array<std::pair<SDL_Scancode, Key>, static_cast<std::size_t>(Key::count)> kKeys = {{
    {SDL_SCANCODE_UP, Key::up},        {SDL_SCANCODE_DOWN, Key::down},
    {SDL_SCANCODE_LEFT, Key::left},    {SDL_SCANCODE_RIGHT, Key::right},
    {SDL_SCANCODE_W, Key::w},          {SDL_SCANCODE_A, Key::a},
    {SDL_SCANCODE_S, Key::s},          {SDL_SCANCODE_D, Key::d},
    {SDL_SCANCODE_SPACE, Key::space},  {SDL_SCANCODE_H, Key::h},
    {SDL_SCANCODE_L, Key::l},          {SDL_SCANCODE_I, Key::i},
    {SDL_SCANCODE_O, Key::o},          {SDL_SCANCODE_C, Key::c},
    {SDL_SCANCODE_V, Key::v},          {SDL_SCANCODE_P, Key::p},
    {SDL_SCANCODE_T, Key::t},          {SDL_SCANCODE_ESCAPE, Key::escape},
    {SDL_SCANCODE_RETURN, Key::enter}, {SDL_SCANCODE_BACKSPACE, Key::backspace},
    {SDL_SCANCODE_F11, Key::f11},      {SDL_SCANCODE_F12, Key::f12},
    {SDL_SCANCODE_1, Key::num1},       {SDL_SCANCODE_2, Key::num2},
    {SDL_SCANCODE_N, Key::n},
}};

float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    // SDL reports axes as 16-bit integers: a stick pushed fully right reads 32767 and becomes 1,
    // its centre is 0 and left is negative. Triggers run from 0 up, so they give 0 to 1.
    return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        platform::log::warning("no window: SDL cannot start its video ({})", SDL_GetError());
        return nullptr;
    }
    // These must be set before SDL_CreateWindow, which picks the pixel format from them; the
    // version and profile take effect when the context is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here on a failed step just returns: the destructor releases whatever had been made by
    // then, testing each handle for null.
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    w->fullscreen_ = options.fullscreen;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        platform::log::warning("no window: {}", SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        platform::log::warning("no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    // vsync_ is true only if it was asked for and SDL accepted it; a successful request for
    // interval 0 leaves it false.
    w->vsync_ = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync;
    // Touches arrive as finger events; the mouse events SDL makes from them are dropped in poll.
    SDL_StartTextInput();
    w->refresh_size();
    return w;
}

SdlWindow::~SdlWindow() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video part stays up until the process ends: shutting it down unloads the GL driver
    // while the driver's own exit handlers still hold memory, which then reads as leaks.
}

void SdlWindow::refresh_size() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

// Turns a mouse position, in window points from the top left, into drawable pixels from the bottom
// left. In a 1280x720 window with a 2560x1440 drawable, (100, 50) becomes (200, 1440 - 100) =
// (200, 1340). A window reporting no size is scaled by 1, which avoids dividing by zero.
platform::Vec2 SdlWindow::to_pixels(float x, float y) const {
    int points_w = 0, points_h = 0;
    SDL_GetWindowSize(window_, &points_w, &points_h);
    const float sx = points_w > 0 ? static_cast<float>(width_) / static_cast<float>(points_w) : 1;
    const float sy = points_h > 0 ? static_cast<float>(height_) / static_cast<float>(points_h) : 1;
    return {x * sx, static_cast<float>(height_) - y * sy};
}

void SdlWindow::poll(WindowEvents& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                sink.close();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refresh_size();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    sink.focus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    sink.focus(true);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key gives the sink one press and one release; its repeated characters
                // still arrive through SDL_TEXTINPUT.
                if (e.key.repeat) break;
                const auto it = std::find_if(kKeys.begin(), kKeys.end(),
                                             [&](const auto& k) { return k.first == e.key.keysym.scancode; });
                if (it != kKeys.end()) sink.key(it->second, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                sink.text(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Without the touch test a tap would reach the sink twice, once as the mouse and
                // once as a finger.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                sink.pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::down : PointerPhase::up,
                             to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                             kMousePointer);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                sink.pointer(PointerPhase::move,
                             to_pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                             kMousePointer);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::down
                                           : e.type == SDL_FINGERUP ? PointerPhase::up
                                                                    : PointerPhase::move;
                // Finger positions are fractions of the window; finger ids follow the mouse's.
                sink.pointer(phase,
                             {e.tfinger.x * static_cast<float>(width_),
                              static_cast<float>(height_) * (1 - e.tfinger.y)},
                             kMousePointer + 1 + e.tfinger.fingerId);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // One pad is used at a time; others are ignored while it is open. Here `which` is
                // a device index, but in the removal event it is an instance id, hence the
                // different comparison there.
                if (!pad_) {
                    pad_ = SDL_GameControllerOpen(e.cdevice.which);
                    if (pad_) platform::log::info("game controller: {}", SDL_GameControllerName(pad_));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (pad_ && e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_))) {
                    SDL_GameControllerClose(pad_);
                    pad_ = nullptr;
                }
                break;
            default:
                break;
        }
    }
}

GamepadState SdlWindow::gamepad() const {
    if (!pad_) return {};
    GamepadState s;
    s.connected = true;
    s.steer = axis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
    s.throttle = axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    s.brake = axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    s.handbrake = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A) != 0;
    s.horn = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_B) != 0;
    return s;
}

void SdlWindow::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Read again at once, so that width() and height() need not wait for the next poll to follow
    // the change.
    refresh_size();
}

void SdlWindow::sleep(double seconds) {
    // The cast drops the fraction: 0.0167 s sleeps for 16 ms. Zero and negative times return at
    // once, since a negative value must not reach the unsigned cast.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

int SdlWindow::refresh_rate() const {
    constexpr int kFallback = 60;
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kFallback;
    return mode.refresh_rate;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace app::desktop
