#pragma once
// csPrefebMake: a respawner. On the first frame it places a copy of its template at its own
// position, as its child; with DeadTime > 0 each copy is removed DeadTime seconds after it was
// first seen and a new one takes its place on the frame after. Each copy gets exactly one
// pending removal (asking again every frame would pile up removals that all wait for the same
// copy). With DeadTime <= 0 the first copy stays for good.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace world {

class csPrefebMake final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("MakePrefeb", MakePrefeb);
        v.field("DeadTime", DeadTime);
    }
    void start() override;
    void update() override;

    platform::Ref<platform::Object> MakePrefeb;
    platform::Ref<platform::Object>
        _MakePrefeb;  // NOLINT(bugprone-reserved-identifier): the live copy, saved under this name
    float DeadTime = 0;

private:
    void make_copy();

    platform::Ref<platform::Object> removal_asked_;  // the copy whose removal is pending
};

}  // namespace world
