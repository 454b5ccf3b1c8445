/*
 * Binds a text name to each advertising component class, one add call per class, on the registry
 * the caller passes in. The class is the template argument and the name a separate string, so the
 * compiler does not check that the two agree.
 */
#include "ads/register_types.hpp"

#include "ads/ad_stop_game.hpp"
#include "ads/ads_controller.hpp"
#include "ads/ads_data_manager.hpp"
#include "ads/ads_starter.hpp"
#include "ads/banner_transformer.hpp"
#include "ads/dozen_video_manager.hpp"
#include "ads/gdpr_compliance.hpp"
#include "ads/inter_ad.hpp"
#include "ads/loading_ads.hpp"
#include "ads/offline_ad_dealer.hpp"
#include "ads/offline_ad_on_off_controller.hpp"
#include "ads/offline_ads_show_manager.hpp"
#include "ads/panel_ads_controller.hpp"
#include "ads/performance_manager.hpp"
#include "ads/rewarded_button.hpp"
#include "ads/rewarded_video_manager.hpp"
#include "ads/scene_markers.hpp"
#include "ads/three_d_ads_offline.hpp"

namespace ads {

// Keeps no state of its own. Each string is the name a scene file uses, so renaming a class here
// must leave its string alone, or scenes that hold the old name no longer match.
void register_types(platform::TypeRegistry& registry) {
    registry.add<AdsDataManager>("AdsDataManager");
    registry.add<AdsStarter>("AdsStarter");
    registry.add<AdsController>("AdsController");
    registry.add<PanelAdsController>("PanelAdsController");
    registry.add<AdStopGame>("AdStopGame");
    registry.add<PerformanceManager>("PerformanceManager");
    registry.add<LoadingAds>("LoadingAds");
    registry.add<BannerTransformer>("BannerTransformer");
    registry.add<RewardedVideoManager>("RewardedVideoManager");
    registry.add<RewardedButton>("RewardedButton");
    registry.add<DozenVideoManager>("DozenVideoManager");
    registry.add<OfflineAdDealer>("OfflineAdDealer");
    registry.add<OfflineAdOnOffController>("OfflineAdOnOffController");
    registry.add<OfflineAdsShowManager>("OfflineAdsShowManager");
    // No header above bears this class's name; its declaration arrives through one of the other
    // includes.
    registry.add<OfflineAdsManager>("OfflineAdsManager");
    registry.add<InterAd>("InterAd");
    registry.add<Three_D_Ads_Offline>("Three_D_Ads_Offline");
    registry.add<GDPRCompliance>("GDPRCompliance");
    // These last four have no behaviour, yet scenes hold them, so their names must be known too.
    registry.add<mainmenuads>("mainmenuads");
    registry.add<MENULOADADS>("MENULOADADS");
    registry.add<Panelads>("Panelads");
    registry.add<playareaads>("playareaads");
}

}  // namespace ads
