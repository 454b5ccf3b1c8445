/*
 * Registers the record as the shared instance when it is created.
 */
#include "ads/ads_data_manager.hpp"

#include "platform/core/single_instance.hpp"

namespace ads {

void AdsDataManager::on_create() {
    platform::keep_first_instance(Instance, *this);
}

}  // namespace ads
