/*
 * Keeps the first instance as the shared one and passes links unchanged to the app service, if
 * there is one.
 */
#include "ads/offline_ads_show_manager.hpp"

#include "platform/core/single_instance.hpp"
#include "platform/services/app_services.hpp"

namespace ads {

void OfflineAdsShowManager::on_create() {
    platform::keep_first_instance(Instance, *this);
}

void OfflineAdsShowManager::TaskOnClick(const std::string& link) {
    if (auto* app = world().services().app) app->open_url(link);
}

}  // namespace ads
