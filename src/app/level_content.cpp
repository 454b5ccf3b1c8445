#include "app/level_content.hpp"

#include "level/managelevel.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/paths/waypoint_path.hpp"

namespace app {

namespace {

void collect(const platform::Object& root, LevelContent& out) {
    platform::walk_tree(root, [&](const platform::Object& o) {
        if (o.compare_tag("Finish_Point") && !out.spot) out.spot = &o;
        if (o.compare_tag("Barrier")) out.barriers.push_back(&o);
        if (o.name() == "GameOverZone") out.zones.push_back(&o);
        return true;
    });
}

}  // namespace

const level::LevelSetup* LevelContent::setup_of(const platform::World& world) {
    for (const platform::Object* root : world.roots()) {
        if (const auto* setup = root->get_component<level::LevelSetup>()) return setup;
    }
    return nullptr;
}

int LevelContent::level_count(const level::LevelSetup& setup) {
    int count = 0;
    while (count < level::kMaxLevels && setup.L[static_cast<std::size_t>(count)]) ++count;
    return count;
}

std::optional<LevelContent> LevelContent::read(const level::LevelSetup& setup, int n) {
    if (n < 1 || n > level_count(setup)) return std::nullopt;
    const auto i = static_cast<std::size_t>(n - 1);
    LevelContent level;
    level.number = n;
    level.root = setup.L[i].get();
    level.marker = setup.ref[i].get();
    if (const platform::Object* route = level.root->child("Route")) {
        if (const auto* path = route->get_component<platform::paths::WaypointPath>()) {
            for (std::size_t p = 0; p < path->count(); ++p) level.route.push_back(path->point(p));
        }
    }
    if (const auto* passenger = dynamic_cast<const level::managelevel*>(&setup)) {
        for (std::size_t k = 0; k < level::kVehicles; ++k) {
            if (i < passenger->PickCube[k].size()) level.pickups[k] = passenger->PickCube[k][i].get();
            if (i < passenger->drop[k].size()) level.drops[k] = passenger->drop[k][i].get();
        }
    }
    collect(*level.root, level);
    return level;
}

}  // namespace app
