#pragma once
// The ten-level picker: LevelSelect writes the picked level under "Level" (nothing else);
// ActiveDe, in the level scene, shows that level's object and cylinder and puts the bus at the
// level's fixed start pose, once per scene load, as soon as a level 1..20 is stored.
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Object;
}

namespace progress {

using platform::Object;
using platform::Ref;

class LevelSelect final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        static constexpr const char* kNames[] = {"Level1", "Level2", "Level3", "Level4", "Level5",
                                                 "Level6", "Level7", "Level8", "Level9", "Level10"};
        for (int k = 1; k <= 10; ++k) v.operation(kNames[k - 1], [k](LevelSelect& self) { self.pick(k); });
    }
    void pick(int level);
};

inline constexpr int kLayoutLevels = 20;

class ActiveDe final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Objects", Objects);
        v.field("Cylinders", Cylinders);
        v.field("Bus", Bus);
        v.field("once", once);
    }

    void start() override;
    void update() override;

    std::array<Ref<Object>, kLayoutLevels> Objects;    // level k at index k - 1
    std::array<Ref<Object>, kLayoutLevels> Cylinders;  // level k at index k - 1
    Ref<Object> Bus;
    bool once = false;
};

}  // namespace progress
