#pragma once
// Image: a picture drawn in its rect, tinted by its colour. A filled image shows only a part,
// `fill_amount` (0..1) of it: from the left edge (horizontal), from the bottom (vertical), or a
// clockwise sweep from the top around the centre (radial), as cooldown and progress bars do.
// The picture is named by `sprite` (empty: a plain rectangle of the colour), or set at run
// time as `picture` (a downloaded image), which wins over the sprite.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/picture.hpp"

#include "platform/ui/graphic.hpp"

namespace platform::ui {

enum class FillMethod : std::uint8_t { none = 0, horizontal = 1, vertical = 2, radial = 3 };

class Image : public Graphic {
public:
    template <class V>
    void describe(V& v) {
        Graphic::describe(v);
        v.field("sprite", sprite);
        v.field("fill_method", fill_method);
        v.field("fill_amount", fill_amount);
    }

    std::string sprite;
    FillMethod fill_method = FillMethod::none;
    float fill_amount = 1;                   // 0..1; the renderer clamps
    std::shared_ptr<const Picture> picture;  // run time only, not part of the scene form
};

}  // namespace platform::ui
