/*
 * Logs when the interstitial appears and, on Close, logs again and deactivates the object it sits
 * on.
 */
#include "ads/inter_ad.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace ads {

void InterAd::on_enable() {
    platform::log::info("ad: house interstitial on screen");
}

void InterAd::Close() {
    platform::log::info("ad: house interstitial closed");
    object().set_active(false);
}

}  // namespace ads
