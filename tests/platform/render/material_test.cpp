// Shared materials and per-renderer instances, finding materials and renderers by name part,
// and the per-material batches a frame would draw.
#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/register_types.hpp"
#include "platform/render/render_lookup.hpp"
#include "platform/render/render_stats.hpp"
#include "support/test_world.hpp"

namespace platform::render {
namespace {

// The renderers come before the MaterialSet: they must still share what it defines.
constexpr const char* kScene = R"({ "format": 1, "objects": [
    { "name": "Bus", "children": [
        { "name": "MainBody", "components": [
            { "type": "MeshRenderer", "mesh": "BusBody", "materials": ["BusJism", "Glass"] } ] },
        { "name": "MainBody_Rear", "components": [
            { "type": "MeshRenderer", "mesh": "BusBody", "materials": ["BusJism", "Glass"] } ] },
        { "name": "Wheel", "components": [
            { "type": "MeshRenderer", "mesh": "cylinder", "size": [1, 0.3, 1], "materials": ["Tyre"] } ] } ] },
    { "name": "Materials", "components": [ { "type": "MaterialSet", "materials": [
        { "name": "BusJism", "color": "#FFCC00" },
        { "name": "Glass", "color": [0.5, 0.7, 1, 0.4], "render_queue": 3000 },
        { "name": "Tyre", "color": "#202020" } ] } ] } ] })";

// Gives each test a newly loaded bus scene, with front and rear pointing at two renderers that
// start out with the same mesh and the same two shared materials, so a change made through one can
// be checked against the other.
class MaterialTest : public ::testing::Test {
protected:
    // The component types and the BusBody mesh are in place before the load, because the scene
    // refers to both by name. If the load fails, the ASSERT ends SetUp and googletest skips the
    // test body, so the two pointers are not used while null.
    void SetUp() override {
        register_types(tw.registry());
        // A model with two submeshes: body paint and windows.
        auto body = std::make_shared<Mesh>(make_box({2.5f, 3, 12}));
        // Each entry is a first index and an index count. A box has 12 triangles, so 36 indices:
        // the first 18 go with material slot 0 (BusJism), the other 18 with slot 1 (Glass).
        body->submeshes = {{0, 18}, {18, 18}};
        tw.render().meshes.add("BusBody", body);
        ASSERT_TRUE(tw.load(kScene));
        front = &tw.component<MeshRenderer>("/Bus/MainBody");
        rear = &tw.component<MeshRenderer>("/Bus/MainBody_Rear");
    }

    MaterialLibrary& library() { return tw.render().materials; }

    test::TestWorld tw;
    // Not owned: both point at components that live in tw's world.
    MeshRenderer* front = nullptr;
    MeshRenderer* rear = nullptr;
};

