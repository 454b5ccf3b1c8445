// The shipped menus as a player meets them: the buttons lead where they say, and at 16:9, 4:3
// and 19.5:9 every widget lies on the screen and no two widgets shown together overlap.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "gameplay_scene.hpp"
#include "garage/body_paint.hpp"
#include "garage/player_scroller.hpp"
#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_layout.hpp"
#include "platform/ui/text.hpp"

namespace content_test {
namespace {

using platform::Object;
using platform::ui::Rect;
using platform::ui::RectLayout;

struct AspectRatio {
    const char* name;
    platform::Vec2 screen;
};

constexpr AspectRatio kAspects[] = {{"16x9", {1280, 720}}, {"4x3", {1024, 768}}, {"19_5x9", {1560, 720}}};

bool overlap(const Rect& a, const Rect& b, float slack = 0.5f) {
    return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
           b.min.y < a.max.y - slack;
}

bool inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// Widgets that share a place on purpose because at most one of them shows at a time, or the
// scene shows them one after the other: a pair where the name of one of them or of an object it
// lies in starts with `first`, and the same for the other with `second`.
struct Alternates {
    const char* first;
    const char* second;
    const char* why;
};

constexpr Alternates kAlternates[] = {
    {"SoundOn", "SoundOff", "one sound switch shows at a time"},
    {"Bus", "Bus", "the carousel shows one bus at a time"},
    {"Lock", "Bus", "a locked bus carries its padlock"},
    {"Lock", "Lock", "the two vehicle locks belong to different buses"},
    {"StageA", "StageB", "one of the carousel's two stage lights shows at a time"},
    {"Tag", "Tag", "the garage shows the tag of the bus on show"},
    {"Tag", "NextPanel", "a bus is either locked (tag) or unlocked (the panel that leads on)"},
    {"LockImage", "Tags", "the garage's padlock stands above the tag"},
    {"BG_For_", "BG_For_", "one banner backdrop shows at a time"},
    {"ButtonSteering", "WheelSteering", "one steering mode at a time"},
    {"StartEngine", "", "the engine button goes before the driving controls appear"},
    {"D", "R", "the gear mark shows the present gear"},
    {"Frame", "", "an end panel's frame is drawn under the widgets it holds"},
    {"Speedometer", "D", "the forward gear mark shows inside the speedometer's dial"},
    {"Speedometer", "R", "the reverse gear mark shows inside the speedometer's dial"},
    {"MainMenu", "Customisation", "the garage's two screens"},
    {"Colours", "Rims", "one customisation tab at a time"},
    {"Colours", "Stickers", "one customisation tab at a time"},
    {"Colours", "Flags", "one customisation tab at a time"},
    {"Rims", "Stickers", "one customisation tab at a time"},
    {"Rims", "Flags", "one customisation tab at a time"},
    {"Stickers", "Flags", "one customisation tab at a time"},
    {"Closed", "Level",
     "a level's closed cell stands where its button shows once the level before it is played"},
};

bool named_within(const Object& o, std::string_view prefix) {
    for (const Object* at = &o; at; at = at->parent()) {
        if (at->name().starts_with(prefix)) return true;
    }
    return false;
}

bool alternates(const Object& a, const Object& b) {
    for (const Alternates& alt : kAlternates) {
        if ((named_within(a, alt.first) && named_within(b, alt.second)) ||
            (named_within(b, alt.first) && named_within(a, alt.second)))
            return true;
    }
    return false;
}

bool has_graphic(const Object& o) {
    return o.get_component<platform::ui::Image>() || o.get_component<platform::ui::Text>();
}

bool fills(const Object& o, const Rect& parent) {
    return !o.get_component<RectLayout>() || RectLayout::rect_of(o) == parent;
}

bool transparent(const Object& o) {
    const auto* image = o.get_component<platform::ui::Image>();
    return !image || image->color.a == 0;
}

bool has_face(const Object& grouping, const Rect& rect) {
    for (const Object* child : grouping.children()) {
        if (has_graphic(*child) && !transparent(*child) && fills(*child, rect)) return true;
    }
    return false;
}

// One group of widgets shown together: the children of a canvas or of an opaque panel, with
// the contents of plain groupings (no graphic, or a see-through one filling its parent) pulled
// up into it. Modal panels filling their parent (dimmed backgrounds, alternate screens) start
// a group of their own; each widget's own children form another. A grouping smaller than the
// screen with such a panel as its face is a card: one widget, its face and contents a group.
struct Widget {
    const Object* object;
    Rect rect;
};

void collect(const Object& parent, const Rect& parent_rect, const Rect& screen, std::vector<Widget>& group,
             std::vector<const Object*>& next_groups) {
    for (const Object* child : parent.children()) {
        if (child->get_component<platform::ui::Canvas>()) continue;
        if (platform::ui::RectLayout::scaled_to_nothing(*child)) continue;
        const Rect r = RectLayout::rect_of(*child);
        const bool fill = fills(*child, parent_rect);
        const bool card = !has_graphic(*child) && !(r == screen) && has_face(*child, r);
        if (!card && (!has_graphic(*child) || (fill && transparent(*child)))) {
            collect(*child, r, screen, group, next_groups);
        } else if (!card && fill) {
            next_groups.push_back(child);
        } else {
            group.push_back({child, r});
            next_groups.push_back(child);
        }
    }
}

class ScreenLayout : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenLayout, WidgetsLieOnScreenAndThoseShownTogetherDoNotOverlap) {
    GameplayWorld game;
    ASSERT_TRUE(game.load(GetParam()));
    std::vector<platform::ui::Canvas*> canvases;
    game.tw.world().find_objects_of_type(canvases);
    ASSERT_FALSE(canvases.empty());
    for (const AspectRatio& aspect : kAspects) {
        SCOPED_TRACE(aspect.name);
        // The canvases of a screen are one surface: their children are compared across them.
        std::vector<Widget> group;
        std::vector<const Object*> pending;
        for (platform::ui::Canvas* canvas : canvases) {
            canvas->set_screen_size(aspect.screen);
            collect(canvas->object(), canvas->rect(), canvas->rect(), group, pending);
        }
        const Rect screen = canvases.front()->rect();
        while (true) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                const Widget& a = group[i];
                EXPECT_TRUE(inside(a.rect, screen)) << a.object->path() << " leaves the screen";
                for (std::size_t j = i + 1; j < group.size(); ++j) {
                    const Widget& b = group[j];
                    if (alternates(*a.object, *b.object)) continue;
                    EXPECT_FALSE(overlap(a.rect, b.rect))
                        << a.object->path() << " overlaps " << b.object->path();
                }
            }
            if (pending.empty()) break;
            const Object* next = pending.back();
            pending.pop_back();
            group.clear();
            collect(*next, RectLayout::rect_of(*next), screen, group, pending);
        }
    }
}

