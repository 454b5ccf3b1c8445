#pragma once
// SdlWindow: the game window and everything SDL does for it: the OpenGL 3.3 core context,
// resizing, high-DPI drawable sizes, full-screen toggling, and input (keyboard, mouse, touch,
// game controllers), which it hands on as WindowEvents. This is the one file pair that talks to
// SDL's video and input parts.
#include <memory>
#include <string>

#include "app/desktop/window_events.hpp"

struct SDL_Window;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name

namespace app::desktop {

struct WindowOptions {
    std::string title = "busgame";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  // off-screen rendering in tests
    bool vsync = true;    // swaps wait for the display's vertical blank when the driver allows it
};

class SdlWindow {
public:
    // Opens the window with a current GL context; nullptr (logged) when there is no display or
    // no OpenGL 3.3 core.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Delivers the events queued since the last call.
    void poll(WindowEvents& sink);
    GamepadState gamepad() const;
    // The drawable size in pixels (larger than the window's points on high-DPI screens).
    int width() const { return width_; }
    int height() const { return height_; }
    void toggle_fullscreen();
    void swap();
    // Whether swap() waits for the display's vertical blank (the driver accepted a swap interval).
    bool vsync() const { return vsync_; }
    // The refresh rate of the display the window is on, in frames per second (60 when the
    // display does not say).
    int refresh_rate() const;
    // Sleeps for about `seconds` (whole milliseconds), giving the processor back.
    static void sleep(double seconds);

private:
    SdlWindow() = default;
    void refresh_size();
    platform::Vec2 to_pixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    _SDL_GameController* pad_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace app::desktop
