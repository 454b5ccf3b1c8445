// The full-screen ad overlay's presses: its close button ends the ad, but not in the ad's first
// half second, when a press was meant for what the ad has just covered.
#include <gtest/gtest.h>

#include "app/desktop/ad_overlay.hpp"
#include "platform/core/main_thread_queue.hpp"

namespace app::desktop {
namespace {

TEST(AdOverlay, TheCloseButtonTakesNoPressInTheAdsFirstHalfSecond) {
    platform::MainThreadQueue queue;
    platform::services::AdScreen screen(queue);
    const platform::Vec2 size{1280, 720};
    const platform::Vec2 close = AdOverlay::close_button(size).center();
    struct Case {
        double pressed_after;  // seconds from the ad's appearing
        bool closes;
    };
    for (const Case c : {Case{0.0, false}, Case{0.3, false}, Case{0.6, true}}) {
        SCOPED_TRACE(c.pressed_after);
        const double start = screen.now();
        screen.present(
            {.network = "primary", .kind = "interstitial", .unit = "u", .length = 5, .leaves_at = start + 60},
            [](bool) {});
        screen.advance_to(start + c.pressed_after);
        EXPECT_TRUE(AdOverlay::press(screen, size, close)) << "the overlay takes every press";
        screen.advance_to(start + c.pressed_after + 0.01);
        EXPECT_EQ(screen.showing(), !c.closes);
        if (screen.showing()) {
            screen.advance_to(start + 1);
            AdOverlay::press(screen, size, close);
            screen.advance_to(start + 1.01);
        }
        ASSERT_FALSE(screen.showing());
        queue.drain();
    }
}

}  // namespace
}  // namespace app::desktop
