#pragma once
// BannerTransformer: the banners of one screen. At its moment (the screen is enabled, disabled
// or clicked) it hides every banner, then moves each listed banner view to its position, anchors
// its backdrop to the same corner or edge and shows both. When enabled it also turns on the
// screen's house-ad slots and, 0.1 s later, hides those that have no picture.
#include <cstdint>
#include <vector>

#include "ads/banner_data.hpp"
#include "ads/offline_ad_on_off_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace ads {

class BannerTransformer final : public platform::Component {
public:
    enum class ShowStatus : std::int32_t { WhenEnabled = 0, WhenDisabled = 1, OnClick = 2 };

    template <class V>
    void describe(V& v) {
        v.field("showStatus", showStatus);
        v.field("bannerData", bannerData);
        v.field("offlineAdsShowManager", offlineAdsShowManager);
        v.operation("ShowBannerAds", &BannerTransformer::ShowBannerAds);
    }

    void on_enable() override;
    void on_disable() override;

    void ShowBannerAds();
    void ShowSmallBanner(int i);
    void ShowMediumBanner(int i);
    void ShowAdaptiveBanner(int i);
    void ShowLargeBanner(bool top, int i);
    void Anchors(BannerPosition position);

    ShowStatus showStatus = ShowStatus::WhenEnabled;
    std::vector<BannerData> bannerData;
    std::vector<platform::Ref<OfflineAdOnOffController>> offlineAdsShowManager;
    platform::SequenceId slotCheckSequence = 0;
    std::vector<platform::Vec2> vectors;  // anchor minimum, anchor maximum, pivot

    // What differs between the banner kinds (the table is in the source).
    struct Kind;

private:
    void show_kind(const Kind& kind, int i, const bool* top);
    platform::Sequence check_slots();
    bool click_bound_ = false;
};

constexpr platform::EnumLimits enum_limits(BannerTransformer::ShowStatus) {
    return {0, 2};
}

}  // namespace ads
