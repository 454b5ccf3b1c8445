#pragma once
// RemoteSetup: the start-up scene's loading screen. Either a simple timed loading (7 seconds of
// real time) or an animated bar (slider, scroll bar or filled image, with a percentage label)
// that moves on to the next scene when it reaches 90 %; the bar never waits for anything else.
// It also holds the ad test-mode flags and the identifier that switches them on.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace remote {

using platform::Ref;

class RemoteSetup final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("isControllingLoading", isControllingLoading);
        v.field("isControllingLoadingAnimation", isControllingLoadingAnimation);
        v.field("priNetTestMode", priNetTestMode);
        v.field("vidnetTestMode", vidnetTestMode);
        v.field("testingIdentifier", testingIdentifier);
        v.field("loadingStarted", loadingStarted);
        v.field("loadingSlider", loadingSlider);
        v.field("loadingScrollbar", loadingScrollbar);
        v.field("loadingImg", loadingImg);
        v.field("loadingText", loadingText);
        v.field("loadingTime", loadingTime);
        v.operation("CheckLoadingIsCompleted", &RemoteSetup::CheckLoadingIsCompleted);
    }

    void on_create() override;
    void start() override;
    void update() override;

    // Loads the scene after the active one in the build list.
    void CheckLoadingIsCompleted();

    static inline Ref<RemoteSetup> Instance;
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

private:
    enum class Bar : std::uint8_t { none, slider, scrollbar, image };

    platform::Sequence simple_loading();
    void start_animated_loading();
    float bar_value() const;
    void set_bar_value(float value);

    Bar bar_ = Bar::none;
    float progress_ = 0;
    float rate_ = 0;
};

}  // namespace remote
