#include "app/level_map.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "app/footprint.hpp"
#include "platform/core/object.hpp"
#include "platform/paths/waypoint_path.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/static_batch.hpp"

namespace app {

using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kMargin = 15;  // metres of ground around the level
constexpr float kBusHalfWidth = 1.25f, kBusHalfLength = 6;

// Whether the object, or the object whose look it is (a car's body, a bollard's cone), has the tag.
bool tagged(const Object& o, std::string_view tag) {
    return o.compare_tag(tag) || (o.parent() && o.parent()->compare_tag(tag));
}

// What a drawn object is: its tag first, else the group under the level root it belongs to.
const Rgb* colour_of(const Object& o, std::string_view group) {
    using C = LevelMap::Colours;
    if (tagged(o, "Barrier")) return &C::barrier;
    if (o.compare_tag("Finish_Point")) return &C::spot;
    if (tagged(o, "Traffic")) return &C::traffic;
    if (o.name() == "Lake" || o.name() == "River") return &C::water;
    if (group == "Road") return &C::road;
    if (group == "Bounds") return &C::bound;
    if (group == "Scenery") return &C::scenery;
    if (group == "Opponents") return &C::opponent;
    return nullptr;  // stops and the like are drawn from the level's own lists
}

struct Shape {
    Footprint footprint;
    Rgb colour;
    int layer;  // drawn in ascending layers: roads under bounds under everything else
};

int layer_of(const Rgb& c) {
    using C = LevelMap::Colours;
    if (c == C::road) return 0;
    if (c == C::bound || c == C::water || c == C::scenery) return 1;
    if (c == C::spot) return 2;
    return 3;
}

// The active renderers under `o` (a hidden object hides its subtree, as in the game).
void gather(const Object& root, std::string_view group, std::vector<Shape>& out) {
    platform::walk_tree(root, [&](const Object& o) {
        if (!o.active_self()) return false;
        // A batch's own renderer is its children's shapes merged: the map draws the children.
        const auto* r = o.get_component<platform::render::MeshRenderer>();
        if (r && r->mesh() && !o.get_component<platform::render::StaticBatch>()) {
            if (const Rgb* c = colour_of(o, group)) out.push_back({Footprint::of(*r), *c, layer_of(*c)});
        }
        return true;
    });
}

// The world's ground plane (x, z) onto the picture, north up.
class View {
public:
    View(const std::vector<Vec2>& points, int size) : size_(static_cast<float>(size)) {
        lo_ = hi_ = points.empty() ? Vec2{} : points.front();
        for (const Vec2& p : points) {
            lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y)};
            hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y)};
        }
        const float extent = std::max({hi_.x - lo_.x, hi_.y - lo_.y, 1.0f}) + 2 * kMargin;
        scale_ = size_ / extent;
        centre_ = {(lo_.x + hi_.x) / 2, (lo_.y + hi_.y) / 2};
    }
    Vec2 operator()(Vec2 p) const {
        return {size_ / 2 + (p.x - centre_.x) * scale_, size_ / 2 - (p.y - centre_.y) * scale_};
    }
    std::array<Vec2, 4> operator()(const Footprint& f) const {
        return {(*this)(f.corners[0]), (*this)(f.corners[1]), (*this)(f.corners[2]), (*this)(f.corners[3])};
    }
    float metres(float m) const { return m * scale_; }
    LevelMap::Frame frame() const { return {centre_, scale_, size_}; }

private:
    float size_, scale_ = 1;
    Vec2 lo_, hi_, centre_;
};

// Barriers are thin (rails, bollards): one too thin to see is drawn as a line kMinPixels wide
// along its longer side (or a dot), so that every barrier shows.
constexpr float kMinPixels = 3;

void fill_visible(MapImage& image, const std::array<Vec2, 4>& q, Rgb colour) {
    image.fill_quad(q, colour);
    const auto length = [](Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const auto middle = [](Vec2 a, Vec2 b) { return Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    const float across = length(q[0], q[1]), along = length(q[1], q[2]);
    if (std::min(across, along) >= kMinPixels) return;
    if (across < along) {
        image.line(middle(q[0], q[1]), middle(q[2], q[3]), kMinPixels, colour);
    } else {
        image.line(middle(q[1], q[2]), middle(q[3], q[0]), kMinPixels, colour);
    }
}

Vec2 ground(const Vec3& p) {
    return {p.x, p.z};
}

void draw_path(MapImage& out, const View& view, const std::vector<Vec3>& points, float width, Rgb colour) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        out.line(view(ground(points[i - 1])), view(ground(points[i])), width, colour);
    }
}

std::vector<Vec3> path_points(const Object& o) {
    std::vector<Vec3> points;
    if (const auto* path = o.get_component<platform::paths::WaypointPath>()) {
        for (std::size_t i = 0; i < path->count(); ++i) points.push_back(path->point(i));
        if (path->closed && !points.empty()) points.push_back(points.front());
    }
    return points;
}

}  // namespace

MapImage LevelMap::draw(int size, bool start_pose, Frame* frame) const {
    std::vector<Shape> shapes;
    for (const Object* group : level_.root->children()) gather(*group, group->name(), shapes);
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const Shape& a, const Shape& b) { return a.layer < b.layer; });

    // Fit the roads and the route; zones (a fall from a raised road) reach far beyond them.
    std::vector<Vec2> extent;
    for (const Shape& s : shapes) {
        if (s.colour == Colours::road)
            extent.insert(extent.end(), s.footprint.corners.begin(), s.footprint.corners.end());
    }
    for (const Vec3& p : level_.route) extent.push_back(ground(p));
    const View view(extent, size);
    if (frame) *frame = view.frame();

    MapImage image(size, size, Colours::ground);
    for (const Object* zone : level_.zones) {
        if (const auto* box = zone->get_component<platform::physics::BoxCollider>()) {
            image.fill_quad(view(Footprint::of(*box)), Colours::zone);
        }
    }
    for (const Shape& s : shapes) {
        if (s.colour == Colours::barrier) {
            fill_visible(image, view(s.footprint), s.colour);
        } else {
            image.fill_quad(view(s.footprint), s.colour);
        }
    }
    for (const auto& [stop, colour] :
         {std::pair{level_.pickup, Colours::pickup}, std::pair{level_.drop, Colours::drop}}) {
        if (const auto* box = stop ? stop->get_component<platform::physics::BoxCollider>() : nullptr) {
            image.fill_quad(view(Footprint::of(*box)), colour);
        }
    }
    for (const Object* group : level_.root->children()) {
        if (group->name() != "Traffic" && group->name() != "Opponents") continue;
        for (const Object* o : group->children()) draw_path(image, view, path_points(*o), 2, Colours::path);
    }
    draw_path(image, view, level_.route, std::max(3.0f, view.metres(0.8f)), Colours::route);

    if (start_pose && level_.marker) {
        const Vec3 at = level_.marker->transform().position();
        const Vec3 ahead = level_.marker->transform().forward();
        const float heading = std::atan2(ahead.x, ahead.z) * 57.2957795f;
        const Footprint bus = Footprint::box(ground(at), heading, kBusHalfWidth, kBusHalfLength, 0, 1);
        const auto c = view(bus);
        for (std::size_t i = 0; i < 4; ++i) image.line(c[i], c[(i + 1) % 4], 2, Colours::start);
        const Vec2 nose = view(ground(at + ahead * (kBusHalfLength + 4)));
        image.line(view(ground(at)), nose, 3, Colours::start);
        image.fill_disc(nose, 4, Colours::start);
    }
    return image;
}

}  // namespace app
