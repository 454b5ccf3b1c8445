// Paint and customisation: a swatch paints only the vehicle on show (alpha included), the
// capture rounds halves to even and clamps, nothing happens without a paintable vehicle, the
// panels and cameras switch as listed, and a colour painted in the garage reaches the bus of
// the next level through the hub's vehicle confirm.
#include <gtest/gtest.h>

#include <vector>

#include "garage/body_paint.hpp"
#include "garage/player_scroller.hpp"
#include "garage_fixture.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "progress/hub_members.hpp"
#include "progress/scene_manager.hpp"

namespace garage::test {
namespace {

using platform::Color;
using platform::Color32;

class PaintTest : public GarageTest {
protected:
    // A failed ASSERT_TRUE returns only from this helper, so the frame is skipped but the calling
    // test carries on.
    void open(const GarageLayout& layout = {}) {
        ASSERT_TRUE(tw.load(garage_scene(layout), "busselection"));
        tw.step();
    }
    PlayerScroller& garage() { return tw.component<PlayerScroller>("/Garage"); }
    // Reads the second material the renderer draws, so a vehicle needs its paint in slot 1 of
    // "MainBody"; level_scene() lists "Glass" first for the same reason.
    Color body(const std::string& path) {
        return tw.component<platform::render::MeshRenderer>(path + "/MainBody").drawn_materials()[1]->color;
    }
};

TEST_F(PaintTest, SwatchPaintsTheVehicleOnShowOnlyAndConfirmCapturesIt) {
    // Stored before open(), so that the garage already finds vehicle 1 unlocked when it starts.
    tw.store().set_int("Car1", 1);
    open();
    garage().PlayerBodyColorChnage(&tw.at("/SwatchSea"));
    EXPECT_EQ(body("/Cars/Car0"), (Color{0.2f, 0.4f, 0.6f, 0.5f})) << "alpha kept as the swatch has it";
    // Looks at the material in the library, not at the one drawn: painting has to give the vehicle
    // a colour of its own, or whatever else uses "BusJism0" would change with it.
    EXPECT_EQ(tw.render().materials.get("BusJism0").color, (Color{1, 0.8f, 0, 1}))
        << "the shared paint stays";
    garage().SelectVehicle();
    // Confirming turns each channel into a byte: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153
    // and 0.5 * 255 = 127.5.
    EXPECT_EQ(PlayerScroller::CarColor, (Color32{51, 102, 153, 128})) << "127.5 rounds to the even 128";

    garage().ChangePlayerCar_Next();
    // Compared as bytes, because 0x20 / 255 and its like have no exact float value.
    EXPECT_EQ(capture_color(body("/Cars/Car1")), (Color32{0x20, 0x60, 0xC0, 0xFF})) << "vehicle 1 unpainted";
    garage().PlayerBodyColorChnage(&tw.at("/SwatchRed"));
    garage().ChangePlayerCar_Back();
    EXPECT_EQ(body("/Cars/Car0"), (Color{0.2f, 0.4f, 0.6f, 0.5f})) << "each vehicle keeps its own paint";
    garage().ChangePlayerCar_Next();
    garage().SelectVehicle();
    // CarColor is a single static, so this confirm replaces the colour captured from vehicle 0.
    EXPECT_EQ(PlayerScroller::CarColor, (Color32{255, 128, 0, 255}));
    // A swatch without an image widget paints nothing.
    garage().PlayerBodyColorChnage(&tw.at("/Lock"));
    // A null swatch has to be ignored as well; vehicle 1 still shows the red swatch's colour after
    // both calls.
    garage().PlayerBodyColorChnage(nullptr);
    EXPECT_EQ(body("/Cars/Car1"), (Color{1, 0.5f, 0, 1}));
}

TEST_F(PaintTest, CaptureClampsAndRoundsHalvesToEven) {
    struct Case {
        Color color;
        Color32 captured;
    };
    // In the second row 1.2 would give 306 and is cut to 255, -0.1 would give -25.5 and is raised
    // to 0, 63.75 goes up to 64 and 191.25 down to 191.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, {255, 128, 0, 255}},
        {{1.2f, -0.1f, 0.25f, 0.75f}, {255, 0, 64, 191}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(capture_color(c.color), c.captured);
    // Through the garage: a vehicle never painted passes its scene colour (#2060C0) on.
    tw.store().set_int("Car1", 1);
    open();
    garage().ChangePlayerCar_Next();
    garage().SelectVehicle();
    EXPECT_EQ(PlayerScroller::CarColor, (Color32{0x20, 0x60, 0xC0, 0xFF}));
}

TEST_F(PaintTest, NothingToPaintLeavesTheColourAlone) {
    // A marker that no swatch would produce. It is set once for all three cases, since the static
    // outlives each scene load.
    PlayerScroller::CarColor = {1, 2, 3, 4};
    struct Unpaintable {
        const char* name;
        const char* object;
    };
    // Each row fails at a different step of the search for the paint: "Bare" has a "BusJism0"
    // material but on a child of another name, while "Plain" has the right child with only "Glass"
    // on it.
    const Unpaintable cases[] = {
        {"Hidden", R"({ "name": "Hidden", "active": false })"},  // no vehicle on show
        {"Bare", R"({ "name": "Bare", "children": [ { "name": "Chassis", "components": [
             { "type": "MeshRenderer", "mesh": "box", "materials": ["BusJism0"] } ] } ] })"},  // no
                                                                                               // "MainBody"
        {"Plain", R"({ "name": "Plain", "children": [ { "name": "MainBody", "components": [
             { "type": "MeshRenderer", "mesh": "box", "materials": ["Glass"] } ] } ] })"},     // no "Jism"
    };
    for (const Unpaintable& c : cases) {
        // The car list becomes the one quoted path of this case, and the object's JSON gets a
        // leading comma because it is appended to the objects already in the scene.
        open(GarageLayout{}
                 .sized(0, 0)
                 .with_cars(fmt::format(R"("/{}")", c.name))
                 .with_objects(std::string(", ") + c.object));
        garage().PlayerBodyColorChnage(&tw.at("/SwatchRed"));
        garage().SelectVehicle();
        EXPECT_EQ(PlayerScroller::CarColor, (Color32{1, 2, 3, 4})) << c.name;
    }
}

