#pragma once
// CarouselPaint: the vehicle carousel of the menus shows the body colour chosen in the garage.
// Once the garage has captured a colour (PlayerScroller::CarColor, alpha above 0), each carousel
// picture is drawn with `paintSprite` (a bus whose body takes the picture's colour) in that
// colour, since level setup paints whichever bus the player takes with it; before any capture
// the pictures keep their factory look from the scene.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"

namespace garage {

class CarouselPaint final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("pictures", pictures);
        v.field("paintSprite", paintSprite);
    }

    void start() override;

    std::vector<platform::Ref<platform::ui::Image>> pictures;
    std::string paintSprite = "bus_paint";
};

}  // namespace garage