TEST_F(MaterialTest, RenderersShareTheLibraryMaterialsAndMeshes) {
    // The same colour as #FFCC00 in the scene: FF is 255, CC is 204.
    const Color yellow = Color32{255, 204, 0, 255}.to_color();
    ASSERT_EQ(front->shared_materials().size(), 2u);
    EXPECT_EQ(front->shared_material(), library().find("BusJism"));
    EXPECT_EQ(front->drawn_material(0)->color, yellow);
    EXPECT_TRUE(front->drawn_material(1)->transparent());
    EXPECT_EQ(front->mesh(), rear->mesh());
    EXPECT_TRUE(library().undefined_names().empty());

    // A change to the shared material reaches every renderer without an instance.
    library().get("BusJism").color = {1, 0, 0, 1};
    EXPECT_EQ(front->drawn_material(0)->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(rear->drawn_material(0)->color, (Color{1, 0, 0, 1}));
}

TEST_F(MaterialTest, InstancesBelongToOneRenderer) {
    // The call makes the instance: it copies what slot 0 shares and from then on the renderer
    // draws the copy.
    Material* own = front->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, library().find("BusJism"));
    EXPECT_EQ(own->name, "BusJism (Instance)");
    // materials() covers both slots, yet slot 0 must come back as the object material() already
    // made, not as a second copy.
    EXPECT_EQ(front->materials().front(), own) << "instances are made once";

    own->color = {0, 0, 1, 1};
    own->emission_enabled = true;
    EXPECT_EQ(front->drawn_material(0), own);
    EXPECT_NE(library().get("BusJism").color, own->color);
    EXPECT_FALSE(rear->drawn_material(0)->emission_enabled);

    // Later changes to the shared material no longer reach the instance, but still reach others.
    library().get("BusJism").color = {0, 1, 0, 1};
    EXPECT_EQ(front->drawn_material(0)->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(rear->drawn_material(0)->color, (Color{0, 1, 0, 1}));

    // Setting a shared material again drops that slot's instance.
    front->set_shared_material(0, library().get("Tyre"));
    EXPECT_EQ(front->drawn_material(0), library().find("Tyre"));
}

TEST_F(MaterialTest, FindsMaterialsAndRenderersByNamePart) {
    std::vector<Material*> paint;
    // The shared search makes no instances: it hands back the library's own object. Only one of
    // the two slots has Jism in its name.
    find_shared_materials_containing(*front, "Jism", paint);
    ASSERT_EQ(paint.size(), 1u);
    EXPECT_EQ(paint[0], library().find("BusJism"));

    // Emptied so that the size check below counts the second search alone.
    paint.clear();
    // Unlike the shared search, this one returns the renderer's own instance, so writing to a
    // result changes this renderer only.
    find_materials_containing(*front, "Jism", paint);
    ASSERT_EQ(paint.size(), 1u);
    EXPECT_EQ(paint[0]->name, "BusJism (Instance)");

    tw.at("/Bus/MainBody_Rear").set_active(false);
    std::vector<MeshRenderer*> bodies;
    // Results come in child order. The match is on the object's name: both bodies contain
    // MainBody, while Wheel does not.
    find_renderers_in_children(tw.at("/Bus"), "MainBody", bodies);
    EXPECT_EQ(bodies, (std::vector<MeshRenderer*>{front, rear})) << "inactive children count too";
}

TEST_F(MaterialTest, StatsBatchDrawsByMaterial) {
    RenderStats stats;
    // Five draws fall into three batches because both bodies share BusJism and Glass, and the
    // wheel adds Tyre.
    stats.gather(tw.world());
    EXPECT_EQ(stats.visible_renderers, 3);
    EXPECT_EQ(stats.draws, 5);  // two submeshes on each body, one on the wheel
    EXPECT_EQ(stats.batches().size(), 3u);
    EXPECT_EQ(stats.draws_with("BusJism"), 2);
    EXPECT_EQ(stats.draws_with("Glass"), 2);

    // Called for its side effect: front now has instances in both slots. With the wheel off, the
    // batches are rear's two shared materials plus front's two instances, which makes four.
    front->materials();
    tw.at("/Bus/Wheel").get_component<MeshRenderer>()->set_enabled(false);
    // Gathering again starts the counts afresh: two visible renderers, not two added to the
    // earlier three.
    stats.gather(tw.world());
    EXPECT_EQ(stats.visible_renderers, 2);
    EXPECT_EQ(stats.batches().size(), 4u) << "the front's instances are batches of their own";
    EXPECT_EQ(stats.draws_with("BusJism"), 1);
    EXPECT_EQ(stats.draws_with("BusJism (Instance)"), 1);
}

TEST(MaterialProperties, FloatsByNameAndDefinitionInPlace) {
    MaterialLibrary library;
    // Asking for an unknown name creates the material and lists the name as undefined until
    // define() supplies it.
    Material& sky = library.get("Sky");
    EXPECT_FALSE(library.is_defined("Sky"));
    EXPECT_EQ(library.undefined_names(), (std::vector<std::string>{"Sky"}));

    Material description;
    description.name = "Sky";
    description.set_float(Material::kRotation, 15);
    // The address must not change, since renderers may already hold a pointer to the material from
    // before its definition.
    EXPECT_EQ(&library.define(description), &sky) << "definition fills the material already handed out";
    EXPECT_TRUE(library.is_defined("Sky"));
    EXPECT_EQ(sky.get_float(Material::kRotation), 15);
    // The second argument is returned when the float was never set. Reading it this way stores
    // nothing, which the size check below relies on.
    EXPECT_EQ(sky.get_float("_Exposure", 1.3f), 1.3f);
    sky.set_float(Material::kRotation, 40);
    EXPECT_EQ(sky.floats().size(), 1u);
    EXPECT_EQ(sky.get_float(Material::kRotation), 40);
}

}  // namespace
}  // namespace platform::render
