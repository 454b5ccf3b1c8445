// Flag liveries: each livery script follows only its own buttons and selection static, the
// number survives scene loads and comes back when a script starts (flags 1..9, not the plain
// livery 10), and the bus in a level dresses body and back flag from ChangeCarColor's number.
#include <gtest/gtest.h>

#include "garage/change_car_color.hpp"
#include "garage/change_color_in_game.hpp"
#include "garage_fixture.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace garage::test {
namespace {

// The livery fields name materials and sprites after the livery itself ("America" ..).
std::string livery_fields(bool materials, bool plain) {
    // Each entry begins with a comma because the text is appended after a component's other
    // fields. The plain livery is the last number, so including it only extends the loop from 9 to
    // 10.
    std::string fields;
    for (int n = 1; n <= (plain ? kPlainLivery : kFlagLiveries); ++n) {
        const auto name = materials ? livery(n).material : livery(n).sprite;
        fields += fmt::format(R"(, "{0}": "{0}")", name);
    }
    return fields;
}

std::string garage_liveries() {
    // Every renderer starts on "Factory", a name no livery uses, so a script that applied nothing
    // can be told from one that applied livery 1.
    const auto body = [](const char* name, const char* type, bool plain) {
        return fmt::format(R"({{ "name": "{}", "components": [ {{ "type": "MeshRenderer", "mesh": "box",
            "materials": ["Factory"] }}, {{ "type": "{}"{} }} ] }})",
                           name, type, livery_fields(true, plain));
    };
    const auto sticker = [](const char* name, const char* type) {
        return fmt::format(
            R"({{ "name": "{}", "components": [ {{ "type": "SpriteRenderer", "sprite": "Factory" }},
            {{ "type": "{}"{} }} ] }})",
            name, type, livery_fields(false, false));
    };
    // Only ChangeCarColor is given the plain livery's field; the other three scripts stop at the
    // flags.
    return fmt::format(R"({{ "format": 1, "objects": [ {}, {}, {}, {} ] }})",
                       body("Body", "ChangeCarColor", true), body("Body1", "ChangeCarColor1", false),
                       sticker("Sticker2", "ChangeCarColor2"), sticker("Sticker3", "ChangeCarColor3"));
}

std::string level_livery() {
    std::string flags;
    // The loop stops at the flags, as the plain livery has no back flag of its own.
    for (int n = 1; n <= kFlagLiveries; ++n) flags += fmt::format(R"(, "{0}": "{0}")", livery(n).back_flag);
    // The back flag begins on its own "FlagFactory", so body and flag can be seen to change
    // separately.
    return fmt::format(R"({{ "format": 1, "objects": [
        {{ "name": "BusBody", "components": [ {{ "type": "MeshRenderer", "mesh": "box", "materials": ["Factory"] }},
            {{ "type": "ChangeColorInGame", "BackFlag": "/BackFlag#MeshRenderer"{}{} }} ] }},
        {{ "name": "BackFlag", "components": [ {{ "type": "MeshRenderer", "mesh": "box", "materials": ["FlagFactory"] }} ] }} ] }})",
                       livery_fields(true, true), flags);
}

class LiveryTest : public GarageTest {
protected:
    void open_garage() {
        ASSERT_TRUE(tw.load(garage_liveries(), "busselection"));
        tw.step();
    }
    void open_level() {
        ASSERT_TRUE(tw.load(level_livery(), "scene 1"));
        tw.step();
    }
    std::string material(const char* path) {
        // Looks at the first material slot only, so the renderer must draw at least one.
        return tw.component<platform::render::MeshRenderer>(path).drawn_materials()[0]->name;
    }
    std::string sprite(const char* path) {
        return tw.component<platform::render::SpriteRenderer>(path).sprite;
    }
    // Goes straight to select() with a number; the named button operations are covered by the last
    // test.
    template <class Script>
    void press(const char* path, int n) {
        tw.component<Script>(path).select(n);
    }
};

