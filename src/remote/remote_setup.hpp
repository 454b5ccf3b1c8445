#pragma once
// RemoteSetup: the start-up scene's bootstrap. When first active it runs the loading screen
// (a simple timed loading of 7 seconds of real time, or an animated bar that moves on to the
// next scene at 90 %; the screen never waits for the remote values) and brings up the
// remote-configuration and analytics services, whose fetch writes the three remote texts over
// the long-lived records (BackendStartup, RemoteRecords). It also holds the ad test-mode flags
// and the identifier that switches them on, and offers diagnostic analytics operations.
//
// The first instance becomes Instance and its object survives scene loads, so the flags stay
// readable for the whole run and the service callbacks, which arrive whenever the fetch ends,
// never meet a destroyed bootstrap. A later instance (the start-up scene loaded again) runs only
// its loading screen: the services start once per run.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/services/remote_config.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "remote/loading_bar.hpp"

namespace remote {

using platform::Ref;

class RemoteSetup final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        using platform::runtime_field;
        v.field("isControllingLoading", isControllingLoading);
        v.field("isControllingLoadingAnimation", isControllingLoadingAnimation);
        v.field("priNetTestMode", priNetTestMode);
        v.field("vidnetTestMode", vidnetTestMode);
        v.field("testingIdentifier", testingIdentifier);
        runtime_field(v, "loadingStarted", loadingStarted);
        v.field("loadingSlider", loadingSlider);
        v.field("loadingScrollbar", loadingScrollbar);
        v.field("loadingImg", loadingImg);
        v.field("loadingText", loadingText);
        v.field("loadingTime", loadingTime);
        runtime_field(v, "dependencyStatus", dependencyStatus);
        runtime_field(v, "isBackendRemoteInitialized", isBackendRemoteInitialized);
        runtime_field(v, "isBackendAnalyticsInitialized", isBackendAnalyticsInitialized);
        v.operation("CheckLoadingIsCompleted", &RemoteSetup::CheckLoadingIsCompleted);
        v.operation("LoadData", &RemoteSetup::LoadData);
        v.operation("AnalyticsLogin", &RemoteSetup::AnalyticsLogin);
        v.operation("AnalyticsProgress", &RemoteSetup::AnalyticsProgress);
        v.operation("AnalyticsScore", &RemoteSetup::AnalyticsScore);
        v.operation("AnalyticsGroupJoin", &RemoteSetup::AnalyticsGroupJoin);
        v.operation("AnalyticsLevelUp", &RemoteSetup::AnalyticsLevelUp);
        v.operation("ResetAnalyticsData", &RemoteSetup::ResetAnalyticsData);
        v.operation("DisplayAnalyticsInstanceId", &RemoteSetup::DisplayAnalyticsInstanceId);
    }

    void on_create() override;
    void start() override;
    void update() override;

    // Loads the scene after the active one in the build list.
    void CheckLoadingIsCompleted();
    // Applies the three remote texts to the long-lived records and sets isValuesFetched.
    void LoadData();

    // Diagnostic analytics operations (for debug controls; the game flow never calls them).
    void AnalyticsLogin();
    void AnalyticsProgress();
    void AnalyticsScore();
    void AnalyticsGroupJoin();
    void AnalyticsLevelUp();
    void ResetAnalyticsData();
    void DisplayAnalyticsInstanceId();

    static inline Ref<RemoteSetup> Instance;
    // True once the three remote records have been applied; never goes back in a run.
    static inline bool isValuesFetched = false;

    bool isControllingLoading = false;
    bool isControllingLoadingAnimation = false;
    bool priNetTestMode = false;
    bool vidnetTestMode = false;
    // The identifier of an application nobody has configured yet: such builds run ads in test mode.
    std::string testingIdentifier = "com.example.unconfigured";
    bool loadingStarted = false;
    Ref<platform::ui::Slider> loadingSlider;
    Ref<platform::ui::Scrollbar> loadingScrollbar;
    Ref<platform::ui::Image> loadingImg;
    Ref<platform::ui::Text> loadingText;
    float loadingTime = 5;
    platform::services::DependencyStatus dependencyStatus =
        platform::services::DependencyStatus::unavailable_other;
    bool isBackendRemoteInitialized = false;
    bool isBackendAnalyticsInitialized = false;

private:
    platform::Sequence simple_loading();

    LoadingBar bar_;
};

}  // namespace remote
