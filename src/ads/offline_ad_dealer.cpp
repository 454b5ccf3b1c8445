#include "ads/offline_ad_dealer.hpp"

#include "platform/core/single_instance.hpp"

namespace ads {

void OfflineAdDealer::on_create() {
    platform::keep_first_instance(Instance, *this);
}

}  // namespace ads
