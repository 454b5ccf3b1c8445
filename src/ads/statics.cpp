/*
 * Clears the static state of the advertising classes: each Instance reference is dropped, and the
 * plain flags and counters return to false or 0. Statics outlive the objects that set them, so a
 * new static in these classes needs a line here.
 */
#include "ads/statics.hpp"

#include "ads/ads_controller.hpp"
#include "ads/ads_data_manager.hpp"
#include "ads/ads_starter.hpp"
#include "ads/dozen_video_manager.hpp"
#include "ads/gdpr_compliance.hpp"
#include "ads/loading_ads.hpp"
#include "ads/offline_ad_dealer.hpp"
#include "ads/offline_ads_show_manager.hpp"
#include "ads/performance_manager.hpp"
#include "ads/rewarded_video_manager.hpp"

namespace ads {

void reset_statics() {
    AdsDataManager::Instance.reset();
    AdsDataManager::isAdsInit = false;
    AdsStarter::Instance.reset();
    AdsController::Instance.reset();
    PerformanceManager::Instance.reset();
    LoadingAds::checkLoading = 0;
    RewardedVideoManager::Instance.reset();
    DozenVideoManager::Instance.reset();
    // Dropping Instance does not touch this count.
    DozenVideoManager::watchedVideos = 0;
    OfflineAdDealer::Instance.reset();
    OfflineAdsShowManager::Instance.reset();
    GDPRCompliance::Instance.reset();
}

}  // namespace ads
