// A scene file with renderers, lights, a camera and render settings loads and reads back;
// settings that scripts change (fog, sky rotation, shader globals) behave as the renderer uses them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/register_types.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/render_stats.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/static_batch.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace platform::render {
namespace {

// Loads scenes from text and checks the objects, settings and statistics that come out, then
// changes them the way scripts would. Most tests start from one shared scene with fog, a sky, two
// lights, a sprite and a camera, and two of them load a further scene to see which camera shows
// and what is reset. The last part uses a scene of its own, in which a parent joins the meshes of
// its children into one renderer. Many expected numbers come straight from the scene texts, so the
// two have to be changed together.
constexpr const char* kRenderScene = R"({ "format": 1, "objects": [
    { "name": "Settings", "components": [
        { "type": "RenderSettingsComponent", "ambient_color": "#406080", "ambient_intensity": 0.8,
          "fog": true, "fog_color": "#A0A0A0", "fog_mode": "linear", "fog_start": 10, "fog_end": 110,
          "skybox": "DaySky", "sun": "/Sun#Light" },
        { "type": "MaterialSet", "materials": [
            { "name": "DaySky", "floats": [ { "name": "_Rotation", "value": 30 } ] },
            { "name": "Lamp", "emission": true, "emission_color": [1, 0.9, 0.6] } ] } ] },
    { "name": "Sun", "euler": [50, 30, 0], "components": [
        { "type": "Light", "kind": "directional", "color": "#FFF4E0", "intensity": 1.2 } ] },
    { "name": "StreetLamp", "position": [4, 5, 0], "components": [
        { "type": "Light", "kind": "spot", "range": 20, "spot_angle": 45 },
        { "type": "MeshRenderer", "mesh": "sphere", "size": [0.4, 0.4, 0.4], "materials": ["Lamp"] } ] },
    { "name": "Ground", "components": [
        { "type": "MeshRenderer", "mesh": "plane", "size": [100, 0, 100], "segments": 10 } ] },
    { "name": "Sign", "position": [2, 1, 8], "components": [
        { "type": "SpriteRenderer", "sprite": "parking", "color": "#FFFFFFC0", "size": [1, 1.5] } ] },
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [
        { "type": "Camera", "field_of_view": 50, "near": 0.5, "far": 500, "clear": "color",
          "background": "#87CEEB", "depth": -1 } ] } ] })";

// Each test gets its own world with kRenderScene loaded, so changes to the settings do not carry
// over from one test to the next.
class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_types(tw.registry());
        ASSERT_TRUE(tw.load(kRenderScene));
    }
    // A reference to the world's live settings: what a test writes through it is what the renderer
    // side reads.
    RenderSettings& settings() { return tw.render().settings; }
    test::TestWorld tw;
};

