/*
 * Keeps a drawn picture of the current level on the map image and places the bus marker over it. A
 * scene load only sets a flag; the next update looks the objects up again, redraws if the shown
 * level number changed, then moves the marker. Drawing a level also sets the frame that the marker
 * placement reads, so picture and marker share one mapping from ground to pixels.
 */
#include "app/desktop/mini_map.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_layout.hpp"

namespace app::desktop {

using platform::Vec2;

namespace {
constexpr const char* kMapPath = "/HudCanvas/MiniMap";
constexpr const char* kMarkerPath = "/HudCanvas/MiniMap/Marker";
constexpr const char* kLargeMapPath = "/HudCanvas/LevelMap/Picture";
constexpr std::uint8_t kMapAlpha = 215;  // the scene shows a little through the map
}  // namespace

Vec2 MiniMap::marker_position(const LevelMap::Frame& frame, Vec2 ground, Vec2 map_size) {
    // Pixel rows count downwards while the layout's y points up, hence the opposite subtraction
    // for y. With a frame size of 256, pixel (64, 64) on a 200 by 200 map gives (-50, 50), left of
    // and above the centre. The clamp holds a bus outside the drawn area at the map's edge.
    const Vec2 pixel = frame.to_pixel(ground);
    const float x = std::clamp(pixel.x / frame.size, 0.0f, 1.0f) - 0.5f;
    const float y = 0.5f - std::clamp(pixel.y / frame.size, 0.0f, 1.0f);
    return {x * map_size.x, y * map_size.y};
}

float MiniMap::marker_degrees(Vec2 forward) {
    // The arrow points up (north, +z); a bus heading east (+x) turns it a quarter clockwise.
    return std::atan2(-forward.x, forward.y) * 57.2957795f;
}

MiniMap::MiniMap(platform::World& world) {
    // The callback captures this, so the object must stay at its address for as long as the world
    // can call it.
    world.on_scene_loaded([this](const platform::SceneEntry&) { stale_ = true; });
}

void MiniMap::update(platform::World& world) {
    if (stale_) find_map(world);
    if (!map_ || !marker_ || !levels_) return;
    if (const int shown = levels_->shown(); shown != drawn_level_) {
        draw_level(shown);
        // Recorded even when the level could not be read, so a failed read is not repeated every
        // frame.
        drawn_level_ = shown;
    }
    const platform::physics::VehicleController* bus = bus_.get(world);
    // Until a level has been drawn there is no picture, and frame_ holds no mapping to place the
    // marker with.
    if (!bus || !map_->picture) return;
    const auto& t = bus->transform();
    const platform::Vec3 at = t.position(), ahead = t.forward();
    marker_->set_anchored_position(marker_position(frame_, {at.x, at.z}, map_rect_->size_delta()));
    marker_->transform().set_local_euler_angles({0, 0, marker_degrees({ahead.x, ahead.z})});
}

void MiniMap::find_map(platform::World& world) {
    stale_ = false;
    platform::Object* map = world.find_path(kMapPath);
    platform::Object* marker = world.find_path(kMarkerPath);
    platform::Object* large = world.find_path(kLargeMapPath);
    large_map_.reset(large ? large->get_component<platform::ui::Image>() : nullptr);
    map_.reset(map ? map->get_component<platform::ui::Image>() : nullptr);
    map_rect_.reset(map ? map->get_component<platform::ui::RectLayout>() : nullptr);
    marker_.reset(marker ? marker->get_component<platform::ui::RectLayout>() : nullptr);
    levels_.reset();
    if (map_) levels_.emplace(world);
    drawn_level_ = 0;
    if (map_) map_->object().set_active(false);  // until a level's map is drawn
}

void MiniMap::draw_level(int n) {
    const std::optional<LevelContent> level = levels_->read(n);
    if (!level) {
        map_->object().set_active(false);
        return;
    }
    const MapImage image = LevelMap(*level).draw_route_map(kPixels, frame_);
    auto picture = std::make_shared<platform::Picture>();
    picture->width = image.width();
    picture->height = image.height();
    picture->rgba.resize(static_cast<std::size_t>(image.width() * image.height()) * 4);
    std::size_t i = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.at(x, y);
            picture->rgba[i++] = c.r;
            picture->rgba[i++] = c.g;
            picture->rgba[i++] = c.b;
            picture->rgba[i++] = kMapAlpha;
        }
    }
    // Both images share one picture, so this copy of the pointer has to come before the move
    // below.
    if (large_map_) large_map_->picture = picture;
    map_->picture = std::move(picture);
    map_->object().set_active(true);
}

}  // namespace app::desktop