TEST_F(LiveryTest, EachScriptKeepsItsOwnNumberAcrossSceneLoads) {
    open_garage();
    // A fresh game starts every livery script on livery 1.
    EXPECT_EQ(material("/Body"), "America");
    EXPECT_EQ(material("/Body1"), "America");
    EXPECT_EQ(sprite("/Sticker2"), "Player1");
    EXPECT_EQ(sprite("/Sticker3"), "Player1");
    // The scene does not fill BlueCarBody, so the script itself must have put its own object's
    // renderer in the list.
    EXPECT_EQ(tw.component<ChangeCarColor>("/Body").BlueCarBody[5].get(),
              &tw.component<platform::render::MeshRenderer>("/Body"));

    // One body script and one sticker script get different numbers, 3 and 6, so a static shared
    // between scripts would show up in the two left on 1.
    press<ChangeCarColor>("/Body", 3);       // ChinaF
    press<ChangeCarColor2>("/Sticker2", 6);  // JapanF
    EXPECT_EQ(material("/Body"), "China");
    EXPECT_EQ(sprite("/Sticker2"), "Player6");
    EXPECT_EQ(material("/Body1"), "America");
    EXPECT_EQ(sprite("/Sticker3"), "Player1");
    EXPECT_EQ(ChangeCarColor::CheckColorSelection, 3);
    EXPECT_EQ(ChangeCarColor1::CheckColorSelection, 1);

    // Loading builds new components that start on "Factory", so the liveries seen now can only
    // come from the numbers kept in the statics.
    open_garage();
    EXPECT_EQ(material("/Body"), "China");
    EXPECT_EQ(sprite("/Sticker2"), "Player6");
    EXPECT_EQ(material("/Body1"), "America");
    EXPECT_EQ(sprite("/Sticker3"), "Player1");

    // The level's script has no number of its own: it reads ChangeCarColor's 3 and dresses the
    // body in "China" and the back flag in "FrontFlagChina". The 6 chosen for the sticker plays no
    // part.
    open_level();
    EXPECT_EQ(material("/BusBody"), "China");
    EXPECT_EQ(material("/BackFlag"), "FrontFlagChina");
}

TEST_F(LiveryTest, PlainLiveryComesBackOnlyOnTheBusInALevel) {
    open_garage();
    press<ChangeCarColor>("/Body", kPlainLivery);  // BlueColorF
    EXPECT_EQ(material("/Body"), "GreenPlan");
    EXPECT_EQ(ChangeCarColor::CheckColorSelection, 10);
    // The static still holds 10, yet the garage body stays on "Factory"; the level loaded next
    // does apply the same 10.
    open_garage();
    EXPECT_EQ(material("/Body"), "Factory") << "10 is not re-applied on start";
    open_level();
    EXPECT_EQ(material("/BusBody"), "GreenPlan");
    EXPECT_EQ(material("/BackFlag"), "FlagFactory") << "the plain livery leaves the back flag";

    // Numbers a member does not offer are ignored; a number outside 1..10 leaves the bus alone.
    open_garage();
    // This script offers flags only, so 10 is refused before it reaches the static, which stays at
    // 1.
    press<ChangeCarColor1>("/Body1", kPlainLivery);
    EXPECT_EQ(ChangeCarColor1::CheckColorSelection, 1);
    // Written straight to the static, past select(), so that the level's script itself meets a
    // number it has no livery for.
    ChangeCarColor::CheckColorSelection = 11;
    open_level();
    EXPECT_EQ(material("/BusBody"), "Factory");
    EXPECT_EQ(material("/BackFlag"), "FlagFactory");
}

TEST_F(LiveryTest, EveryFlagButtonIsBoundByName) {
    open_garage();
    auto& body = tw.component<ChangeCarColor>("/Body");
    for (int n = 1; n <= kPlainLivery; ++n) {
        // The operation is looked up by its name in the type's registered list, so a missing or
        // misspelt binding fails here even if select() works.
        const auto* op = body.type().find_operation(livery(n).operation);
        ASSERT_NE(op, nullptr) << livery(n).operation;
        // The operation takes no arguments; its name alone decides the number, so the material and
        // the static must both match n.
        op->invoke(body, {});
        EXPECT_EQ(material("/Body"), livery(n).material);
        EXPECT_EQ(ChangeCarColor::CheckColorSelection, n);
    }
    // "BlueColorF" is the plain livery's operation. Scripts limited to flags must not offer it, so
    // the lookup gives null.
    EXPECT_EQ(tw.component<ChangeCarColor1>("/Body1").type().find_operation("BlueColorF"), nullptr);
    EXPECT_EQ(tw.component<ChangeCarColor3>("/Sticker3").type().find_operation("BlueColorF"), nullptr);
}

}  // namespace
}  // namespace garage::test
