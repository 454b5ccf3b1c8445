#include "ads/register_types.hpp"

#include "ads/ads_data_manager.hpp"
#include "ads/offline_ad_dealer.hpp"

namespace ads {

void register_types(platform::TypeRegistry& registry) {
    registry.add<AdsDataManager>("AdsDataManager");
    registry.add<OfflineAdDealer>("OfflineAdDealer");
}

}  // namespace ads
