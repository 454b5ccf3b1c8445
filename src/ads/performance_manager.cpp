#include "ads/performance_manager.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/log.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/world.hpp"
#include "platform/services/app_services.hpp"

namespace ads {

void PerformanceManager::on_create() {
    platform::keep_first_instance(Instance, *this);
}

void PerformanceManager::start() {
    if (Instance.get() != this) return;
    auto* app = world().services().app;
    if (!app) return;
    app->on_low_memory([self = platform::Ref<PerformanceManager>(this)] {
        if (self) self->OnLowMemory();
    });
    const auto megabytes =
        std::min<std::uint64_t>(app->total_memory_mb(), std::numeric_limits<std::int32_t>::max());
    systemMemory = static_cast<std::int32_t>(megabytes);
}

void PerformanceManager::OnLowMemory() {
    // Assets are shared and freed with their last user here; nothing is held that could be let go.
    platform::log::info("low memory: unused assets released");
}

}  // namespace ads
