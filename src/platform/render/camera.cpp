/*
 * Chooses the camera to draw from and converts between world, view and viewport coordinates.
 * world_to_viewport applies the view and projection matrices, while viewport_ray works backwards
 * from the same fields without them, so a change to the projection must be made in both.
 */
#include "platform/render/camera.hpp"

#include "platform/core/world.hpp"
#include "platform/render/choice.hpp"

namespace platform::render {

void Camera::on_create() {
    // Reading the fields sets only the word; the enum that clear() returns is derived from it
    // here.
    clear_ = parse_choice<CameraClear>(clear_word_, kClearWords, *this, "camera clear");
}

Camera* Camera::main(const World& world) {
    Object* tagged = world.find_with_tag(kMainTag);
    Camera* camera = tagged ? tagged->get_component<Camera>() : nullptr;
    return camera && camera->enabled() ? camera : nullptr;
}

Camera* Camera::showing(const World& world, std::vector<Camera*>& scratch) {
    Camera* best = main(world);
    scratch.clear();
    world.find_objects_of_type(scratch);
    for (Camera* c : scratch) {
        // Strictly greater, so at equal depth the main camera stays, or the first one found if
        // there is no main camera.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

void Camera::set_clear(CameraClear clear) {
    clear_ = clear;
    clear_word_ = choice_word(clear, kClearWords);
}

Mat4 Camera::view_matrix() const {
    // The inverse of the camera's rigid placement: undo the translation, then the rotation.
    const Transform& t = transform();
    // The conjugate is the inverse only for a unit quaternion. The object's scale is left out.
    return Mat4::rotation(t.rotation().conjugate()) * Mat4::translation(-t.position());
}

Mat4 Camera::projection_matrix(float aspect) const {
    return orthographic ? Mat4::orthographic(orthographic_size, aspect, near_plane, far_plane)
                        : Mat4::perspective(field_of_view, aspect, near_plane, far_plane);
}

Vec3 Camera::world_to_viewport(const Vec3& point, float aspect) const {
    const Vec3 view = view_matrix().transform_point(point);
    const Vec3 ndc = projection_matrix(aspect).transform_point(view);
    // Maps -1..1 to 0..1, so 0 becomes 0.5. z comes from view space and is negative behind the
    // camera.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Camera::Ray Camera::viewport_ray(Vec2 viewport, float aspect) const {
    const Transform& t = transform();
    const float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1;
    if (orthographic) {
        const Vec3 offset{x * orthographic_size * aspect, y * orthographic_size, near_plane};
        return {t.position() + t.rotation().rotate(offset), t.rotation().rotate({0, 0, 1})};
    }
    // Half the view height at distance 1: about 0.577 for 60 degrees.
    const float half_height = std::tan(field_of_view * 0.5f * kDegToRad);
    const Vec3 view{x * half_height * aspect, y * half_height, 1};
    const Vec3 direction = t.rotation().rotate(view.normalized());
    // near_plane is measured along the forward axis, so a slanted ray travels further: with near
    // 0.4 and a z of 0.8 it starts 0.5 away.
    return {t.position() + direction * (near_plane / view.normalized().z), direction};
}

}  // namespace platform::render
