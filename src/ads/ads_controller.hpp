#pragma once
// AdsController: the placement policy. Each of the five hooks (level loading, pause, complete,
// fail, exit) tries the sources of its order in the ad configuration and shows the first one
// that is ready: the primary interstitial, the secondary video (else image) placement, or the
// house-ad interstitial. A two-second lock (real time) keeps interstitials from following one
// another, and on a device whose memory is not above the minimum only the house ad may show.
// It also hides every banner on request and is the listener of both secondary placements.
//
// The first one created takes Instance and survives scene loads; a later one destroys its own
// object. Both start the lock release, so a hook is never locked for longer than two seconds.
#include <random>
#include <vector>

#include "ads/ads_priority.hpp"
#include "ads/panel_type.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/reflect/field_traits.hpp"
#include "platform/services/secondary_ad_network.hpp"

namespace ads {

namespace svc = platform::services;

class AdsController final : public platform::Component,
                            public svc::VidnetLoadListener,
                            public svc::VidnetShowListener {
public:
    template <class V>
    void describe(V& v) {
        platform::runtime_field(v, "interstitial_Safety_Check", interstitial_Safety_Check);
        v.operation("ShowLevelLoadingAds", &AdsController::ShowLevelLoadingAds);
        v.operation("ShowPauseAds", &AdsController::ShowPauseAds);
        v.operation("ShowCompleteAds", &AdsController::ShowCompleteAds);
        v.operation("ShowFailAds", &AdsController::ShowFailAds);
        v.operation("ShowExitAds", &AdsController::ShowExitAds);
        v.operation("HideAllBanners", &AdsController::HideAllBanners);
    }

    void on_create() override;

    void ShowLevelLoadingAds();
    void ShowPauseAds();
    void ShowCompleteAds();
    void ShowFailAds();
    void ShowExitAds();
    void ShowInterstital(const std::vector<AdsPriority>& order, bool on, PanelType panelType);
    void HideAllBanners();
    void LoadVidnetInterAds();
    void LoadVidnetVideoAds();

    void OnVidnetAdsAdLoaded(const std::string& placement) override;
    void OnVidnetAdsFailedToLoad(const std::string& placement, svc::VidnetLoadError error,
                                 const std::string& message) override;
    void OnVidnetAdsShowFailure(const std::string&, svc::VidnetShowError, const std::string&) override {}
    void OnVidnetAdsShowStart(const std::string&) override {}
    void OnVidnetAdsShowClick(const std::string&) override {}
    void OnVidnetAdsShowComplete(const std::string& placement, svc::VidnetShowCompletionState state) override;

    // Makes the fail hook's draws reproducible (tests).
    void seed(unsigned value) { rand_.seed(value); }

    static inline platform::Ref<AdsController> Instance;
    bool interstitial_Safety_Check = false;

private:
    platform::Sequence Interstitial_Safety_Check_Performance();
    // Each shows its source with the lock set if it is ready, and says whether it did.
    bool show_primary();
    bool show_vidnet();
    bool show_house_ad();
    void activate_house_ad();
    struct Hook;
    void run_hook(const Hook& hook);

    std::mt19937 rand_;  // seeded on creation from the run's seeds
};

}  // namespace ads
