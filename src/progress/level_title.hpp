#pragma once
// LevelTitle: shows at the top of a gameplay scene, and logs, which mode and level were launched,
// read from the hub member on its object.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace progress {

class LevelTitle final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("mode", mode);
        v.field("label", label);
    }

    void start() override;

    std::string mode;
    platform::Ref<platform::ui::Text> label;
};

}  // namespace progress
