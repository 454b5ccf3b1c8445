// The browser's physics bridge on small scenes, run under node: bodies fall and rest, rays hit,
// contacts enter, stay and exit in the order the desktop's Bullet gives them, and a raycast
// vehicle drives. Prints one line per case and exits non-zero when one fails.
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/web/bridge_world.hpp"

namespace web = platform::physics::web;
using platform::Quat;
using platform::Vec3;

namespace {

// At sixty steps a second the loop counts below read as time: 240 steps are 4 s, 180 are 3 s and
// 60 are 1 s.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kEveryKind = web::filter::dynamic | web::filter::kinematic | web::filter::fixed |
                           web::filter::static_trigger | web::filter::moving_trigger;

// Collects the mismatches of a case instead of stopping at the first, so a failing case reports
// them all. main counts a case as passed when the list is empty.
struct Check {
    std::vector<std::string> failures;
    void expect(bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    }
    void near(float value, float want, float tolerance, const std::string& what) {
        expect(std::abs(value - want) <= tolerance,
               what + ": " + std::to_string(value) + " instead of " + std::to_string(want));
    }
};

int box(const Vec3& half) {
    return web::bg_phys_shape_primitive(static_cast<int>(web::PrimitiveKind::box), half.x, half.y, half.z,
                                        0.04f);
}

// Creates an unrotated body at `at` and puts it into the world. The masks agree in both
// directions: fixed lists dynamic and dynamic lists fixed, while fixed and static_trigger leave
// each other out. A change to one mask has to keep its counterpart in step.
int body(web::BridgeWorld& w, int shape, web::BridgeKind kind, const Vec3& at) {
    // These defaults serve any kind but dynamic and trigger, so another kind passed here would
    // enter as fixed.
    int group = web::filter::fixed;
    int mask =
        web::filter::dynamic | web::filter::moving_trigger | web::filter::query | web::filter::suspension_ray;
    auto activation = web::Activation::asleep;
    if (kind == web::BridgeKind::dynamic) {
        group = web::filter::dynamic;
        mask = kEveryKind | web::filter::query | web::filter::suspension_ray;
        activation = web::Activation::awake;
    } else if (kind == web::BridgeKind::trigger) {
        group = web::filter::static_trigger;
        mask =
            web::filter::dynamic | web::filter::kinematic | web::filter::moving_trigger | web::filter::query;
    }
    const float placement[7] = {at.x, at.y, at.z, 0, 0, 0, 1};
    const int b = web::bg_phys_body_create(shape, static_cast<int>(kind), 0.8f, 0.0f,
                                           static_cast<int>(activation), placement);
    web::bg_phys_body_enter(b, w.handle(), group, mask);
    return b;
}

// Words 3 to 5 repeat the gravity the scenes pass to BridgeWorld, so a change to one needs the
// other. The array reserves kDynamicsResultWords behind the settings; elements without an
// initialiser are zero.
void set_mass(int b, float mass) {
    float settings[web::kDynamicsWords + web::kDynamicsResultWords] = {mass, 0.0f, 0.05f, 0, -9.81f, 0, 1,
                                                                       1,    1,    1,     1, 1,      0, 0};
    web::bg_phys_body_dynamics(b, settings);
}

// Returns null when the world does not list the body as moved; callers then keep the last state
// they saw. The scenes read the result at once and look it up again after the next step.
const web::MovedBody* find_moved(const web::BridgeWorld& w, int b) {
    for (const web::MovedBody& m : w.moved())
        if (m.body == b) return &m;
    return nullptr;
}

// A static slab whose top is at y = 0.
int ground(web::BridgeWorld& w) {
    return body(w, box({40, 0.5f, 40}), web::BridgeKind::fixed, {0, -0.5f, 0});
}

// The cube's centre starts at 5 and rests at half its height, 0.5. Falling 4.5 at 9.81 takes about
// 0.96 s, so four seconds leave about three for it to settle.
void falls_and_rests(Check& check) {
    web::BridgeWorld w({0, -9.81f, 0});
    ground(w);
    const int cube = body(w, box({0.5f, 0.5f, 0.5f}), web::BridgeKind::dynamic, {0, 5, 0});
    set_mass(cube, 2);
    float lowest = 5, y = 5, speed = 0;
    for (int i = 0; i < 240; ++i) {
        w.step(kDt);
        if (const web::MovedBody* m = find_moved(w, cube)) {
            y = m->position.y;
            speed = m->velocity.length();
            lowest = std::min(lowest, y);
        }
    }
    check.near(y, 0.5f, 0.03f, "resting height");
    // The final height cannot show a cube that sank and was pushed out again, so the lowest centre
    // is checked too: 0.4 allows a dip of 0.1 below rest.
    check.expect(lowest > 0.4f, "it went into the ground: " + std::to_string(lowest));
    check.near(speed, 0, 0.05f, "speed at rest");
}

void ray_hits(Check& check) {
    web::BridgeWorld w({0, -9.81f, 0});
    const int floor = ground(w);
    const int zone = body(w, box({1, 1, 1}), web::BridgeKind::trigger, {0, 4, 0});
    std::vector<web::BridgeRayHit> hits;
    // The ray is 20 long and runs inside the zone's footprint. It meets the zone's top, y = 5, at
    // fraction 0.25 and the ground at 10 / 20 = 0.5.
    w.raycast({0.3f, 10, 0.2f}, {0.3f, -10, 0.2f}, hits);
    bool floor_hit = false, zone_hit = false;
    for (const web::BridgeRayHit& h : hits) {
        if (h.body == zone) zone_hit = true;
        if (h.body != floor) continue;
        floor_hit = true;
        check.near(h.point.y, 0, 0.01f, "hit point height");
        check.near(h.normal.y, 1, 0.001f, "hit normal");
        check.near(h.fraction, 0.5f, 0.001f, "hit fraction");
    }
    check.expect(floor_hit, "the ray missed the ground");
    check.expect(zone_hit, "the ray missed the trigger (queries filter triggers themselves)");
    // At x = 5 the ray misses the zone and ends 1 above the ground. `hits` still holds the earlier
    // results, so the check also needs raycast to empty it.
    w.raycast({5, 10, 0}, {5, 1, 0}, hits);
    check.expect(hits.empty(), "a ray that stops short hit something");
    // The nearest hit among the groups asked for: the trigger above the ground, or the ground
    // when triggers are not asked for.
    web::BridgeRayHit nearest{};
    const int solid_and_triggers = web::filter::fixed | web::filter::static_trigger;
    check.expect(w.nearest_hit({0.3f, 10, 0.2f}, {0.3f, -10, 0.2f}, solid_and_triggers, nearest) &&
                     nearest.body == zone,
                 "the nearest hit is not the trigger");
    check.expect(w.nearest_hit({0.3f, 10, 0.2f}, {0.3f, -10, 0.2f}, web::filter::fixed, nearest) &&
                     nearest.body == floor,
                 "the nearest solid hit is not the ground");
    check.near(nearest.fraction, 0.5f, 0.001f, "nearest hit fraction");
    check.near(nearest.normal.y, 1, 0.001f, "nearest hit normal");
    check.expect(!w.nearest_hit({5, 10, 0}, {5, 1, 0}, solid_and_triggers, nearest),
                 "a nearest-hit ray that stops short hit something");
}

// A ball drops through a trigger box onto the ground. The desktop's Bullet gives: the trigger
// pair enters and exits while it falls, then the ground pair enters and stays.
void contacts_enter_stay_exit(Check& check) {
    // With a radius of 0.5 the ball overlaps the zone, 2.5 to 3.5, while its centre is between 4
    // and 2. It reaches the ground at 0.5 after about 1.06 s.
    web::BridgeWorld w({0, -9.81f, 0});
    const int floor = ground(w);
    const int zone = body(w, box({1, 0.5f, 1}), web::BridgeKind::trigger, {0, 3, 0});
    const int ball =
        body(w, web::bg_phys_shape_primitive(static_cast<int>(web::PrimitiveKind::sphere), 0.5f, 0, 0, 0),
             web::BridgeKind::dynamic, {0, 6, 0});
    set_mass(ball, 1);
    using Pair = std::pair<int, int>;
    std::set<Pair> before;
    std::vector<std::pair<std::string, Pair>> events;
    int stays = 0;
    for (int i = 0; i < 180; ++i) {
        w.step(kDt);
        std::set<Pair> now;
        // Ordering the two handles makes a pair the same whichever body comes first, and the set
        // merges several contacts of one pair.
        for (const web::BridgeContact& c : w.contacts())
            now.insert({std::min(c.body0, c.body1), std::max(c.body0, c.body1)});
        for (const Pair& p : now) {
            if (!before.count(p))
                events.push_back({"enter", p});
            else
                ++stays;
        }
        for (const Pair& p : before)
            if (!now.count(p)) events.push_back({"exit", p});
        // Must come last in the step, since both loops compare with the previous one. After the
        // run `before` holds the final step's pairs, which the ground check reads.
        before = now;
    }
    const Pair with_zone{std::min(zone, ball), std::max(zone, ball)};
    const Pair with_floor{std::min(floor, ball), std::max(floor, ball)};
    const std::vector<std::pair<std::string, Pair>> want = {
        {"enter", with_zone}, {"exit", with_zone}, {"enter", with_floor}};
    // The whole list must match, so a bounce that parts the ball from the ground would add an exit
    // and an enter and fail here.
    check.expect(events == want,
                 "events: " + std::to_string(events.size()) + " instead of enter, exit, enter");
    check.expect(before.count(with_floor) == 1, "the ball does not stay on the ground");
    check.expect(stays > 60, "too few stays: " + std::to_string(stays));
}

void vehicle_drives(Check& check) {
    web::BridgeWorld w({0, -9.81f, 0});
    ground(w);
    const float mass = 1200;
    const int chassis = body(w, box({1, 0.4f, 2}), web::BridgeKind::dynamic, {0, 1.2f, 0});
    set_mass(chassis, mass);
    // The chassis leaves the suspension rays' mask, so that its own rays pass through it.
    web::bg_phys_body_leave(chassis);
    // Group and mask are given on entering, so changing them takes leaving and entering again. The
    // mask is the one from body() without suspension_ray.
    web::bg_phys_body_enter(chassis, w.handle(), web::filter::dynamic, kEveryKind | web::filter::query);
    const float wheels = 4;
    // Nine shared values, then four for each wheel. The sixth follows the weight: a wheel carries
    // 1200 * 9.81 / 4 = 2943 at rest, and six times that is 17658.
    std::vector<float> tuning = {20, 2.3f, 4.4f, 25, 1.2f, 6 * mass * 9.81f / wheels, 0.35f, 0.5f, 0.05f};
    // Wheels 0 and 1 sit at z = 1.4, wheels 2 and 3 at z = -1.4. The engine loop below picks its
    // wheels by this order.
    for (float z : {1.4f, -1.4f})
        for (float x : {-0.9f, 0.9f}) tuning.insert(tuning.end(), {x, -0.3f, z, z > 0 ? 1.0f : 0.0f});
    const int vehicle = web::bg_phys_vehicle_create(w.handle(), chassis, 4, tuning.data());
    std::vector<web::WheelCommand> commands(4);
    int grounded = 0;
    float z = 0, x = 0;
    for (int i = 0; i < 240; ++i) {
        // One second to settle without engine force, then three seconds of driving.
        const bool driving = i >= 60;
        // Wheels 2 and 3 push with 1800 each, and 3600 / 1200 is 3 units per second squared. Three
        // seconds of that give at most about 13.5 units, so z > 4 leaves room for losses.
        for (std::size_t k = 0; k < commands.size(); ++k)
            commands[k].engine_force = driving && k >= 2 ? mass * 1.5f : 0;
        w.drive(vehicle, commands);
        w.step(kDt);
        for (const web::VehicleState& v : w.vehicles()) {
            // Sampled once, on the last step before the engine; adding up more steps would go past
            // 4.
            if (i != 59) continue;
            for (const web::WheelState& s : w.wheels(v)) grounded += s.grounded;
        }
        if (const web::MovedBody* m = find_moved(w, chassis)) {
            z = m->position.z;
            x = m->position.x;
        }
    }
    check.expect(grounded == 4, "wheels on the ground after settling: " + std::to_string(grounded));
    check.expect(z > 4, "distance driven: " + std::to_string(z));
    check.near(x, 0, 0.2f, "sideways drift");
}

}  // namespace

int main() {
    const std::vector<std::pair<const char*, std::function<void(Check&)>>> cases = {
        {"a box falls and rests on the ground", falls_and_rests},
        {"a ray hits the ground and the trigger above it", ray_hits},
        {"contacts enter, stay and exit as on the desktop", contacts_enter_stay_exit},
        {"a raycast vehicle settles on its wheels and drives", vehicle_drives},
    };
    int failed = 0;
    for (const auto& [name, run] : cases) {
        Check check;
        run(check);
        std::printf("%s: %s\n", check.failures.empty() ? "pass" : "FAIL", name);
        for (const std::string& f : check.failures) std::printf("    %s\n", f.c_str());
        // Adds one for a failed case, however many of its checks failed.
        failed += !check.failures.empty();
    }
    std::printf("%d of %zu cases passed\n", static_cast<int>(cases.size()) - failed, cases.size());
    return failed == 0 ? 0 : 1;
}
