#include "app/autopilot/hazard_watch.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"

namespace app::autopilot {

using platform::Vec3;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Degrees the boom has turned away from lying across the road.
float raised_degrees(const platform::Object& boom) {
    const float w = std::min(1.0f, std::abs(boom.transform().local_rotation().w));
    return 2 * std::acos(w) * platform::kRadToDeg;
}

// Where `p` lies from the bus: metres ahead of its front, and metres aside from its axis.
struct Placement {
    float ahead, aside;
};
Placement placement(const platform::Transform& bus, float front_m, const Vec3& p) {
    const Vec3 forward = bus.forward(), right = bus.right();
    const Vec3 d = p - bus.position();
    return {platform::dot(d, forward) - front_m, std::abs(platform::dot(d, right))};
}

// Distance from p to the route, on the ground plane.
float distance_to(const std::vector<Vec3>& route, const Vec3& p) {
    float best = kInfinity;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Vec3 a{route[i].x, 0, route[i].z}, ab = Vec3{route[i + 1].x, 0, route[i + 1].z} - a;
        const Vec3 q{p.x, 0, p.z};
        const float length2 = platform::dot(ab, ab);
        const float t = length2 > 0 ? std::clamp(platform::dot(q - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, platform::distance(q, a + ab * t));
    }
    return best;
}

}  // namespace

void HazardWatch::reset(platform::World& world, std::vector<Vec3> route) {
    route_ = std::move(route);
    gates_.clear();
    signals_.clear();
    people_.clear();
    // The look-ups give the active objects only: those of the level on show.
    const auto find = [&](std::string_view tag) -> const std::vector<platform::Object*>& {
        found_.clear();
        world.find_all_with_tag(tag, found_);
        return found_;
    };
    for (platform::Object* o : find("Gate")) {
        if (platform::Object* boom = o->find("Boom")) gates_.push_back({{o}, {boom}});
    }
    for (platform::Object* o : find("Signal")) {
        if (platform::Object* red = o->find("Red")) signals_.push_back({{o}, {red}});
    }
    for (platform::Object* o : find("Pedestrian")) people_.emplace_back(o);
}

float HazardWatch::stop_ahead(const platform::Transform& bus, float front_m) const {
    float nearest = kInfinity;
    const auto consider = [&](float ahead, float margin) {
        if (ahead > -0.5f && ahead < kWatchAhead) nearest = std::min(nearest, std::max(ahead - margin, 0.0f));
    };
    // Gates and signals face along the road; those of the other way, or of a road beside, are not ours.
    for (const Gate& g : gates_) {
        if (!g.gate || !g.boom || raised_degrees(*g.boom) >= kBoomOpenDegrees) continue;
        if (platform::dot(g.gate->transform().forward(), bus.forward()) < 0.5f) continue;
        const Placement at = placement(bus, front_m, g.gate->transform().position());
        if (at.aside < 6) consider(at.ahead, kGateMargin);
    }
    for (const Signal& s : signals_) {
        if (!s.signal || !s.red || !s.red->active_self()) continue;
        if (platform::dot(s.signal->transform().forward(), bus.forward()) > -0.5f) continue;
        const Placement at = placement(bus, front_m, s.signal->transform().position());
        if (at.aside < 9) consider(at.ahead, kSignalMargin);
    }
    for (const auto& person : people_) {
        if (!person) continue;
        const Vec3 p = person->transform().position();
        const Placement at = placement(bus, front_m, p);
        if (at.ahead > -0.5f && at.ahead < kWatchAhead && distance_to(route_, p) < kLaneHalfWidth)
            consider(at.ahead, kPedestrianMargin);
    }
    return nearest;
}

}  // namespace app::autopilot
