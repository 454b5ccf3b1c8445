#include "ads/offline_ad_dealer.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace ads {

void OfflineAdDealer::on_create() {
    if (!Instance) {
        Instance.reset(this);
        object().set_persistent(true);
    } else if (Instance.get() != this) {
        world().destroy(object());
    }
}

}  // namespace ads
