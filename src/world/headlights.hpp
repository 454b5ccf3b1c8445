#pragma once
// The vehicles' headlight beams. headlights owns the process-wide flag `lightson`: on the
// level's first frame it turns the beams on for the passenger night levels (2, 5, 6, 9, 12) and
// off otherwise, and its button operation `lights` flips them. Each beam carries a
// headlightmaNAGER that switches its own light to follow the flag every frame.
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/light.hpp"

namespace world {

class headlights final : public platform::Component {
public:
    static inline bool lightson = false;
    static constexpr std::array<int, 5> kNightLevels = {2, 5, 6, 9, 12};

    template <class V>
    void describe(V& v) {
        v.operation("lights", &headlights::lights);
    }
    void start() override;
    void lights() { lightson = !lightson; }
};

class headlightmaNAGER final : public platform::Component {
public:
    void start() override;
    void update() override;

private:
    platform::Ref<platform::render::Light> beam_;
};

}  // namespace world