TEST_F(RenderSceneTest, SceneReadsBack) {
    const RenderSettings& s = settings();
    // A colour written with six digits, #406080, is read as fully opaque.
    EXPECT_EQ(s.ambient_color, (Color32{0x40, 0x60, 0x80, 255}.to_color()));
    EXPECT_FLOAT_EQ(s.ambient_intensity, 0.8f);
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fog_mode, FogMode::linear);
    // The settings name the sky as text, and it resolves to the very material the library holds,
    // although the MaterialSet comes after the settings in the scene.
    EXPECT_EQ(s.skybox, tw.render().materials.find("DaySky"));
    // The angle is not a setting of its own: it is the _Rotation float of the skybox material.
    EXPECT_FLOAT_EQ(s.sky_rotation(), 30);
    // The scene gives the sun as an object path and a component type joined by #. The Sun object
    // stands later in the file, so the link must also work for objects that come after it.
    EXPECT_EQ(s.sun.get(), &tw.component<Light>("/Sun"));

    const Light& sun = tw.component<Light>("/Sun");
    EXPECT_EQ(sun.type(), LightType::directional);
    EXPECT_FLOAT_EQ(sun.intensity, 1.2f);
    const Light& lamp = tw.component<Light>("/StreetLamp");
    EXPECT_EQ(lamp.type(), LightType::spot);
    EXPECT_FLOAT_EQ(lamp.range, 20);
    EXPECT_FLOAT_EQ(lamp.spot_angle, 45);

    // Picks the camera on the object tagged MainCamera; the check for null comes before the uses
    // below.
    const Camera* camera = Camera::main(tw.world());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->object(), &tw.at("/Main Camera"));
    EXPECT_EQ(camera->clear(), CameraClear::color);
    EXPECT_FLOAT_EQ(camera->field_of_view, 50);
    EXPECT_FLOAT_EQ(camera->far_plane, 500);
    EXPECT_FLOAT_EQ(camera->depth, -1);

    const MeshRenderer& ground = tw.component<MeshRenderer>("/Ground");
    ASSERT_NE(ground.mesh(), nullptr);
    // Ten segments a side give 10 x 10 squares of two triangles each.
    EXPECT_EQ(ground.mesh()->triangle_count(), 200u);
    // Ground lists no materials, and slot 0 then falls back to the default material instead of
    // drawing with none.
    EXPECT_EQ(ground.drawn_material(0)->name, MeshRenderer::kDefaultMaterial);
    EXPECT_EQ(tw.component<SpriteRenderer>("/Sign").sprite, "parking");

    RenderStats stats;
    stats.gather(tw.world());
    // The two are the street lamp's sphere and the ground; the sign is a sprite and is counted
    // separately.
    EXPECT_EQ(stats.visible_renderers, 2);
    EXPECT_EQ(stats.lights, 2);
    EXPECT_EQ(stats.sprites, 1);
    tw.component<Light>("/StreetLamp").set_enabled(false);
    stats.gather(tw.world());
    EXPECT_EQ(stats.lights, 1) << "a light switches off through its enabled flag";
}

TEST_F(RenderSceneTest, CopiesShareTheMeshAndTheCameraProjects) {
    // The copy is placed on the other side of the road at x = -4. It takes over the lamp's
    // components but points to the same mesh instead of duplicating it.
    Object& lamp = tw.world().instantiate(tw.at("/StreetLamp"), Vec3{-4, 5, 0}, Quat{});
    EXPECT_EQ(lamp.get_component<MeshRenderer>()->mesh(), tw.component<MeshRenderer>("/StreetLamp").mesh());
    EXPECT_EQ(lamp.get_component<Light>()->type(), LightType::spot);

    const Camera& camera = *Camera::main(tw.world());
    // The camera stands at (0, 2, -10) and looks along +z, so this point is dead ahead: the middle
    // of the viewport is (0.5, 0.5), and z is the distance from the camera, 20.
    const Vec3 ahead = camera.world_to_viewport({0, 2, 10}, 16.0f / 9.0f);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 20, 1e-4f);
    // One unit right and one up from the point before, so both coordinates must grow: neither axis
    // may be flipped.
    const Vec3 right_up = camera.world_to_viewport({1, 3, 10}, 16.0f / 9.0f);
    EXPECT_GT(right_up.x, 0.5f);
    EXPECT_GT(right_up.y, 0.5f);
    // The near and far planes land on the ends of GL's depth range.
    const Mat4 p = camera.projection_matrix(1);
    // Points ahead of the camera have positive z in its own space, and the projection takes near
    // to -1 and far to 1.
    EXPECT_NEAR(p.transform_point({0, 0, camera.near_plane}).z, -1, 1e-5f);
    EXPECT_NEAR(p.transform_point({0, 0, camera.far_plane}).z, 1, 1e-4f);
}

