#pragma once
// AdsStarter: the one long-lived component that talks to the two ad networks. When first active
// it decides test mode, initialises the primary network (then requests every ad kind the ad
// configuration switches on) and the secondary network (then has the placement policy load its
// image and video placements). It keeps the loaded handles for the placement policy, the banner
// screens and the rewarded videos, reloads interstitial, rewarded and app-open ads after use,
// shows an app-open ad on each return to the foreground, and sizes the banner backdrops.
//
// Every network event arrives on the main thread (the simulated networks deliver there). A
// handler never destroys the handle whose event it is running: the reloads after a close are
// posted to the main-thread queue and run after the handler has returned.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/reflect/field_traits.hpp"
#include "platform/reflect/operation_call.hpp"
#include "platform/services/primary_ad_network.hpp"
#include "platform/services/secondary_ad_network.hpp"
#include "platform/ui/canvas.hpp"

namespace ads {

using platform::Ref;
namespace svc = platform::services;

class AdsStarter final : public platform::Component, public svc::VidnetInitializationListener {
public:
    template <class V>
    void describe(V& v) {
        using platform::runtime_field;
        v.field("APPOPEN_TIMEOUT", APPOPEN_TIMEOUT);
        runtime_field(v, "appOpenExpireTime", appOpenExpireTime);
        runtime_field(v, "isShowingAppOpenAd", isShowingAppOpenAd);
        v.field("OnAdLoadedEvent", OnAdLoadedEvent);
        v.field("OnAdFailedToLoadEvent", OnAdFailedToLoadEvent);
        v.field("OnAdOpeningEvent", OnAdOpeningEvent);
        v.field("OnAdFailedToShowEvent", OnAdFailedToShowEvent);
        v.field("OnUserEarnedRewardEvent", OnUserEarnedRewardEvent);
        v.field("OnAdClosedEvent", OnAdClosedEvent);
        v.field("OnInterAdClosedEvent", OnInterAdClosedEvent);
        v.field("BG_For_Large_Banner", BG_For_Large_Banner);
        v.field("BG_For_Small_Banner", BG_For_Small_Banner);
        v.field("BG_For_Medium_Banner", BG_For_Medium_Banner);
        v.field("BG_For_Adaptive_Banner", BG_For_Adaptive_Banner);
        v.field("InterAd", InterAd);
        v.field("canvas", canvas);
        runtime_field(v, "smallBannerSize", smallBannerSize);
        runtime_field(v, "mediumBannerSize", mediumBannerSize);
        runtime_field(v, "largeBannerSize", largeBannerSize);
        runtime_field(v, "adaptiveBannerSize", adaptiveBannerSize);
        runtime_field(v, "dpi", dpi);
        v.operation("RequestAds", &AdsStarter::RequestAds);
        v.operation("ShowInterstitialAd", &AdsStarter::ShowInterstitialAd);
        v.operation("ShowRewardedAd", &AdsStarter::ShowRewardedAd);
        v.operation("ShowRewardedInterstitialAd", &AdsStarter::ShowRewardedInterstitialAd);
        v.operation("ShowAppOpenAd", &AdsStarter::ShowAppOpenAd);
        v.operation("OpenAdInspector", &AdsStarter::OpenAdInspector);
        v.operation("DestroySmallBannerAd", &AdsStarter::DestroySmallBannerAd);
        v.operation("DestroyMediumBannerAd", &AdsStarter::DestroyMediumBannerAd);
        v.operation("DestroyLargeBannerAd", &AdsStarter::DestroyLargeBannerAd);
        v.operation("DestroyAdaptiveBannerAd", &AdsStarter::DestroyAdaptiveBannerAd);
        v.operation("DestroyInterstitialAd", &AdsStarter::DestroyInterstitialAd);
    }

    void on_create() override;
    void start() override;

    void RequestAds();
    void RequestSmallBannerAd();
    void RequestMediumBannerAd();
    void RequestLargeBannerAd();
    void RequestAdaptiveBannerAd();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void RequestAndLoadAppOpenAd();
    svc::AdRequest CreateAdRequest() const;

    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();
    void DestroySmallBannerAd();
    void DestroyMediumBannerAd();
    void DestroyLargeBannerAd();
    void DestroyAdaptiveBannerAd();
    void DestroyInterstitialAd();
    void OpenAdInspector();

    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void OnAppStateChanged(svc::AppState state);

    // Secondary network initialisation.
    void OnInitializationComplete() override;
    void OnInitializationFailed(svc::VidnetInitializationError error, const std::string& message) override;

    static inline Ref<AdsStarter> Instance;

    double APPOPEN_TIMEOUT = 4 * 3600.0;  // seconds a loaded app-open ad may be shown
    double appOpenExpireTime = 0;         // wall time (Time::wall_time) it expires at
    std::shared_ptr<svc::AppOpenAd> appOpenAd;
    bool isShowingAppOpenAd = false;
    std::shared_ptr<svc::BannerView> smallBanner, mediumBanner, largeBanner, adaptiveBanner;
    std::shared_ptr<svc::InterstitialAd> interstitialAd;
    std::shared_ptr<svc::RewardedAd> rewardedAd;
    std::shared_ptr<svc::RewardedInterstitialAd> rewardedInterstitialAd;
    std::vector<platform::OperationCall> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent,
        OnAdFailedToShowEvent, OnUserEarnedRewardEvent, OnAdClosedEvent, OnInterAdClosedEvent;
    Ref<platform::Object> BG_For_Large_Banner, BG_For_Small_Banner, BG_For_Medium_Banner,
        BG_For_Adaptive_Banner;
    Ref<platform::Object> InterAd;
    Ref<platform::ui::Canvas> canvas;
    platform::Vec2 smallBannerSize{}, mediumBannerSize{}, largeBannerSize{}, adaptiveBannerSize{};
    float dpi = 0;

private:
    struct BannerKind;
    void request_banner(const BannerKind& kind);
    platform::Sequence size_backdrops();
    std::string unit(const std::string& test_id, const std::string& id) const;
    svc::PrimaryAdNetwork* primary() const;
    // Runs `work` on this driver after the current event handler has returned.
    void later(void (AdsStarter::*work)());

    bool test_mode_ = false;
    std::uint64_t shown_reward_ticket_ = 0;  // the pending reward of the rewarded ad on screen
};

}  // namespace ads