TEST_F(PaintTest, PanelsAndCamerasSwitchAsEachButtonSays) {
    open();
    struct Case {
        void (PlayerScroller::*operation)();
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // The rows run in order on one loaded garage, so each starts from what the row before left on.
    // Rim shows "/Rims", for instance, and SpritCusti then has to hide it while "/Camra2" stays.
    const Case cases[] = {
        {&PlayerScroller::Custimization, {"/Custom"}, {"/MainMenu"}},
        {&PlayerScroller::Rim,
         {"/Custom", "/Rims", "/Camra2"},
         {"/Colours", "/Stickers", "/Flags", "/Camra1", "/Camra3"}},
        {&PlayerScroller::SpritCusti,
         {"/Stickers", "/Camra2"},
         {"/Rims", "/Colours", "/Flags", "/Camra1", "/Camra3"}},
        {&PlayerScroller::Flag,
         {"/Flags", "/Camra3"},
         {"/Stickers", "/Rims", "/Colours", "/Camra1", "/Camra2"}},
        {&PlayerScroller::ColorSelection,
         {"/Colours", "/Camra1"},
         {"/Rims", "/Stickers", "/Flags", "/Camra2", "/Camra3"}},
        {&PlayerScroller::Back,
         {"/MainMenu", "/Camra1"},
         {"/Custom", "/Colours", "/Rims", "/Stickers", "/Flags", "/Camra2", "/Camra3"}},
    };
    for (const Case& c : cases) {
        (garage().*c.operation)();
        for (const auto& path : c.shown) EXPECT_TRUE(active(path)) << path;
        for (const auto& path : c.hidden) EXPECT_FALSE(active(path)) << path;
    }
}

// The gameplay scene of Multiplayer Parking with six buses painted "BusJism" and a start marker.
std::string level_scene() {
    // The references fill an array of their own, so the first has no comma; the buses follow other
    // objects, so each one starts with a comma.
    std::string buses, refs;
    for (int v = 1; v <= 6; ++v) {
        refs += fmt::format(R"({}"/Bus{}")", v > 1 ? "," : "", v);
        buses += fmt::format(R"(, {{ "name": "Bus{}", "children": [ {{ "name": "MainBody", "components": [
            {{ "type": "MeshRenderer", "mesh": "box", "materials": ["Glass", "BusJism"] }} ] }} ] }})",
                             v);
    }
    return fmt::format(R"({{ "format": 1, "objects": [
        {{ "name": "Setup", "components": [ {{ "type": "managelevel3", "L1": "/L1", "ref1": "/ref1", "Bus": [{}] }} ] }},
        {{ "name": "L1", "active": false }}, {{ "name": "ref1", "position": [5, 0, 7] }}{} ] }})",
                       refs, buses);
}

