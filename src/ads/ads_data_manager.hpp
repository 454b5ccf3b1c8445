/*
 * Holds the advertising settings and state as plain public members that the ad scripts read and
 * write directly through Instance. describe pairs a text name with each of the non-static data
 * members, which is how reflection code can fill the record without knowing its type. Configured
 * values go through field and state that changes during play goes through runtime_field. Nothing
 * here reacts to a change, so a script sees a new value the next time it reads the member.
 */
#pragma once
// AdsDataManager: the single long-lived record of every advertising setting: which ad kinds
// are on, the ad-unit and placement ids of both networks, the interstitial source order at each
// hook, banner margins and sizes, the primary network's public test ids, and the loaded and
// showing flags that the advertising scripts set while the game runs.
//
// The first record created takes Instance and survives scene loads; a later one destroys its
// own object at once. Scene values are overwritten by the remote text "adsDataManager", runtime
// flags present in it too (the ad scripts set them again as ads load and show).
#include <string>
#include <vector>

#include "ads/ads_priority.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace ads {

// Hooks and banner kinds refer to these members through pointers to members, so changing a
// member's type also affects the tables in AdsController and AdsStarter.
class AdsDataManager final : public platform::Component {
public:
    // Visits the members in declaration order with whatever visitor is given. A new setting needs
    // a line here as well as a member, or the visitor will not see it.
    template <class V>
    void describe(V& v) {
        using platform::runtime_field;
        v.field("prinetAppID", prinetAppID);
        v.field("vidnetAppID", vidnetAppID);
        v.field("testDeviceIDs", testDeviceIDs);
        v.field("SmallBannerAdsOnOff", SmallBannerAdsOnOff);
        v.field("smallBannerID", smallBannerID);
        runtime_field(v, "SmallBannerLoaded", SmallBannerLoaded);
        runtime_field(v, "SmallBannerShowing", SmallBannerShowing);
        v.field("MediumBannerAdsOnOff", MediumBannerAdsOnOff);
        v.field("mediumBannerID", mediumBannerID);
        runtime_field(v, "MediumBannerLoaded", MediumBannerLoaded);
        // The spelling of this name is part of the data format: text that carries the flag has to
        // use the same letters.
        runtime_field(v, "MediumBannerShwoing", MediumBannerShwoing);
        v.field("LargeBannerAdsOnOff", LargeBannerAdsOnOff);
        v.field("largeBannerID", largeBannerID);
        runtime_field(v, "LargeBannerLoaded", LargeBannerLoaded);
        runtime_field(v, "LargeBannerShowing", LargeBannerShowing);
        v.field("AdaptiveBannerAdsOnOff", AdaptiveBannerAdsOnOff);
        v.field("adaptiveBannerID", adaptiveBannerID);
        runtime_field(v, "AdaptiveBannerLoaded", AdaptiveBannerLoaded);
        runtime_field(v, "AdaptiveBannerShowing", AdaptiveBannerShowing);
        v.field("interstitialID", interstitialID);
        v.field("LoadingAdsOnOff", LoadingAdsOnOff);
        v.field("FailAdsOnOff", FailAdsOnOff);
        v.field("CompleteAdsOnOff", CompleteAdsOnOff);
        v.field("PauseAdsOnOff", PauseAdsOnOff);
        v.field("ExitAdsOnOff", ExitAdsOnOff);
        v.field("vidnetImageID", vidnetImageID);
        v.field("vidnetVideoID", vidnetVideoID);
        v.field("LoadingAds", LoadingAds);
        v.field("FailAds", FailAds);
        v.field("CompleteAds", CompleteAds);
        v.field("PauseAds", PauseAds);
        v.field("ExitAds", ExitAds);
        v.field("AppOpenAdsOnOff", AppOpenAdsOnOff);
        v.field("AppOpenAdID", AppOpenAdID);
        v.field("RewardedAdsOnOff", RewardedAdsOnOff);
        v.field("vidnetRewardedID", vidnetRewardedID);
        v.field("RewardedInterstitialAdsOnOff", RewardedInterstitialAdsOnOff);
        v.field("usingPrinetRewarded", usingPrinetRewarded);
        v.field("rewardedVideoID", rewardedVideoID);
        v.field("rewardedInterstitialID", rewardedInterstitialID);
        v.field("safetyMarginForSmallBanners", safetyMarginForSmallBanners);
        v.field("safetyMarginForLargeBanners", safetyMarginForLargeBanners);
        v.field("smallBannerSize", smallBannerSize);
        v.field("mediumBannerSize", mediumBannerSize);
        v.field("largeBannerSize", largeBannerSize);
        v.field("adaptiveBannerSize", adaptiveBannerSize);
        runtime_field(v, "vidnetInterLoaded", vidnetInterLoaded);
        runtime_field(v, "vidnetVideoLoaded", vidnetVideoLoaded);
        runtime_field(v, "vidnetRewardedVideoLoaded", vidnetRewardedVideoLoaded);
        runtime_field(v, "if_Any_Cross_Promo_Inter_Loaded", if_Any_Cross_Promo_Inter_Loaded);
        v.field("prinetTestAppId", prinetTestAppId);
        v.field("prinetBannerTestId", prinetBannerTestId);
        v.field("prinetInterTestId", prinetInterTestId);
        v.field("prinetRewardedTestId", prinetRewardedTestId);
        v.field("prinetRewardedInterstitialTestID", prinetRewardedInterstitialTestID);
        v.field("nativeTestId", nativeTestId);
        v.field("appOpenAdTestId", appOpenAdTestId);
    }