TEST_F(RenderSceneTest, ScriptsChangeFogSkyAndShaderGlobals) {
    RenderSettings& s = settings();
    struct FogCase {
        FogMode mode;
        float distance, expected;
    };
    s.fog_density = 0.02f;
    // The scene's linear fog runs from 10 to 110: 5 lies before the start and gives 0, 60 gives
    // (60 - 10) / 100 = 0.5, and 200 is held at 1. For the other two modes 0.02 x 50 = 1, and as 1
    // squared is still 1, both give 1 - 1/e, about 0.632.
    for (const FogCase& c :
         {FogCase{FogMode::linear, 5, 0}, FogCase{FogMode::linear, 60, 0.5f},
          FogCase{FogMode::linear, 200, 1}, FogCase{FogMode::exponential, 50, 1 - std::exp(-1.0f)},
          FogCase{FogMode::exponential_squared, 50, 1 - std::exp(-1.0f)}}) {
        s.fog_mode = c.mode;
        EXPECT_NEAR(s.fog_amount(c.distance), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
    s.fog = false;
    // The distance is far enough that fog would be nearly full if the switch were ignored.
    EXPECT_EQ(s.fog_amount(1000), 0);

    // Writes through to the shared DaySky material, so whatever else uses that material sees the
    // new angle too.
    s.set_sky_rotation(75);
    EXPECT_FLOAT_EQ(tw.render().materials.get("DaySky").get_float(Material::kRotation), 75);

    // An id stands for a name and can be fetched before any value is set. Asking again gives the
    // same index, so a script may keep the id and use it each frame.
    const auto projector = s.globals.id("_BusShadowProjector");
    EXPECT_EQ(s.globals.find_matrix("_BusShadowProjector"), nullptr) << "an id alone sets nothing";
    const Mat4 m = Mat4::translation({1, 2, 3});
    s.globals.set_matrix(projector, m);
    s.globals.set_vector(s.globals.id("_Wet"), {0.5f, 0, 0, 1});
    EXPECT_EQ(s.globals.id("_BusShadowProjector").index, projector.index);
    ASSERT_NE(s.globals.find_matrix("_BusShadowProjector"), nullptr);
    EXPECT_EQ(*s.globals.find_matrix("_BusShadowProjector"), m);
    EXPECT_EQ(s.globals.vector(s.globals.id("_Wet")).x, 0.5f);
    // One entry for each name, however often its id was asked for.
    EXPECT_EQ(s.globals.entries().size(), 2u);
}

// A cut-scene camera shown over the driving camera takes the picture while it is active.
TEST_F(RenderSceneTest, TheHighestActiveCameraTakesThePicture) {
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Driving", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
        { "name": "Beside", "components": [ { "type": "Camera" } ] },
        { "name": "animcan", "active": false, "components": [ { "type": "Camera", "depth": 1 } ] } ] })",
                        "cameras"));
    // A working list that showing() fills again on each call; the lambda refers to it, so it has
    // to outlive the lambda.
    std::vector<Camera*> scratch;
    // Dereferences the result directly, which needs at least one active camera; every step below
    // leaves one.
    const auto showing = [&] { return &Camera::showing(tw.world(), scratch)->object(); };
    EXPECT_EQ(showing(), &tw.at("/Driving")) << "the main camera wins among equals";
    // This camera has depth 1 and the other two keep the same default, so it wins even over the
    // one tagged as main.
    tw.at("/animcan").set_active(true);
    EXPECT_EQ(showing(), &tw.at("/animcan"));
    tw.at("/animcan").set_active(false);
    tw.at("/Driving").set_active(false);
    EXPECT_EQ(showing(), &tw.at("/Beside")) << "without a main camera, any active one";
}

TEST_F(RenderSceneTest, NextSceneResetsSettingsAndBadWordsAreReported) {
    // Set up before the load, because the errors it has to catch are logged while the scene loads.
    test::LogCapture log(log::Level::error);
    // An unknown word does not make the load fail: it returns true and each bad word is logged
    // once with the path of its object.
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Night", "components": [ { "type": "RenderSettingsComponent", "fog_mode": "thick" } ] },
        { "name": "Bulb", "components": [ { "type": "Light", "kind": "pointy" } ] } ] })",
                        "night"));
    // The scene loaded in SetUp had fog, a sky and a sun. The new one sets none of them, so these
    // checks would fail if settings carried over.
    EXPECT_FALSE(settings().fog);
    EXPECT_EQ(settings().skybox, nullptr);
    EXPECT_EQ(settings().sun.get(), nullptr);
    EXPECT_EQ(log.count_containing("object /Night: fog mode \"thick\""), 1u) << log.joined();
    EXPECT_EQ(log.count_containing("object /Bulb: light kind \"pointy\""), 1u) << log.joined();
}

}  // namespace
}  // namespace platform::render

