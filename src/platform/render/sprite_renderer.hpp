#pragma once
// SpriteRenderer: a flat picture in the world (signs, shadows, icons above objects), drawn as a
// quad of `size` world units facing the object's -Z, tinted by `color`. Higher sorting orders
// draw later. Plain data: scripts set the fields freely.
//   { "type": "SpriteRenderer", "sprite": "arrow", "color": "#FFFFFF80", "size": [2, 1] }
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform::render {

class SpriteRenderer : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("sprite", sprite);
        v.field("color", color);
        v.field("size", size);
        v.field("flip_x", flip_x);
        v.field("flip_y", flip_y);
        v.field("sorting_order", sorting_order);
    }

    bool visible() const { return active_and_enabled() && color.a > 0; }

    std::string sprite;  // picture asset name; empty draws a plain coloured quad
    Color color;
    Vec2 size{1, 1};
    bool flip_x = false;
    bool flip_y = false;
    int sorting_order = 0;
};

}  // namespace platform::render
