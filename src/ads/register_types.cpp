#include "ads/register_types.hpp"

#include "ads/ads_data_manager.hpp"
#include "ads/offline_ad_dealer.hpp"
#include "ads/rewarded_video_manager.hpp"

namespace ads {

void register_types(platform::TypeRegistry& registry) {
    registry.add<AdsDataManager>("AdsDataManager");
    registry.add<OfflineAdDealer>("OfflineAdDealer");
    registry.add<RewardedVideoManager>("RewardedVideoManager");
}

}  // namespace ads
