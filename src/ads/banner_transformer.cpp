/*
 * Puts a screen's configured banners up when its component is enabled, clicked or disabled,
 * depending on showStatus. ShowBannerAds hides what is showing, then for each entry works out the
 * anchor points, moves the network's view and passes on to show_kind, which lays out the backdrop
 * and shows the view. The views and backdrops belong to AdsStarter and the switches and showing
 * flags to AdsDataManager, so nothing appears until both exist. Enabling also turns on the offline
 * ad slots and, shortly after, turns off those without an enabled image.
 */
#include "ads/banner_transformer.hpp"

#include <array>

#include "ads/ads_controller.hpp"
#include "ads/ads_data_manager.hpp"
#include "ads/ads_starter.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_layout.hpp"
#include "platform/ui/text.hpp"

namespace ads {

namespace {

constexpr double kSlotCheckSeconds = 0.1;

// Indexed by the numeric value of BannerPosition, so the rows must keep that enum's order. x runs
// from left 0 to right 1, y from bottom 0 to top 1.
constexpr std::array<platform::Vec2, 7> kAnchorPoints = {{
    {0.5f, 1},
    {0.5f, 0},
    {0, 1},
    {1, 1},
    {0, 0},
    {1, 0},
    {0.5f, 0.5f},
}};

}  // namespace

// What differs between the banner kinds: their switch, view, backdrop and showing flag.
struct BannerTransformer::Kind {
    // Member pointers let one show_kind serve all four kinds. This switch must be true for the
    // kind to be shown.
    bool AdsDataManager::*on;
    std::shared_ptr<platform::services::BannerView> AdsStarter::*view;
    platform::Ref<platform::Object> AdsStarter::*backdrop;
    bool AdsDataManager::*showing;
};

namespace {
// Declared early because ShowBannerAds needs it before the table at the end of the file is
// defined.
const BannerTransformer::Kind* kind_of(TargetBanner target);
}

void BannerTransformer::on_enable() {
    if (auto* policy = AdsController::Instance.get()) policy->HideAllBanners();
    // The children are searched only while the list is empty, so a list already filled is kept on
    // later enables.
    if (offlineAdsShowManager.empty()) {
        std::vector<OfflineAdOnOffController*> found;
        object().get_components_in_children(found, true);
        for (auto* slot : found) offlineAdsShowManager.emplace_back(slot);
    }
    for (auto& slot : offlineAdsShowManager) {
        if (slot) slot->object().set_active(true);
    }
    // Zero means no check is pending. A check left from an earlier enable is stopped so that two
    // never run together.
    if (slotCheckSequence != 0) stop_sequence(slotCheckSequence);
    slotCheckSequence = start_sequence(check_slots());
    // The listener outlives a disable, so click_bound_ keeps repeated enables from adding a second
    // one and showing the banners twice per click.
    if (showStatus == ShowStatus::OnClick && !click_bound_) {
        auto* button = object().get_component<platform::ui::Button>();
        if (!button) button = &object().add_component<platform::ui::Button>();
        button->on_click_listeners.push_back([self = platform::Ref<BannerTransformer>(this)] {
            if (self) self->ShowBannerAds();
        });
        click_bound_ = true;
    }
    if (showStatus == ShowStatus::WhenEnabled) ShowBannerAds();
}

void BannerTransformer::on_disable() {
    if (showStatus == ShowStatus::WhenDisabled) ShowBannerAds();
}

// Waits in real time, then leaves active only the slots whose target image exists and is enabled.
// Clearing the handle at the end tells on_enable there is nothing to stop.
platform::Sequence BannerTransformer::check_slots() {
    co_await platform::wait_for_real(kSlotCheckSeconds);
    for (auto& slot : offlineAdsShowManager) {
        if (!slot) continue;
        const auto* image = slot->adTargetImage.get();
        slot->object().set_active(image && image->enabled());
    }
    slotCheckSequence = 0;
}

void BannerTransformer::Anchors(BannerPosition position) {
    vectors.clear();
    const auto index = static_cast<std::size_t>(position);
    if (index >= kAnchorPoints.size()) return;
    // Three equal copies: show_kind uses the first two as minimum and maximum anchor and the third
    // as pivot. Index 3, for example, gives {1, 1} three times, pinning the backdrop to the top
    // right corner.
    vectors.assign(3, kAnchorPoints[index]);
}

void BannerTransformer::ShowBannerAds() {
    if (!AdsDataManager::isAdsInit) return;
    if (auto* policy = AdsController::Instance.get()) policy->HideAllBanners();
    AdsStarter* driver = AdsStarter::Instance.get();
    for (std::size_t i = 0; i < bannerData.size(); ++i) {
        const BannerData& entry = bannerData[i];
        // Must run before the show calls below, because show_kind reads the anchors from vectors.
        Anchors(entry.adPosition);
        const Kind* kind = kind_of(entry.targetBanner);
        // A position without an anchor (out of range) is skipped, the view is not moved there.
        if (!kind || vectors.size() < 3) continue;
        if (driver) {
            if (const auto& view = driver->*kind->view) {
                // The view takes whole numbers, so 10.7 becomes 10. Each kind has a single view,
                // so with two entries of the same kind the later one decides where it sits.
                if (entry.customAdPosition)
                    view->set_position(static_cast<int>(entry.position.x),
                                       static_cast<int>(entry.position.y));
                else
                    view->set_position(entry.adPosition);
            }
        }
        const int index = static_cast<int>(i);
        switch (entry.targetBanner) {
            case TargetBanner::smallBanner:
                ShowSmallBanner(index);
                break;
            case TargetBanner::mediumBanner:
                ShowMediumBanner(index);
                break;
            case TargetBanner::adaptiveBanner:
                ShowAdaptiveBanner(index);
                break;
            case TargetBanner::largeBanner:
                switch (entry.adPosition) {
                    case BannerPosition::Top:
                    case BannerPosition::TopLeft:
                    case BannerPosition::TopRight:
                        ShowLargeBanner(true, index);
                        break;
                    case BannerPosition::Bottom:
                    case BannerPosition::BottomLeft:
                    case BannerPosition::BottomRight:
                        ShowLargeBanner(false, index);
                        break;
                    // A centred large banner is not shown, as neither label side applies.
                    case BannerPosition::Center:
                        break;
                }
                break;
        }
    }
}

void BannerTransformer::ShowSmallBanner(int i) {
    show_kind(*kind_of(TargetBanner::smallBanner), i, nullptr);
}
void BannerTransformer::ShowMediumBanner(int i) {
    show_kind(*kind_of(TargetBanner::mediumBanner), i, nullptr);
}
void BannerTransformer::ShowAdaptiveBanner(int i) {
    show_kind(*kind_of(TargetBanner::adaptiveBanner), i, nullptr);
}
void BannerTransformer::ShowLargeBanner(bool top, int i) {
    show_kind(*kind_of(TargetBanner::largeBanner), i, &top);
}

// A null top leaves the backdrop's label alone; only the large banner passes a value. Every early
// return leaves the showing flag unchanged.
void BannerTransformer::show_kind(const Kind& kind, int i, const bool* top) {
    AdsDataManager* c = AdsDataManager::Instance.get();
    AdsStarter* driver = AdsStarter::Instance.get();
    if (!c || !driver || !(c->*kind.on) || !(driver->*kind.view)) return;
    // An entry whose position has no anchor (out of range) shows nothing.
    if (vectors.size() < 3 || i < 0 || static_cast<std::size_t>(i) >= bannerData.size()) return;
    platform::Object* backdrop = (driver->*kind.backdrop).get();
    // The backdrop is optional: without one the banner is still shown.
    if (backdrop) {
        if (auto* layout = backdrop->get_component<platform::ui::RectLayout>()) {
            layout->set_anchors(vectors[0], vectors[1]);
            layout->set_pivot(vectors[2]);
            if (bannerData[i].customAdPosition)
                layout->set_anchored_position({bannerData[i].position.x, bannerData[i].position.y});
        }
        if (top) {
            // The label sits on the side of the rectangle away from the screen edge.
            if (auto* text = backdrop->get_component_in_children<platform::ui::Text>(true)) {
                if (auto* label = text->object().get_component<platform::ui::RectLayout>()) {
                    const platform::Vec2 point = *top ? platform::Vec2{0.5f, 0} : platform::Vec2{0.5f, 1};
                    label->set_anchors(point, point);
                    label->set_pivot(point);
                }
            }
        }
        backdrop->set_active(true);
    }
    (driver->*kind.view)->show();
    c->*kind.showing = true;
}

namespace {

// Rows follow the values of TargetBanner, which kind_of uses as the index: adaptiveBanner is 3 and
// picks the fourth row.
const BannerTransformer::Kind kKinds[] = {
    {.on = &AdsDataManager::SmallBannerAdsOnOff,
     .view = &AdsStarter::smallBanner,
     .backdrop = &AdsStarter::BG_For_Small_Banner,
     .showing = &AdsDataManager::SmallBannerShowing},
    {.on = &AdsDataManager::MediumBannerAdsOnOff,
     .view = &AdsStarter::mediumBanner,
     .backdrop = &AdsStarter::BG_For_Medium_Banner,
     .showing = &AdsDataManager::MediumBannerShwoing},
    {.on = &AdsDataManager::LargeBannerAdsOnOff,
     .view = &AdsStarter::largeBanner,
     .backdrop = &AdsStarter::BG_For_Large_Banner,
     .showing = &AdsDataManager::LargeBannerShowing},
    {.on = &AdsDataManager::AdaptiveBannerAdsOnOff,
     .view = &AdsStarter::adaptiveBanner,
     .backdrop = &AdsStarter::BG_For_Adaptive_Banner,
     .showing = &AdsDataManager::AdaptiveBannerShowing},
};

const BannerTransformer::Kind* kind_of(TargetBanner target) {
    // A negative value turns into a huge index here, so the one comparison rejects it as well as
    // values above 3.
    const auto i = static_cast<std::size_t>(target);
    return i < std::size(kKinds) ? &kKinds[i] : nullptr;
}

}  // namespace

}  // namespace ads
