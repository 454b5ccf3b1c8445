#include "ads/performance_manager.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/log.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_library.hpp"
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
    // Pictures and runtime meshes are freed with their last user; the shared primitive meshes
    // are held by the library for the next renderer that asks, so those no renderer uses go now.
    std::size_t meshes = 0;
    if (auto* library = world().services().meshes) meshes = library->release_unused();
    platform::log::info("low memory: unused assets released ({} meshes)", meshes);
}

}  // namespace ads
