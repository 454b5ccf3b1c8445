#pragma once
// AppServices: what the game asks of the application and the machine: open a link in the
// system browser, quit, the application's identity, display density and memory.
//
// The front end reports the application going to the background and coming back, and the
// platform's low-memory notices; listeners hear them on the main thread, in the front end's call.
//
// Links are handed to the system opener as one argument of an argument vector, never through a
// shell, so a link cannot run commands. Without a window (headless) links are only logged.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

struct AppIdentity {
    std::string identifier = "org.busgame.game";
    std::string company_name = "Busgame Team";
    std::string product_name = "busgame";
};

class AppServices {
public:
    // launch_links: start the system opener for links (desktop); otherwise only log them.
    AppServices(AppIdentity identity, bool launch_links);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    void open_url(std::string_view url);
    void quit();
    bool quit_requested() const { return quit_requested_; }
    // The front end has acted on the quit (a page, which cannot close, went back home instead).
    void clear_quit() { quit_requested_ = false; }

    const AppIdentity& identity() const { return identity_; }
    float display_dpi() const { return display_dpi_; }
    void set_display_dpi(float dpi) { display_dpi_ = dpi; }
    // Total memory of the machine in MiB (0 if unknown).
    std::uint64_t total_memory_mb() const;

    // Foreground and background notices (the window's focus and minimise events; headless,
    // the autopilot). Only changes are passed on.
    void on_foreground_changed(std::function<void(bool foreground)> listener);
    void set_foreground(bool foreground);
    bool foreground() const { return foreground_; }
    void on_low_memory(std::function<void()> listener);
    void notify_low_memory();
    // Keeps the display from going to sleep (the window turns the screen saver off).
    void set_keep_screen_on(bool on) { keep_screen_on_ = on; }
    bool keep_screen_on() const { return keep_screen_on_; }

    // The last link asked for (empty if none), for the log and tests.
    const std::string& last_opened_url() const { return last_url_; }

private:
    AppIdentity identity_;
    bool launch_links_;
    bool quit_requested_ = false;
    float display_dpi_ = 96.0f;
    std::string last_url_;
    bool foreground_ = true;
    bool keep_screen_on_ = false;
    std::vector<std::function<void(bool)>> foreground_listeners_;
    std::vector<std::function<void()>> low_memory_listeners_;
    std::vector<int> openers_;  // started link openers not yet reaped
};

}  // namespace platform::services
