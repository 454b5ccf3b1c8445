#pragma once
// ShowroomBus: the 3D bus behind a menu (the home screen, the vehicle carousel). With
// `showChosen` it shows, on start, the vehicle chosen in the hub (the store's "Color", 1..6;
// the first when none is chosen) and hides the others; the carousel leaves that to its hub
// member. Whichever of `vehicles` is on show wears the body colour the garage captured
// (PlayerScroller::CarColor) once a colour has been captured, as the levels paint it; it is
// painted again only when another vehicle comes on show.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace garage {

class ShowroomBus final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("vehicles", vehicles);
        v.field("showChosen", showChosen);
    }
    void start() override;
    void update() override;

    std::vector<platform::Ref<platform::Object>> vehicles;  // vehicle k at index k - 1
    bool showChosen = false;

private:
    const platform::Object* painted_ = nullptr;
};

}  // namespace garage