    void on_create() override;

    // Tested for null before use by the ad scripts, since a scene may run without a record.
    static inline platform::Ref<AdsDataManager> Instance;
    // Set when the primary network has finished initialising; banners and interstitials wait for it.
    static inline bool isAdsInit = false;

    std::string prinetAppID;
    std::string vidnetAppID;
    std::vector<std::string> testDeviceIDs;
    // Switches start as off, so a record that received no values requests no ads. The four banner
    // switches are independent of one another.
    bool SmallBannerAdsOnOff = false;
    // Spaces in an ad-unit id are removed when AdsStarter builds the request, so a stray one in
    // the configured text does no harm.
    std::string smallBannerID;
    // Set by the load handler that AdsStarter installs on the matching banner view.
    bool SmallBannerLoaded = false;
    // AdStopGame reads the showing flags to choose the banner it brings back, and
    // AdsController::HideAllBanners clears them.
    bool SmallBannerShowing = false;
    bool MediumBannerAdsOnOff = false;
    std::string mediumBannerID;
    bool MediumBannerLoaded = false;
    bool MediumBannerShwoing = false;
    bool LargeBannerAdsOnOff = false;
    std::string largeBannerID;
    bool LargeBannerLoaded = false;
    bool LargeBannerShowing = false;
    bool AdaptiveBannerAdsOnOff = false;
    std::string adaptiveBannerID;
    bool AdaptiveBannerLoaded = false;
    bool AdaptiveBannerShowing = false;
    std::string interstitialID;
    // Checked when the hook fires. The loading, fail, complete and pause switches also decide
    // whether AdsStarter loads a primary interstitial after initialisation.
    bool LoadingAdsOnOff = false;
    bool FailAdsOnOff = false;
    bool CompleteAdsOnOff = false;
    bool PauseAdsOnOff = false;
    bool ExitAdsOnOff = false;
    // Compared with the placement named in the network's callbacks, so changing an id while a load
    // is running makes its result match nothing.
    std::string vidnetImageID;
    std::string vidnetVideoID;
    // First entry, first tried. An empty list shows nothing at that hook on a device above the
    // memory minimum, even with the switch on.
    std::vector<AdsPriority> LoadingAds;
    std::vector<AdsPriority> FailAds;
    std::vector<AdsPriority> CompleteAds;
    std::vector<AdsPriority> PauseAds;
    std::vector<AdsPriority> ExitAds;
    bool AppOpenAdsOnOff = false;
    std::string AppOpenAdID;
    // Gates both rewarded formats: the rewarded video also needs usingPrinetRewarded, and the
    // rewarded interstitial needs RewardedInterstitialAdsOnOff.
    bool RewardedAdsOnOff = false;
    std::string vidnetRewardedID;
    bool RewardedInterstitialAdsOnOff = false;
    bool usingPrinetRewarded = false;
    std::string rewardedVideoID;
    std::string rewardedInterstitialID;
    // Added to the backdrop's width and height, not to the ad itself. The small margin serves the
    // small and adaptive banners, the large one the medium and large banners: a 320 by 50 banner
    // with a margin of (10, 6) gets a backdrop of 330 by 56.
    platform::Vec2 safetyMarginForSmallBanners{};
    platform::Vec2 safetyMarginForLargeBanners{};
    platform::Vec2 smallBannerSize{};
    platform::Vec2 mediumBannerSize{};
    platform::Vec2 largeBannerSize{};
    platform::Vec2 adaptiveBannerSize{};
    // Follows the load callbacks for vidnetImageID, while the next flag follows those for
    // vidnetVideoID; AdsController prefers the video when both are set.
    bool vidnetInterLoaded = false;
    bool vidnetVideoLoaded = false;
    bool vidnetRewardedVideoLoaded = false;
    // Must be true before AdsController activates the house ad, on the normal path as well as the
    // low-memory one.
    bool if_Any_Cross_Promo_Inter_Loaded = false;
    // These ids replace the configured ones while AdsStarter runs in test mode. They are visited
    // like the other settings, so loaded data can override the defaults.
    std::string prinetTestAppId = "ca-app-pub-3940256099942544~3347511713";
    std::string prinetBannerTestId = "ca-app-pub-3940256099942544/6300978111";
    std::string prinetInterTestId = "ca-app-pub-3940256099942544/1033173712";
    std::string prinetRewardedTestId = "ca-app-pub-3940256099942544/5224354917";
    std::string prinetRewardedInterstitialTestID = "ca-app-pub-3940256099942544/5354046379";
    std::string nativeTestId = "ca-app-pub-3940256099942544/2247696110";
    std::string appOpenAdTestId = "ca-app-pub-3940256099942544/3419835294";
};

}  // namespace ads
