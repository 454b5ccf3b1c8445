/*
 * Turns a panel's appearing or disappearing into a call on the ad policy. Both hooks lead to
 * ask(), which chooses the policy method from panelType and drops the request, without queuing it,
 * while ads are not initialised or no policy exists.
 */
#include "ads/panel_ads_controller.hpp"

#include <exception>

#include "ads/ads_controller.hpp"
#include "ads/ads_data_manager.hpp"
#include "platform/core/log.hpp"

namespace ads {

void PanelAdsController::on_enable() {
    if (showStatus == ShowStatus::WhenEnabled) ask();
}

void PanelAdsController::on_disable() {
    if (showStatus == ShowStatus::WhenDisabled) ask();
}

void PanelAdsController::ask() {
    AdsController* policy = AdsController::Instance.get();
    if (!AdsDataManager::isAdsInit || !policy) return;
    // A standard exception from the policy ends here as a log line, so it does not travel on into
    // the code that is enabling or disabling the panel.
    try {
        switch (panelType) {
            case PanelType::Exit:
                policy->ShowExitAds();
                break;
            case PanelType::Fail:
                policy->ShowFailAds();
                break;
            case PanelType::Pause:
                policy->ShowPauseAds();
                break;
            case PanelType::Complete:
                policy->ShowCompleteAds();
                break;
            case PanelType::Level_Loading:
                policy->ShowLevelLoadingAds();
                break;
            case PanelType::Splash_Loading:
                break;
        }
    } catch (const std::exception& e) {
        platform::log::error("ad hook: {}", e.what());
    }
}

}  // namespace ads
