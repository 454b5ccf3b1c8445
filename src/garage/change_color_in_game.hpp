#pragma once
// ChangeColorInGame: the livery of the bus in a level. On its first frame it takes its object's
// renderer as CarBodyColor and dresses it with the livery chosen in the garage on a
// ChangeCarColor object (its static only): a flag livery 1..9 sets the body material and the
// back flag's material, the plain livery 10 sets the body to GreenPlan and leaves the flag.
#include <array>
#include <string>

#include "garage/liveries.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace garage {

class ChangeColorInGame final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("CarBodyColor", CarBodyColor);
        v.field("BackFlag", BackFlag);
        for (int n = 1; n <= kPlainLivery; ++n)
            v.field(livery(n).material.data(), body[static_cast<std::size_t>(n - 1)]);
        // The flag fields in the order the bus's designers list them.
        for (int n : {8, 5, 3, 6, 1, 2, 4, 7, 9})
            v.field(livery(n).back_flag.data(), flag[static_cast<std::size_t>(n - 1)]);
    }

    void start() override;

    platform::Ref<platform::render::MeshRenderer> CarBodyColor;
    platform::Ref<platform::render::MeshRenderer> BackFlag;
    std::array<std::string, kPlainLivery> body;   // body material of livery n at n - 1
    std::array<std::string, kFlagLiveries> flag;  // back-flag material of flag livery n at n - 1
};

}  // namespace garage