// Every scene of the build list, in build order (checked against build.json below).
const std::vector<std::string> kScenes = {
    "startup",       "Home1",          "selection_scene", "scene 1",       "parkingmood",
    "parkingmood 2", "offroadparking", "parkingmood 1",   "parkingmood 3", "mainmenu",
    "busselection",  "menuloading",    "GamePlay",        "main_menu",     "playarea 2"};

TEST(ScreenLayoutScenes, AreTheWholeBuildList) {
    GameplayWorld game;
    std::vector<std::string> listed;
    for (const auto& entry : game.tw.world().scene_list().entries()) listed.push_back(entry.name);
    EXPECT_EQ(listed, kScenes);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScreenLayout, ::testing::ValuesIn(kScenes), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
});

// --- what the menu buttons do --------------------------------------------------------------------

class MenuContentTest : public ::testing::Test {
protected:
    void open(const char* scene) {
        ASSERT_TRUE(game.load(scene));
        game.tw.step();
    }
    void press(const std::string& path) {
        const auto result = game.tw.press(path);
        ASSERT_TRUE(result) << result.reason;
        game.tw.step();
    }
    bool shown(const std::string& path) { return game.tw.at(path).active_in_hierarchy(); }
    Rect rect(const std::string& path) { return RectLayout::rect_of(game.tw.at(path)); }

    GameplayWorld game;
};

TEST_F(MenuContentTest, ClassicLevelsLeadsToTheClassicLevelPicker) {
    game.tw.store().set_int("Privacy", 1);  // consent given before
    open("Home1");
    game.tw.step_seconds(10);  // the consent gate's loading panel
    press("/Canvas/HomePanel/Classic");
    EXPECT_TRUE(shown("/Canvas/ClassicLoading"));
    game.tw.step_seconds(4.5);
    EXPECT_EQ(game.tw.world().active_scene_name(), "Home1");
    game.tw.step_seconds(1);
    EXPECT_EQ(game.tw.world().active_scene_name(), "main_menu");
}

