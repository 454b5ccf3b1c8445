#pragma once
// WeatherLook: what the weather word chosen with the weather buttons (changeweather) looks like
// in the scene. The scene lists one row per word: sky material, ambient light, sun, fog, whether
// rain falls and whether the buses drive with their lamps on. On the scene's first frame, after
// every first-frame step has run (the level setup's lighting, the storm scripts' rain, snow
// and lightning, the headlight flag), the row of the chosen word replaces them: the sky, light
// and fog of the row; its rain shown or hidden; the snow hidden; the lightning kept only in rain.
// With no word chosen, or a word without a row, the level keeps its own look.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/light.hpp"

namespace world {

struct WeatherLookRow {
    std::string word;    // "clear", "night" or "rain"
    std::string skybox;  // sky material
    platform::Color ambient_color{1, 1, 1, 1};
    platform::Color sun_color{1, 1, 1, 1};
    float sun_intensity = 1;
    platform::Color fog_color{0.5f, 0.5f, 0.5f, 1};
    std::string fog_mode = "exponential";  // as RenderSettingsComponent takes it
    float fog_density = 0.01f;
    float fog_start = 0;
    float fog_end = 300;
    bool rain = false;        // rain falls (and the storm's lightning may flash)
    bool headlights = false;  // the buses' headlight beams are on

    template <class V>
    void describe(V& v) {
        v.field("word", word);
        v.field("skybox", skybox);
        v.field("ambient_color", ambient_color);
        v.field("sun_color", sun_color);
        v.field("sun_intensity", sun_intensity);
        v.field("fog_color", fog_color);
        v.field("fog_mode", fog_mode);
        v.field("fog_density", fog_density);
        v.field("fog_start", fog_start);
        v.field("fog_end", fog_end);
        v.field("rain", rain);
        v.field("headlights", headlights);
    }
};

class WeatherLook final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("looks", looks);
        v.field("sun", sun);
        v.field("rain", rain);
        v.field("snow", snow);
        v.field("lightning", lightning);
    }
    void late_update() override;

    // The row of `word`, or nullptr.
    const WeatherLookRow* row_of(const std::string& word) const;

    std::vector<WeatherLookRow> looks;
    platform::Ref<platform::render::Light> sun;
    platform::Ref<platform::Object> rain;       // the rain effect
    platform::Ref<platform::Object> snow;       // the snow effect
    platform::Ref<platform::Object> lightning;  // the storm's flash object

private:
    void apply(const WeatherLookRow& row);
};

}  // namespace world
