#pragma once
// QualitySetting: the settings panel's render-quality button. Four buttons sit in one place,
// "QUALITY: AUTO", "LOW", "MEDIUM" and "HIGH", and the one of the stored choice is shown; a
// press stores the next choice (automatic, low, medium, high, round again) and shows its
// button. The window reads the choice when the next scene loads.
//   { "type": "QualitySetting", "choices": ["/Canvas/Settings/QualityAuto", ...low, medium, high] }
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace progress {

class QualitySetting final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("choices", choices);
        v.operation("next", &QualitySetting::next);
    }
    void start() override;
    void next();

    std::vector<platform::Ref<platform::Object>> choices;  // automatic, then low .. high

private:
    void show_stored();
};

}  // namespace progress
