#pragma once
// AdScreen: the one screen both simulated ad networks draw on, and their shared clock.
//
// It keeps the banners the networks have created (kind label, size in density-independent
// points, standard or custom position, visible or not) and the one full-screen ad that may be
// up: which network and kind, when it started, how long it runs and when the simulated player
// leaves it. Front ends read it to draw (the window: an overlay with a countdown and a close
// button, banners as labelled rectangles; headless: the log lines written here). A close press
// in the window ends the ad at once: watched to the end if its countdown had run out, else skipped.
//
// As a runtime System it reads the real time at the start of each frame and hands the work the
// networks scheduled for that moment to the main-thread queue, so every ad event reaches game
// code on the main thread, at the frame's queued-work step, never inside the call that caused it.
// While a full-screen ad is up it covers the game (Time::covered): game time stands still under
// it, as a phone pauses the app an ad covers, so no level timer runs while the player watches.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/main_thread_queue.hpp"
#include "platform/core/runtime.hpp"
#include "platform/reflect/field_traits.hpp"

namespace platform::services {

// Standard banner positions of the primary network.
enum class AdPosition : std::int32_t { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
constexpr EnumLimits enum_limits(AdPosition) {
    return {0, 6};
}

struct BannerOnScreen {
    std::uint64_t id = 0;
    std::string label;  // "Small Banner 320x50"
    int width = 0;      // points; 0 with full_width
    int height = 0;
    bool full_width = false;  // adaptive: the width of the screen
    AdPosition position = AdPosition::Top;
    bool custom = false;  // placed at (x, y) points from the top left instead of `position`
    int x = 0, y = 0;
    bool visible = false;
};

struct FullScreenAd {
    std::string network;  // "primary" or "secondary"
    std::string kind;     // "interstitial", "rewarded", "app open", "video", ...
    std::string unit;     // ad-unit or placement id
    double started = 0;
    double length = 0;     // seconds of the countdown
    double leaves_at = 0;  // when the simulated player closes it
};

class AdScreen final : public System {
public:
    explicit AdScreen(MainThreadQueue& main_thread) : main_thread_(main_thread) {}

    double now() const { return now_; }
    // Runs `work` on the main thread `delay` seconds of real time from now (never at once).
    void after(double delay, std::function<void()> work);

    // --- banners ------------------------------------------------------------------------------
    std::uint64_t add_banner(BannerOnScreen banner);
    BannerOnScreen* banner(std::uint64_t id);
    void set_banner_visible(std::uint64_t id, bool visible);
    void remove_banner(std::uint64_t id);
    const std::vector<BannerOnScreen>& banners() const { return banners_; }

    // --- the full-screen ad -------------------------------------------------------------------
    bool showing() const { return current_.has_value(); }
    const std::optional<FullScreenAd>& full_screen() const { return current_; }
    double seconds_left() const;
    // Puts `ad` on screen; `done(watched_to_end)` runs on the main thread when it leaves.
    void present(FullScreenAd ad, std::function<void(bool watched_to_end)> done);
    // The close button: ends the ad at the next frame.
    void request_close() { close_requested_ = true; }

    void input(World& world) override;
    // Advances the clock without a world (tests of the networks alone).
    void advance_to(double now);

private:
    struct Scheduled {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    void finish_full_screen();

    MainThreadQueue& main_thread_;
    double now_ = 0;
    std::uint64_t next_order_ = 0;
    std::vector<Scheduled> scheduled_;
    std::vector<Scheduled> due_;
    std::vector<BannerOnScreen> banners_;
    std::uint64_t next_banner_ = 1;
    std::optional<FullScreenAd> current_;
    std::function<void(bool)> current_done_;
    bool close_requested_ = false;
};

}  // namespace platform::services