// A mode button's padlock stays clear of the mode's name, its unlock hint fits inside the button,
// and both go once the mode opens.
TEST_F(MenuContentTest, ModeLocksSitBesideTheNamesAndGoWhenTheModeOpens) {
    struct Case {
        const char* button;
        const char* key;    // the key that opens it with the shipped tuning rows
        const char* value;  // its opening text; none: the passenger counter
    };
    const Case cases[] = {
        {"/Canvas/ParkingMoodSelection/Night", "level6", "unlocked"},
        {"/Canvas/ParkingMoodSelection/Offroad", "levels6", "unlockeded"},
        {"/Canvas/ParkingMoodSelection/Multiplayer", "levelss6", "unlockedd"},
        {"/Canvas/ParkingMoodSelection/Challenge", "levell6", "unlocked"},
        {"/Canvas/PassengerMood/Challenging", "unlock", nullptr},
    };
    open("startup");          // the tuning record the locks read stays across scene loads
    game.tw.step_seconds(5);  // through its loading bar
    open("selection_scene");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string b = c.button;
        const Rect button = rect(b);
        const auto& name = game.tw.component<platform::ui::Text>(b + "/Label");
        // The name's letters, centred: at most 0.7 em per capital.
        const float half = 0.35f * static_cast<float>(name.font_size * name.text.size());
        const Rect letters{{button.center().x - half, button.center().y - name.font_size * 0.5f},
                           {button.center().x + half, button.center().y + name.font_size * 0.5f}};
        EXPECT_FALSE(overlap(rect(b + "/Lock/Icon"), letters));
        EXPECT_TRUE(inside(rect(b + "/Lock/Icon"), button));
        EXPECT_TRUE(inside(rect(b + "/Lock/Hint"), button));
        EXPECT_FALSE(overlap(rect(b + "/Lock/Hint"), letters));
        EXPECT_FALSE(game.tw.component<platform::ui::Text>(b + "/Lock/Hint").text.empty());
    }
    for (const Case& c : cases) {
        if (c.value) {
            game.tw.store().set_string(c.key, c.value);
        } else {
            game.tw.store().set_int(c.key, 11);
        }
    }
    open("selection_scene");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_FALSE(shown(std::string(c.button) + "/Lock/Icon"));
        EXPECT_FALSE(shown(std::string(c.button) + "/Lock/Hint"));
        EXPECT_TRUE(game.tw.component<platform::ui::Button>(c.button).interactable());
    }
}

// A level button carries a tick once the level is finished (its completion opened the next
// level), in the string-key modes and in the passenger counter's; other levels carry none.
TEST_F(MenuContentTest, FinishedLevelsCarryATick) {
    game.tw.store().set_string("level2", "unlocked");  // City Parking 1 finished
    game.tw.store().set_string("level3", "unlocked");  // and 2
    game.tw.store().set_int("unlock", 3);              // passenger levels 1 and 2 finished
    open("selection_scene");
    struct Case {
        const char* tick;
        bool shown;
    };
    const Case cases[] = {
        {"/Canvas/CityParkingMood/Level1/Tick", true},
        {"/Canvas/CityParkingMood/Level2/Tick", true},
        {"/Canvas/CityParkingMood/Level3/Tick", false},
        {"/Canvas/NightParkingLevel/Level1/Tick", false},
        {"/Canvas/PassengerMood1/Level1/Button/Tick", true},
        {"/Canvas/PassengerMood1/Level2/Button/Tick", true},
        {"/Canvas/PassengerMood1/Level3/Button/Tick", false},
    };
    for (const Case& c : cases) EXPECT_EQ(game.tw.at(c.tick).active_self(), c.shown) << c.tick;
    // The finished levels stay open and pressable.
    EXPECT_TRUE(game.tw.component<platform::ui::Button>("/Canvas/CityParkingMood/Level3").interactable());
}

TEST_F(MenuContentTest, AfterPaintingTheCarouselShowsTheNewPaint) {
    game.tw.add_scene("selection_scene", R"({ "format": 1, "objects": [] })");
    open("mainmenu");
    const auto body = [&] {
        const platform::render::Material* paint = garage::find_body_paint(game.tw.at("/Stage/Bus1"));
        return paint ? platform::Color32::from_color(paint->color) : platform::Color32{};
    };
    const platform::Color32 factory = body();
    press("/Canvas/Carousel/Garage");
    game.tw.step_seconds(0.2);
    ASSERT_EQ(game.tw.world().active_scene_name(), "busselection");
    press("/Canvas/MainMenu/NextPanel/Paint");
    press("/Canvas/Customisation/ColourTab");
    press("/Canvas/Customisation/Colours/Purple");
    const platform::Color purple =
        game.tw.component<platform::ui::Image>("/Canvas/Customisation/Colours/Purple").color;
    press("/Canvas/Customisation/Done");
    press("/Canvas/MainMenu/Back");
    game.tw.step();
    ASSERT_EQ(game.tw.world().active_scene_name(), "mainmenu");
    game.tw.step();
    // The carousel's 3D bus wears the paint.
    EXPECT_NE(body(), factory);
    EXPECT_EQ(body(), platform::Color32::from_color(purple));
}

}  // namespace
}  // namespace content_test
