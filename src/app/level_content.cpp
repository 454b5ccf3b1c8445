/*
 * Gathers the parts of one level by looking up fixed names under its root and walking the whole
 * tree for tags and zone names. The result points into the scene and owns none of its objects, so
 * those pointers are valid only while the scene's objects exist; the route points are copies.
 */
#include "app/level_content.hpp"

#include <fmt/format.h>

#include "platform/core/object.hpp"
#include "platform/paths/waypoint_path.hpp"

namespace app {

namespace {

void collect(const platform::Object& root, LevelContent& out) {
    platform::walk_tree(root, [&](const platform::Object& o) {
        // The first finish point met is kept and later ones are ignored, while barriers and zones
        // are all collected.
        if (o.compare_tag("Finish_Point") && !out.spot) out.spot = &o;
        if (o.compare_tag("Barrier")) out.barriers.push_back(&o);
        if (o.name() == "GameOverZone") out.zones.push_back(&o);
        return true;
    });
}

}  // namespace

LevelContent LevelContent::read(const platform::Object& root, int number) {
    LevelContent level;
    level.number = number;
    level.root = &root;
    // Level 3 looks for "ref3". Parts that are not found leave their pointer null or their list
    // empty, so callers check before use.
    level.marker = root.child(fmt::format("ref{}", number));
    if (const platform::Object* route = root.child("Route")) {
        if (const auto* path = route->get_component<platform::paths::WaypointPath>()) {
            for (std::size_t p = 0; p < path->count(); ++p) level.route.push_back(path->point(p));
        }
    }
    if (const platform::Object* stops = root.child("Stops")) {
        level.pickup = stops->child("Pickup");
        level.drop = stops->child("Dropoff");
    }
    collect(root, level);
    return level;
}

}  // namespace app
