#pragma once
// The scene the scene-load benchmarks time on every build: N objects in groups of 100 under
// N/100 roots, each with a Marker component holding a label, a number and a reference to the
// next object of its group.
#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace bench {

struct Marker : platform::Component {
    template <class V>
    void describe(V& v) {
        v.field("label", label);
        v.field("speed", speed);
        v.field("next", next);
    }
    std::string label;
    float speed = 0;
    platform::Ref<platform::Object> next;
};

inline std::string make_scene(int n) {
    std::string text = R"({ "format": 1, "objects": [)";
    const int groups = std::max(1, n / 100);
    for (int g = 0; g < groups; ++g) {
        fmt::format_to(std::back_inserter(text), R"({}{{ "name": "group{}", "children": [)", g ? ",\n" : "\n",
                       g);
        for (int i = 0; i < 100 && g * 100 + i < n; ++i) {
            fmt::format_to(
                std::back_inserter(text),
                R"({}{{ "name": "o{}", "tag": "t", "position": [1, 2, 3], "components": [ )"
                R"({{ "type": "Marker", "label": "x", "speed": 1.5, "next": "/group{}/o{}" }} ] }})",
                i ? "," : "", i, g, (i + 1) % 100);
        }
        text += "] }";
    }
    return text + "] }";
}

}  // namespace bench
