#pragma once
// wouldYouLikeToRateUS: hides the rate-us panel when first active, and shows it 3 seconds of
// game time after an object whose tag contains "Player" enters this object's trigger volume.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace platform {
class Object;
}

namespace progress {

class wouldYouLikeToRateUS final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("RateUs", RateUs);
    }

    void start() override;
    void on_trigger_enter(const platform::Contact& contact) override;

    platform::Ref<platform::Object> RateUs;

private:
    platform::Sequence show_later();
};

}  // namespace progress
