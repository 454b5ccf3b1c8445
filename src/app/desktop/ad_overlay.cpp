#include "app/desktop/ad_overlay.hpp"

#include <fmt/format.h>
#include <cmath>

#include "platform/ui/press_guard.hpp"

namespace app::desktop {

namespace {

using platform::Color;
using platform::Vec2;
using platform::ui::Rect;
using platform::ui::TextAlignment;

constexpr Color kBanner{0.93f, 0.93f, 0.88f, 1};
constexpr Color kBannerEdge{0.35f, 0.35f, 0.4f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.15f, 1};
constexpr Color kShade{0.04f, 0.05f, 0.08f, 0.96f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCloseReady{0.85f, 0.2f, 0.2f, 1};
constexpr Color kCloseWaiting{0.4f, 0.4f, 0.45f, 1};

}  // namespace

Rect AdOverlay::close_button(Vec2 size) {
    const float side = std::max(40.0f, size.y * 0.08f);
    return {{size.x - side * 1.4f, size.y - side * 1.4f}, {size.x - side * 0.4f, size.y - side * 0.4f}};
}

Rect AdOverlay::banner_rect(const platform::services::BannerOnScreen& b, Vec2 size, float dpi) {
    using platform::services::AdPosition;
    const float d = dpi > 0 ? dpi / 160.0f : 1.0f;
    const float w = b.full_width ? size.x : static_cast<float>(b.width) * d;
    const float h = static_cast<float>(b.height) * d;
    if (b.custom) {
        // Points from the top left of the screen.
        const float x = static_cast<float>(b.x) * d, top = size.y - static_cast<float>(b.y) * d;
        return {{x, top - h}, {x + w, top}};
    }
    float x = (size.x - w) * 0.5f, y = size.y - h;
    switch (b.position) {
        case AdPosition::Top:
            break;
        case AdPosition::Bottom:
            y = 0;
            break;
        case AdPosition::TopLeft:
            x = 0;
            break;
        case AdPosition::TopRight:
            x = size.x - w;
            break;
        case AdPosition::BottomLeft:
            x = 0, y = 0;
            break;
        case AdPosition::BottomRight:
            x = size.x - w, y = 0;
            break;
        case AdPosition::Center:
            y = (size.y - h) * 0.5f;
            break;
    }
    return {{x, y}, {x + w, y + h}};
}

void AdOverlay::draw(UiDrawList& list, const platform::services::AdScreen& screen, Vec2 size, float dpi) {
    for (const auto& b : screen.banners()) {
        if (!b.visible) continue;
        const Rect r = banner_rect(b, size, dpi);
        list.add_solid(r, kBannerEdge);
        list.add_solid({{r.min.x + 2, r.min.y + 2}, {r.max.x - 2, r.max.y - 2}}, kBanner);
        list.add_text(b.label, std::clamp(r.height() * 0.3f, 10.0f, 22.0f), TextAlignment::middle_center, r,
                      kInk);
    }
    const auto& ad = screen.full_screen();
    if (!ad) return;
    const Rect all{{0, 0}, size};
    list.add_solid(all, kShade);
    const float big = size.y * 0.06f;
    list.add_text(fmt::format("{} network: {}", ad->network, ad->kind), big, TextAlignment::middle_center,
                  {{0, size.y * 0.5f}, {size.x, size.y * 0.7f}}, kWhite);
    list.add_text(ad->unit, big * 0.5f, TextAlignment::middle_center,
                  {{0, size.y * 0.42f}, {size.x, size.y * 0.5f}}, kWhite);
    const double left = screen.seconds_left();
    const std::string countdown =
        left > 0 ? fmt::format("{:.0f}", std::ceil(left)) : std::string("The ad is over: close it");
    list.add_text(countdown, big, TextAlignment::middle_center,
                  {{0, size.y * 0.25f}, {size.x, size.y * 0.4f}}, kWhite);
    const Rect close = close_button(size);
    list.add_solid(close, left > 0 ? kCloseWaiting : kCloseReady);
    list.add_text("X", close.height() * 0.6f, TextAlignment::middle_center, close, kWhite);
}

bool AdOverlay::press(platform::services::AdScreen& screen, Vec2 size, Vec2 point) {
    if (!screen.showing()) return false;
    // A press that comes as the ad appears was meant for what it covered: it goes nowhere.
    const bool settled =
        screen.now() - screen.full_screen()->started >= platform::ui::PressGuard::kDefaultSeconds;
    if (settled && close_button(size).contains(point)) screen.request_close();
    return true;
}

}  // namespace app::desktop
