#pragma once
// PanelAdsController: the ad hook of a panel. When the panel is shown (or hidden, by its
// showStatus) and the primary network has initialised, it asks the placement policy for the
// interstitial of its moment.
#include <cstdint>

#include "ads/panel_type.hpp"
#include "platform/core/component.hpp"

namespace ads {

class PanelAdsController final : public platform::Component {
public:
    enum class ShowStatus : std::int32_t { WhenEnabled = 0, WhenDisabled = 1 };

    template <class V>
    void describe(V& v) {
        v.field("panelType", panelType);
        v.field("showStatus", showStatus);
    }

    void on_enable() override;
    void on_disable() override;

    PanelType panelType = PanelType::Splash_Loading;
    ShowStatus showStatus = ShowStatus::WhenEnabled;

private:
    void ask();
};

constexpr platform::EnumLimits enum_limits(PanelAdsController::ShowStatus) {
    return {0, 1};
}

}  // namespace ads
