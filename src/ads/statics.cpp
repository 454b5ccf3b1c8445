#include "ads/statics.hpp"

#include "ads/ads_data_manager.hpp"
#include "ads/offline_ad_dealer.hpp"
#include "ads/rewarded_video_manager.hpp"

namespace ads {

void reset_statics() {
    AdsDataManager::Instance.reset();
    AdsDataManager::isAdsInit = false;
    OfflineAdDealer::Instance.reset();
    RewardedVideoManager::Instance.reset();
}

}  // namespace ads