namespace platform::render {
namespace {

// Three boxes in two materials and one renderer with its own material instance under a batch.
constexpr const char* kBatchScene = R"({ "format": 1, "objects": [
    { "name": "Scenery", "position": [10, 0, 0], "components": [ { "type": "StaticBatch" } ], "children": [
        { "name": "A", "position": [1, 0, 0], "components": [
            { "type": "MeshRenderer", "mesh": "box", "size": [1, 1, 1], "materials": ["Stone"] } ] },
        { "name": "B", "position": [0, 0, 5], "components": [
            { "type": "MeshRenderer", "mesh": "box", "size": [2, 1, 1], "materials": ["Wood"] } ] },
        { "name": "C", "position": [-3, 2, 0], "scale": [1, 3, 1], "components": [
            { "type": "MeshRenderer", "mesh": "tree", "materials": ["Wood", "Stone"] } ] },
        { "name": "Own", "components": [
            { "type": "MeshRenderer", "mesh": "box", "materials": ["Stone"] } ] },
        { "name": "Hidden", "active": false, "components": [
            { "type": "MeshRenderer", "mesh": "box", "materials": ["Stone"] } ] } ] } ] })";

// Covers which children a batch takes in, how it groups their triangles, and that the joined mesh
// appears in the same place as the separate ones did.
TEST(StaticBatch, JoinsStillRenderersIntoOneSubmeshPerMaterialInItsOwnSpace) {
    test::TestWorld tw;
    register_types(tw.registry());
    ASSERT_TRUE(tw.load(kBatchScene));
    // Has to come before the step: the call gives Own a material instance, and a renderer with an
    // instance is left out of the batch.
    tw.world().find("Own")->get_component<MeshRenderer>()->materials();  // restyled by a script
    tw.step(1);
    auto* batch = tw.world().find("Scenery")->get_component<StaticBatch>();
    ASSERT_TRUE(batch && batch->renderer());
    // A, B and C are joined. Own is left out for its instance and Hidden because it is inactive.
    EXPECT_EQ(batch->joined(), 3u);
    const MeshRenderer& r = *batch->renderer();
    EXPECT_TRUE(r.visible());
    // C brings both materials in the opposite order, Wood then Stone. Its triangles are sorted by
    // material into the same two submeshes and do not add more.
    ASSERT_EQ(r.mesh()->submesh_count(), 2u);
    ASSERT_EQ(r.shared_materials().size(), 2u);
    EXPECT_EQ(r.shared_materials()[0]->name, "Stone");
    EXPECT_EQ(r.shared_materials()[1]->name, "Wood");
    for (const char* joined : {"A", "B", "C"}) {
        // The joined renderers are switched off, since otherwise their triangles would be drawn a
        // second time on top of the batch.
        EXPECT_FALSE(tw.world().find(joined)->get_component<MeshRenderer>()->enabled()) << joined;
    }
    EXPECT_TRUE(tw.world().find("Own")->get_component<MeshRenderer>()->visible());
    // Placed where the originals were: A's box reaches x = 10 + 1 + 0.5 in the world; the tree,
    // stretched three times, stands 2 + 3 * 5.7 m tall.
    const Bounds world = r.world_bounds();
    EXPECT_NEAR(world.max.x, 11.5f, 1e-3f);
    // B is centred on z = 5 and is one unit deep, so it reaches 5.5, further than the tree or A.
    EXPECT_NEAR(world.max.z, 5.5f, 1e-3f);
    // The tolerance is wider here because the tree's height of 5.7 is a rounded figure and the
    // scale multiplies its rounding by three.
    EXPECT_NEAR(world.max.y, 2 + 3 * 5.7f, 0.01f);
}

}  // namespace
}  // namespace platform::render
