// The frame's draw list: culling to the view, batching by material, lights, particles.
#include "app/desktop/draw_list.hpp"
#include "app/desktop/sprite_look.hpp"

#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/test_world.hpp"

namespace {

using namespace platform;
using namespace platform::render;
using app::desktop::DrawList;

// Each test fills a small world through this helper, builds a DrawList from it and checks what the
// list holds. The helper's camera is left where it is created, and the tests rely on it looking
// along +z from the origin: a box at z 20 is in view, one at z -20 is behind. Several tests change
// the world and build the same list again, which also checks that nothing from the earlier build
// remains.
struct Scene {
    test::TestWorld t;
    Camera* camera = nullptr;

    Scene() {
        Object& eye = t.world().create_object("Eye");
        eye.set_tag(Camera::kMainTag);
        camera = &eye.add_component<Camera>();
    }
    // Materials are fetched by name and shared, so boxes given the same name can be grouped. A
    // change made through shared_material() is to the material, not to the one box.
    MeshRenderer& box(Vec3 at, std::string_view material) {
        auto& r = t.world().create_object("Box").add_component<MeshRenderer>();
        r.set_mesh(t.render().meshes.get("box"));
        r.set_shared_material(0, t.render().materials.get(material));
        r.transform().set_position(at);
        return r;
    }
    Light& light(LightType type, Vec3 at) {
        auto& l = t.world().create_object("Light").add_component<Light>();
        l.set_type(type);
        l.transform().set_position(at);
        return l;
    }
};

TEST(DrawList, KeepsWhatTheCameraSeesBatchedByMaterial) {
    Scene s;
    const char* const kMaterials[] = {"Road", "Grass", "Road", "Grass", "Road"};
    // The boxes stand at x -6, -3, 0, 3 and 6, all in view. Their materials alternate, so drawing
    // them in creation order would give five runs instead of two.
    for (int i = 0; i < 5; ++i) s.box({static_cast<float>(i) * 3 - 6, 0, 20}, kMaterials[i]);
    s.box({0, 0, -20}, "Road");   // behind the camera
    s.box({400, 0, 20}, "Road");  // far off to the side
    auto& hidden = s.box({0, 0, 10}, "Road");
    hidden.object().set_active(false);
    auto& glass = s.box({0, 0, 30}, "Glass");
    glass.shared_material()->render_queue = Material::kTransparentQueue;

    DrawList list;
    list.build(s.t.world(), 16.0f / 9.0f);
    ASSERT_TRUE(list.has_camera());
    // Of the nine boxes, the one behind, the one far aside and the inactive one are dropped, and
    // the glass one goes to the transparent list.
    ASSERT_EQ(list.opaque().size(), 5u);
    // Opaque draws come grouped by material: each material forms one run.
    int runs = 1;
    // A new run starts wherever the material differs from the draw before it.
    for (std::size_t i = 1; i < list.opaque().size(); ++i) {
        if (list.opaque()[i].material != list.opaque()[i - 1].material) ++runs;
    }
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(list.transparent().size(), 1u);
    // Three batches are Road, Grass and Glass; six draw calls are the five opaque boxes and the
    // glass one.
    EXPECT_EQ(list.batch_count(), 3);
    EXPECT_EQ(list.draw_calls(), 6);
}

TEST(DrawList, TransparentDrawsGoBackToFront) {
    Scene s;
    // The depths are created out of order, so neither creation order nor its reverse would pass:
    // the result must be 40, 25, 10.
    for (float z : {10.0f, 40.0f, 25.0f}) {
        s.box({0, 0, z}, "Glass").shared_material()->render_queue = Material::kTransparentQueue;
    }
    DrawList list;
    list.build(s.t.world(), 1);
    ASSERT_EQ(list.transparent().size(), 3u);
    EXPECT_GT(list.transparent()[0].depth, list.transparent()[1].depth);
    EXPECT_GT(list.transparent()[1].depth, list.transparent()[2].depth);
}

TEST(DrawList, SunAndTheNearestLocalLights) {
    Scene s;
    auto& sun = s.light(LightType::directional, {});
    s.t.render().settings.sun.reset(&sun);
    // Four lights more than the cap, at z 10, 30, 50 and so on, so the four farthest must be left
    // out.
    for (int i = 0; i < DrawList::kMaxLights + 4; ++i) {
        s.light(LightType::point, {0, 0, 10.0f + 20.0f * static_cast<float>(i)}).range = 5;
    }
    // Nearest of all, so if it were counted it would take the first place and push out a lit one.
    s.light(LightType::spot, {0, 0, 1}).intensity = 0;  // off
    DrawList list;
    list.build(s.t.world(), 1);
    ASSERT_NE(list.sun(), nullptr);
    ASSERT_EQ(list.lights().size(), static_cast<std::size_t>(DrawList::kMaxLights));
    EXPECT_FLOAT_EQ(list.lights()[0].position.z, 10);
    // The last place holds the farthest light kept, which shows the list runs from near to far.
    EXPECT_FLOAT_EQ(list.lights().back().position.z, 10.0f + 20.0f * (DrawList::kMaxLights - 1));
}

TEST(DrawList, ParticlesBecomeQuadsAndNoCameraDrawsNothing) {
    Scene s;
    auto& rain = s.t.world().create_object("Rain").add_component<ParticleSystem>();
    // The cap is raised to the number emitted before emitting, so that all 50 can be alive at
    // once.
    rain.set_max_particles(50);
    rain.emit(50);
    DrawList list;
    list.build(s.t.world(), 1);
    EXPECT_EQ(list.quads().size(), 50u);
    // The 50 quads share a single draw call.
    EXPECT_EQ(list.draw_calls(), 1);

    // The particles are still there; without an enabled camera the rebuilt list must count no
    // draws.
    s.camera->set_enabled(false);
    list.build(s.t.world(), 1);
    EXPECT_FALSE(list.has_camera());
    EXPECT_EQ(list.draw_calls(), 0);
}

TEST(DrawList, RainFallsAsStreaksAndSnowAsFlakesAndBothTellTheWeather) {
    struct Case {
        float speed;
        float soft;  // the quad's look: 2 a streak, 1 a round flake
        bool rain;
    };
    // The two systems differ only in speed: 14 must read as rain and 2 as snow, each leaving the
    // other weather value at zero.
    for (const Case c : {Case{14, 2, true}, Case{2, 1, false}}) {
        Scene s;
        auto& fall = s.t.world().create_object("Fall").add_component<ParticleSystem>();
        fall.speed = c.speed;
        fall.set_max_particles(100);
        fall.emit(100);
        DrawList list;
        list.build(s.t.world(), 1);
        ASSERT_EQ(list.quads().size(), 100u);
        EXPECT_EQ(list.quads()[0].soft, c.soft) << c.speed;
        EXPECT_EQ(list.weather().rain > 0, c.rain) << c.speed;
        EXPECT_EQ(list.weather().snow > 0, !c.rain) << c.speed;
        if (c.rain) {
            const auto& q = list.quads()[0];
            // Up and right are the quad's two axes, so this asks for a streak over four times as
            // long as it is wide.
            EXPECT_GT(q.up.length(), q.right.length() * 4) << "a streak is long along its fall";
        }
    }
}

TEST(DrawList, ShadowCastersAreTheNearestUpToTheCapAndTheShadowPassCounts) {
    Scene s;
    auto& sun = s.light(LightType::directional, {});
    // The sun is turned to shine mostly downwards, with a slight slant along x and z.
    sun.transform().set_rotation(Quat::look_rotation({0.3f, -1, 0.2f}));
    s.t.render().settings.sun.reset(&sun);
    // The boxes stand at z 4, 9, 14 and on to 99, far more than the cap of six passed to build
    // below.
    for (int i = 0; i < 20; ++i) s.box({0, 0, 4.0f + 5.0f * static_cast<float>(i)}, "Road");
    s.box({0, 0, -8}, "Road");  // behind the eye: casts into the view all the same

    DrawList list;
    list.build(s.t.world(), 16.0f / 9.0f, {1024, 30, 6});
    ASSERT_TRUE(list.has_shadow());
    ASSERT_EQ(list.shadow_casters().size(), 6u);
    float farthest_caster = 0;
    for (const auto& c : list.shadow_casters()) farthest_caster = std::max(farthest_caster, c.depth);
    // Even without the box behind the eye, the six nearest end at z 29, so a caster at 34 or
    // beyond means a nearer one was passed over.
    EXPECT_LT(farthest_caster, 30) << "the six nearest the shadow's focus";
    // A caster is drawn once more for the shadow map, so the six add to the opaque draws.
    EXPECT_EQ(list.draw_calls(), static_cast<int>(list.opaque().size()) + 6);
    // The map's texture space holds the casters.
    const Vec3 at =
        list.shadow().texture_matrix.transform_point(list.shadow_casters()[0].model.transform_point({}));
    // Strictly between 0 and 1 on all three axes means inside the map's area and its depth range.
    // The point tested is the first caster's own origin.
    for (const float v : {at.x, at.y, at.z}) {
        EXPECT_GT(v, 0);
        EXPECT_LT(v, 1);
    }

    list.build(s.t.world(), 16.0f / 9.0f);
    EXPECT_FALSE(list.has_shadow()) << "shadows off";
    EXPECT_TRUE(list.shadow_casters().empty());
    // The settings still point at this light, so the list must look at whether it is enabled, not
    // just whether a sun is set.
    sun.set_enabled(false);
    list.build(s.t.world(), 16.0f / 9.0f, {1024, 30, 6});
    EXPECT_FALSE(list.has_shadow()) << "no sun, no shadow";
}

TEST(DrawList, NamedSpritesShowTheirLookAndPlainOnesTheirColour) {
    Scene s;
    auto& plain = s.t.world().create_object("Plain").add_component<SpriteRenderer>();
    plain.color = {0.2f, 0.4f, 0.6f, 1};
    auto& sticker = s.t.world().create_object("Sticker").add_component<SpriteRenderer>();
    sticker.color = {1, 1, 1, 0.5f};
    sticker.sprite = "Player3";
    // Both stand at the same depth, and the checks below expect their quads in creation order:
    // plain first, sticker second.
    for (auto* sprite : {&plain, &sticker}) sprite->transform().set_position({0, 0, 5});
    DrawList list;
    list.build(s.t.world(), 1);
    ASSERT_EQ(list.quads().size(), 2u);
    EXPECT_EQ(list.quads()[0].color, plain.color);
    const Color look = app::desktop::SpriteLook::of("Player3").first;
    // The sprite's white tint leaves the look's red, green and blue as they are, while the alpha
    // of 0.5 comes from the sprite's own colour.
    EXPECT_EQ(list.quads()[1].color, (Color{look.r, look.g, look.b, 0.5f}));
    // Only the name changes between the builds, so the look has to be found again from the current
    // name on each build.
    sticker.sprite = "Player6";
    list.build(s.t.world(), 1);
    EXPECT_NE(list.quads()[1].color, (Color{look.r, look.g, look.b, 0.5f}))
        << "another sticker, another colour";
}

}  // namespace