TEST_F(PaintTest, ColourPaintedInTheGarageReachesTheBusOfTheNextLevel) {
    tw.store().set_int("Car1", 1);
    std::string hub = R"(, { "name": "Hub", "components": [ { "type": "sceneManager")";
    // The first vehicle's field has no number, so the names are listed instead of being built from
    // k.
    const char* kFields[] = {"Player", "Player1", "Player2", "Player3", "Player4", "Player5"};
    for (int k = 0; k < 6; ++k) hub += fmt::format(R"(, "{}": "/Cars/Car{}")", kFields[k], k);
    hub += "} ] }";
    tw.add_scene("busselection", garage_scene(GarageLayout{}.with_objects(hub)));
    tw.add_scene("selection_scene", R"({ "format": 1, "objects": [] })");
    tw.add_scene("parkingmood 1", level_scene());
    // Loads at once, unlike load_scene() further down, and the step then gives the components
    // their first frame before the garage is used.
    ASSERT_TRUE(tw.world().load_scene_now(*tw.world().scene_list().by_name("busselection")));
    tw.step();

    garage().ChangePlayerCar_Next();  // vehicle 1, the hub's second
    garage().PlayerBodyColorChnage(&tw.at("/SwatchRed"));
    // No SelectVehicle() call here: the hub's confirm has to capture the colour itself. It also
    // stores the vehicle counted from one, so vehicle 1 is saved as 2 and comes back as "/Bus2".
    tw.component<progress::sceneManager>("/Hub").carrearchose();
    EXPECT_EQ(tw.store().get_int("Color"), 2);
    EXPECT_EQ(PlayerScroller::CarColor, (Color32{255, 128, 0, 255}));
    // The hub's scene change is carried out during this frame.
    tw.step();
    ASSERT_EQ(tw.world().active_scene_name(), "selection_scene");

    // Set before the level loads, so that its setup finds level 1 chosen when it starts.
    progress::sceneManager3::leveled = 1;
    tw.world().load_scene("parkingmood 1");
    tw.step_seconds(0.2);
    EXPECT_TRUE(active("/Bus2"));
    // The bus has no position in the scene file; it gets here only by being moved to "/ref1".
    EXPECT_EQ(tw.at("/Bus2").transform().position(), (platform::Vec3{5, 0, 7}));
    const Color painted = body("/Bus2");
    EXPECT_FLOAT_EQ(painted.r, 1.0f);
    // The colour travels as bytes, so the swatch's 0.5 arrives as 128 / 255, about 0.502, and not
    // as 0.5.
    EXPECT_FLOAT_EQ(painted.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(painted.b, 0.0f);
    EXPECT_FLOAT_EQ(painted.a, 1.0f);
}

}  // namespace
}  // namespace garage::test
