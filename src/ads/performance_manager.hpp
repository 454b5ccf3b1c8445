#pragma once
// PerformanceManager: the memory gate. On its first frame it reads the machine's total memory;
// network interstitials show only when it is above `minimum_Memeory_Allowing_Ads` (megabytes).
// It also answers the platform's low-memory notice by letting go of unused assets.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/reflect/field_traits.hpp"

namespace ads {

class PerformanceManager final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("minimum_Memeory_Allowing_Ads", minimum_Memeory_Allowing_Ads);
        platform::runtime_field(v, "systemMemory", systemMemory);
    }

    void on_create() override;
    void start() override;

    bool Check_If_System_Can_Handle_An_Ad() const { return minimum_Memeory_Allowing_Ads < systemMemory; }
    // The platform is short of memory.
    void OnLowMemory();

    static inline platform::Ref<PerformanceManager> Instance;
    std::int32_t minimum_Memeory_Allowing_Ads = 0;
    std::int32_t systemMemory = 0;
};

}  // namespace ads
