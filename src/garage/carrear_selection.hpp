#pragma once
// carrearSelection: the choice between free driving and career play. On its first frame it
// finds the object named "animcan" and hides it; both buttons set the free-drive flag of the
// passenger level setup (managelevel.free) and load "selection_scene".
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace garage {

class carrearSelection final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("animatedcam", animatedcam);
        v.operation("freemode", &carrearSelection::freemode);
        v.operation("carrearmode", &carrearSelection::carrearmode);
    }

    void start() override;
    void freemode();
    void carrearmode();

    platform::Ref<platform::Object> animatedcam;  // "animcan", found on the first frame
};

}  // namespace garage
