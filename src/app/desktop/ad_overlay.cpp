/*
 * Turns the state of an AdScreen into draw-list entries and takes the presses meant for it.
 * Drawing lists the visible banners first and then, if there is one, the full-screen ad on top of
 * them; nothing is kept between frames, since layout follows from the window size and the advert
 * from a hash of the ad's name. The close button's rectangle is computed in one place for both
 * drawing and pressing, so the two agree as long as the caller passes the same window size. All
 * rectangles have their origin at the lower left.
 */
#include "app/desktop/ad_overlay.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "platform/ui/press_guard.hpp"

namespace app::desktop {

namespace {

using platform::Color;
using platform::Vec2;
using platform::ui::Rect;
using platform::ui::TextAlignment;

constexpr Color kBannerEdge{0.35f, 0.35f, 0.4f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.15f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCloseReady{0.85f, 0.2f, 0.2f, 1};
constexpr Color kCloseWaiting{0.4f, 0.4f, 0.45f, 1};

}  // namespace

Rect AdOverlay::close_button(Vec2 size) {
    // Eight percent of the height, but at least 40 pixels, which applies below a height of 500. At
    // 720 the side is 57.6, and the button ends 23 pixels from the top and right edges.
    const float side = std::max(40.0f, size.y * 0.08f);
    return {{size.x - side * 1.4f, size.y - side * 1.4f}, {size.x - side * 0.4f, size.y - side * 0.4f}};
}

Rect AdOverlay::banner_rect(const platform::services::BannerOnScreen& b, Vec2 size, float dpi) {
    using platform::services::AdPosition;
    // Banner sizes are in points of 1/160 inch: at 120 dpi d is 0.75 and a banner 50 points high
    // takes 37.5 pixels. An unknown density (zero or less) counts one point as one pixel.
    const float d = dpi > 0 ? dpi / 160.0f : 1.0f;
    const float w = b.full_width ? size.x : static_cast<float>(b.width) * d;
    const float h = static_cast<float>(b.height) * d;
    // Custom coordinates run downwards from the top while the rectangle runs upwards, so y is
    // flipped and the height taken off below it. With d = 1, y = 10 and h = 50 in a window 720
    // high, the banner spans 660 to 710.
    if (b.custom) {
        // Points from the top left of the screen.
        const float x = static_cast<float>(b.x) * d, top = size.y - static_cast<float>(b.y) * d;
        return {{x, top - h}, {x + w, top}};
    }
    // Starts at top centre; each case changes just the coordinates that differ, so TopLeft keeps
    // this y and Bottom keeps this x.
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

namespace {

// What the simulated networks advertise: made-up games of our own line, one chosen per ad unit
// so that the same unit always shows the same ad.
struct Advert {
    std::string_view headline;
    std::string_view line;
    std::string_view picture;  // a sprite look (a side view of a vehicle)
    Color sky_top;
    Color sky_bottom;
};

constexpr Advert kAdverts[] = {
    {.headline = "COACH ROUTE RALLY",
     .line = "Long roads, tight corners, park to the inch",
     .picture = "bus4",
     .sky_top = {0.37f, 0.68f, 0.95f, 1},
     .sky_bottom = {0.95f, 0.78f, 0.5f, 1}},
    {.headline = "SCHOOL RUN RUSH",
     .line = "Every stop on time, every child home",
     .picture = "bus1",
     .sky_top = {0.45f, 0.75f, 0.98f, 1},
     .sky_bottom = {0.55f, 0.8f, 0.45f, 1}},
    {.headline = "NIGHT SHUTTLE",
     .line = "Drive the city after dark",
     .picture = "bus2",
     .sky_top = {0.08f, 0.1f, 0.25f, 1},
     .sky_bottom = {0.45f, 0.25f, 0.45f, 1}},
};

// A 32-bit FNV-1a hash, whose multiplication wraps by design, reduced to an index into kAdverts.
// The cast to an unsigned byte keeps characters above 127 from being sign-extended on platforms
// where char is signed, which would give other hashes there. Adding or removing an advert changes
// which one a unit shows.
const Advert& advert_of(std::string_view unit) {
    std::uint32_t h = 2166136261u;
    for (char c : unit) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return kAdverts[h % std::size(kAdverts)];
}

constexpr Color kCallToAction{0.2f, 0.7f, 0.3f, 1};
constexpr Color kCallToActionEdge{0.1f, 0.4f, 0.15f, 1};

// Lays the banner out in multiples of its inner height h, so it scales with density. The picture
// ends at 1.75 h from the left and the button starts 2.3 h from the right; the headline gets what
// is left. A 320 x 50 banner has a face of 316 x 46 and about 118 pixels for the words, and a face
// narrower than 4.3 h would leave none.
void add_banner(UiDrawList& list, const Rect& r, const Advert& ad) {
    list.add_solid(r, kBannerEdge);
    // Two pixels of the edge colour stay visible around the face as its frame.
    const Rect face{{r.min.x + 2, r.min.y + 2}, {r.max.x - 2, r.max.y - 2}};
    list.add_look(face, {SpriteShape::backdrop, ad.sky_top, ad.sky_bottom});
    const float h = face.height();
    const Rect picture{{face.min.x + h * 0.15f, face.min.y + h * 0.1f},
                       {face.min.x + h * 1.75f, face.max.y - h * 0.1f}};
    list.add_look(picture, SpriteLook::of(ad.picture));
    const Rect button{{face.max.x - h * 2.3f, face.min.y + h * 0.18f},
                      {face.max.x - h * 0.15f, face.max.y - h * 0.18f}};
    list.add_look(button, {SpriteShape::box, kCallToAction, kCallToActionEdge});
    list.add_text("INSTALL", std::clamp(h * 0.3f, 8.0f, 20.0f), TextAlignment::middle_center, button, kWhite);
    const Rect words{{picture.max.x + h * 0.15f, face.min.y}, {button.min.x - h * 0.1f, face.max.y}};
    list.add_text(ad.headline, std::clamp(h * 0.32f, 8.0f, 22.0f), TextAlignment::middle_left, words, kWhite);
}

}  // namespace

void AdOverlay::draw(UiDrawList& list, const platform::services::AdScreen& screen, Vec2 size, float dpi) {
    for (const auto& b : screen.banners()) {
        if (!b.visible) continue;
        // Banners choose their advert by label, the full-screen ad below by its unit.
        add_banner(list, banner_rect(b, size, dpi), advert_of(b.label));
    }
    const auto& shown = screen.full_screen();
    if (!shown) return;
    const Advert& ad = advert_of(shown->unit);
    const Rect all{{0, 0}, size};
    list.add_look(all, {SpriteShape::backdrop, ad.sky_top, ad.sky_bottom});
    // The picture: a big vehicle on a road across the lower half.
    list.add_solid({{0, size.y * 0.18f}, {size.x, size.y * 0.34f}}, {0.22f, 0.23f, 0.26f, 1});
    list.add_solid({{0, size.y * 0.25f}, {size.x, size.y * 0.262f}}, {0.95f, 0.95f, 0.9f, 1});
    const float bus_h = size.y * 0.36f;
    list.add_look({{size.x * 0.5f - bus_h * 1.1f, size.y * 0.24f},
                   {size.x * 0.5f + bus_h * 1.1f, size.y * 0.24f + bus_h}},
                  SpriteLook::of(ad.picture));
    const float big = size.y * 0.085f;
    list.add_text(ad.headline, big, TextAlignment::middle_center,
                  {{0, size.y * 0.78f}, {size.x, size.y * 0.9f}}, kWhite);
    list.add_text(ad.line, big * 0.42f, TextAlignment::middle_center,
                  {{0, size.y * 0.71f}, {size.x, size.y * 0.78f}}, kWhite);
    // Rating: five stars, the last a little dimmer.
    const float star = size.y * 0.05f;
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 puts the middle star on the centre line and two on each side. At a height
        // of 720 a star is 36 pixels wide and the next one is 39.6 further on.
        const float x = size.x * 0.5f + (static_cast<float>(i) - 2.0f) * star * 1.1f;
        list.add_look({{x - star * 0.5f, size.y * 0.62f}, {x + star * 0.5f, size.y * 0.62f + star}},
                      {SpriteShape::icon_star, {0, 0, 0, 0}, {1.0f, 0.8f, 0.2f, i < 4 ? 1.0f : 0.45f}});
    }
    const Rect install{{size.x * 0.5f - size.y * 0.3f, size.y * 0.04f},
                       {size.x * 0.5f + size.y * 0.3f, size.y * 0.14f}};
    list.add_look(install, {SpriteShape::box, kCallToAction, kCallToActionEdge});
    list.add_text(shown->kind == "rewarded" ? "PLAY FREE - REWARD AT THE END" : "INSTALL NOW",
                  install.height() * 0.38f, TextAlignment::middle_center, install, kWhite);
    const Rect badge{{size.y * 0.03f, size.y * 0.91f}, {size.y * 0.11f, size.y * 0.97f}};
    list.add_look(badge, {SpriteShape::box, {1.0f, 0.8f, 0.2f, 1}, {0.6f, 0.45f, 0.05f, 1}});
    list.add_text("Ad", badge.height() * 0.6f, TextAlignment::middle_center, badge, kInk);
    const double left = screen.seconds_left();
    const Rect close = close_button(size);
    // The time is rounded up, so 4.2 seconds shows as 5 and the last fraction as 1: a zero is not
    // shown before the cross replaces the number.
    if (left > 0) {
        list.add_look(close, {SpriteShape::icon_round, kCloseWaiting, kWhite});
        char seconds[16];
        const auto written = fmt::format_to_n(seconds, sizeof seconds, "{:.0f}", std::ceil(left));
        list.add_text({seconds, written.size}, close.height() * 0.5f, TextAlignment::middle_center, close,
                      kWhite);
    } else {
        list.add_look(close, {SpriteShape::icon_cross, kCloseReady, kWhite});
    }
}

bool AdOverlay::press(platform::services::AdScreen& screen, Vec2 size, Vec2 point) {
    // Banners alone do not take presses, so those fall through to the game's UI. This check also
    // guards the access to full_screen() below, which needs an ad to be up.
    if (!screen.showing()) return false;
    // A press that comes as the ad appears was meant for what it covered: it goes nowhere.
    const bool settled =
        screen.now() - screen.full_screen()->started >= platform::ui::PressGuard::kDefaultSeconds;
    // The remaining countdown is not looked at here: a settled press on the button asks for the
    // close either way.
    if (settled && close_button(size).contains(point)) screen.request_close();
    return true;
}

}  // namespace app::desktop
