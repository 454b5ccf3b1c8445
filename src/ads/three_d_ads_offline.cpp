/*
 * Opens the store page for a tapped link, with the product name as referrer name, empty without an
 * app service.
 */
#include "ads/three_d_ads_offline.hpp"

#include "ads/offline_ad_on_off_controller.hpp"
#include "platform/core/world.hpp"
#include "platform/services/app_services.hpp"

namespace ads {

void Three_D_Ads_Offline::TaskOnClick(const std::string& link) {
    const auto* app = world().services().app;
    open_store_page(*this, link, app ? app->identity().product_name : std::string());
}

}  // namespace ads
