#pragma once
// GDPRCompliance: the consent gate on the screen that holds the main menu panel. Without
// consent ("Privacy" 0 or absent) it shows the consent panel instead of the main panel; with
// consent (now or in an earlier run) it shows the loading panel for 7 seconds of real time and
// then the main panel. Withdrawing consent clears it and restarts the game at the first scene.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/button.hpp"

namespace ads {

class GDPRCompliance final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("gdprPanel", gdprPanel);
        v.field("loadingPanel", loadingPanel);
        v.field("mainPanel", mainPanel);
        v.field("consentOkay", consentOkay);
        v.operation("StartGame", &GDPRCompliance::StartGame);
        v.operation("ConsentGiven", &GDPRCompliance::ConsentGiven);
        v.operation("ConsentWithDrawn", &GDPRCompliance::ConsentWithDrawn);
        v.operation("OpenURL", &GDPRCompliance::OpenURL);
    }

    void on_create() override;
    void start() override;

    void StartGame();
    void ConsentGiven();
    void ConsentWithDrawn();
    void OpenURL(const std::string& url);

    static inline platform::Ref<GDPRCompliance> Instance;

    platform::Ref<platform::Object> gdprPanel;
    platform::Ref<platform::Object> loadingPanel;
    platform::Ref<platform::Object> mainPanel;
    platform::Ref<platform::ui::Button> consentOkay;

private:
    platform::Sequence loading_wait();
};

}  // namespace ads
