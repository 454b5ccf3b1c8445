#pragma once
// Light: a directional, point or spot light. A directional light shines along its object's
// forward (+Z) from infinitely far away; point and spot lights sit at the object and reach
// `range` metres; a spot light's cone is `spot_angle` degrees wide. Switched on and off through
// the component's enabled flag (set_enabled). The scene's sun is named in RenderSettings.
//   { "type": "Light", "kind": "spot", "color": "#FFF4D0", "intensity": 2, "range": 25, "spot_angle": 40 }
#include <array>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform::render {

enum class LightType { directional, point, spot };

class Light : public Component {
public:
    static constexpr std::array<std::string_view, 3> kTypeWords = {"directional", "point", "spot"};

    template <class V>
    void describe(V& v) {
        v.field("kind", type_word_);
        v.field("color", color);
        v.field("intensity", intensity);
        v.field("range", range);
        v.field("spot_angle", spot_angle);
        v.field("shadows", shadows);
    }

    void on_create() override;

    LightType type() const { return type_; }
    void set_type(LightType type);
    bool shines() const { return active_and_enabled() && intensity > 0; }
    Vec3 direction() const;

    Color color;
    float intensity = 1;
    float range = 10;
    float spot_angle = 30;
    bool shadows = false;

private:
    std::string type_word_ = "directional";
    LightType type_ = LightType::directional;
};

}  // namespace platform::render
