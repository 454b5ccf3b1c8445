// Scene files: fields, references and calls reach the components; every kind of error is
// reported with file, object and field, and leaves nothing in the world.
#include <gtest/gtest.h>

#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace platform::test {
namespace {

// The values leave a gap at 1, so a scene gives the number 2 for `stormy`, not its position in the
// list.
enum class Mood { calm = 0, stormy = 2 };

// Has a field of each sort the scenes below use, and operations that write down their calls, so a
// test can see which ones ran, in what order and with which argument.
class Panel : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("title", title);
        v.field("count", count);
        v.field("speed", speed);
        v.field("visible", visible);
        v.field("tint", tint);
        v.field("offset", offset);
        v.field("mood", mood);
        v.field("target", target);
        v.field("levels", levels);
        v.field("on_click", on_click);
        // The name is what "operation" in a scene refers to, and the method's parameter decides
        // the argument: none for Open, an integer for OpenLevel, a text for Say, a reference to an
        // object for Pick.
        v.operation("Open", &Panel::Open);
        v.operation("OpenLevel", &Panel::OpenLevel);
        v.operation("Say", &Panel::Say);
        v.operation("Pick", &Panel::Pick);
    }
    void Open() { log.push_back("open"); }
    void OpenLevel(int n) { log.push_back("level " + std::to_string(n)); }
    void Say(std::string text) { log.push_back("say " + text); }
    // Accepts a null object and records it as "nothing".
    void Pick(Object* o) { log.push_back(std::string("pick ") + (o ? o->name() : "nothing")); }

    std::string title;
    int count = 0;
    float speed = 0;
    bool visible = false;
    Color tint;
    Vec3 offset;
    Mood mood = Mood::calm;
    Ref<Object> target;
    std::vector<Ref<Object>> levels;
    std::vector<OperationCall> on_click;
    // Not described, so a scene cannot set it; it fills only through the operations.
    std::vector<std::string> log;
};

// Has no fields. It serves as a registered type that an object may lack, which differs from an
// unknown type.
class Other : public Component {};

// GoogleTest builds a new fixture for each test, so registrations and objects do not carry over
// from one test to the next.
struct SceneLoaderTest : ::testing::Test {
    void SetUp() override {
        tw.registry().add<Panel>("Panel");
        tw.registry().add<Other>("Other");
    }
    TestWorld tw;
};

TEST_F(SceneLoaderTest, FieldsReferencesAndCallsReachTheComponents) {
    // "/Logic" is a root that comes after the Panel pointing at it, so references cannot be
    // resolved until the later objects exist. A call target adds "#Panel" to the path to choose
    // the component, and here it even names the Panel that holds the call.
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
      { "name": "Canvas", "children": [
        { "name": "L1" }, { "name": "L2", "active": false },
        { "name": "Menu", "tag": "UI", "layer": 5, "position": [1, 2, 3], "euler": [0, 90, 0],
          "components": [ { "type": "Panel", "title": "Play", "count": 3, "speed": 2.5, "visible": true,
            "tint": "#FF000080", "offset": {"x": 1, "z": 2}, "mood": 2, "target": "/Logic",
            "levels": ["/Canvas/L1", "/Canvas/L2", null],
            "on_click": [
              { "target": "/Canvas/Menu#Panel", "operation": "Open" },
              { "target": "/Canvas/Menu#Panel", "operation": "OpenLevel", "argument": 7 },
              { "target": "/Canvas/Menu#Panel", "operation": "Say", "argument": "hi" },
              { "target": "/Canvas/Menu#Panel", "operation": "Pick", "argument": "/Canvas/L2" } ] } ] } ] },
      { "name": "Logic", "components": [ { "type": "Other", "enabled": false } ] } ] })",
                        "menu"));
    Panel& p = tw.component<Panel>("/Canvas/Menu");
    EXPECT_EQ(p.title, "Play");
    EXPECT_EQ(p.count, 3);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_TRUE(p.visible);
    EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p.tint.a, 128 / 255.0f, 1e-6);
    // The scene leaves out y, which stays 0.
    EXPECT_EQ(p.offset, (Vec3{1, 0, 2}));
    EXPECT_EQ(p.mood, Mood::stormy);
    EXPECT_EQ(p.target.get(), &tw.at("/Logic"));
    // Fatal, because the lines below index the list; its null counts as an element.
    ASSERT_EQ(p.levels.size(), 3u);
    // L2 is inactive and can still be referred to.
    EXPECT_EQ(p.levels[1].get(), &tw.at("/Canvas/L2"));
    EXPECT_FALSE(p.levels[2]);
    EXPECT_EQ(p.object().tag(), "UI");
    EXPECT_EQ(p.object().layer(), 5);
    // A turn of 90 degrees about y leaves forward along x; the tolerance allows for rounding in
    // the rotation.
    EXPECT_NEAR(p.transform().forward().x, 1.0f, 1e-5);
    EXPECT_FALSE(tw.component<Other>("/Logic").enabled());
    // The exact list of four entries also shows that loading ran none of the calls by itself and
    // that they keep their order in the file.
    for (const auto& call : p.on_click) call.invoke();
    EXPECT_EQ(p.log, (std::vector<std::string>{"open", "level 7", "say hi", "pick L2"}));
}

struct BadScene {
    const char* what;
    const char* text;
    const char* message;  // part of the logged error
};

// SceneLoaderTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SceneLoaderErrors : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneLoaderErrors, AreReportedAndLeaveNothingBehind) {
    const BadScene& bad = GetParam();
    // Compared with the count before the load instead of zero, so the check does not depend on
    // what the world holds at the start.
    const std::size_t before = tw.world().object_count();
    LogCapture log(log::Level::error);
    EXPECT_FALSE(tw.load(bad.text, "bad_scene")) << bad.what;
    EXPECT_EQ(tw.world().object_count(), before) << bad.what;
    EXPECT_GE(log.count_containing("bad_scene"), 1u) << "names the file: " << log.joined();
    // Searches for a part of the message, so a row can give just the piece that identifies its
    // error.
    EXPECT_GE(log.count_containing(bad.message), 1u) << bad.what << ":\n" << log.joined();
}

constexpr const char* kObj =
    R"({ "format": 1, "objects": [ { "name": "Root", "children": [ { "name": "Menu", "components": [ )";

// The messages grow more exact with the depth of the error: object path, component, field, then
// element or operation, as in on_click[0].OpenLevel. Values are not converted to fit: the text "1"
// is no format number and 1 is no boolean. In the levels row "/A" is a good reference, so only
// index 1 is reported.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderErrors,
    ::testing::Values(
        BadScene{"not JSON", "{ nope", "not valid JSON"},
        BadScene{"wrong format", R"({ "format": 9, "objects": [] })", "format 9"},
        BadScene{"format beyond any integer", R"({ "format": 1e30, "objects": [] })", "format 1e+30"},
        BadScene{"format as text", R"({ "format": "1", "objects": [] })", "format \"1\""},
        BadScene{"no objects", R"({ "format": 1 })", "\"objects\""},
        BadScene{"object without name", R"({ "format": 1, "objects": [ { "tag": "x" } ] })", "\"name\""},
        BadScene{"unknown object key", R"({ "format": 1, "objects": [ { "name": "A", "colour": 1 } ] })",
                 "object /A: unknown object key \"colour\""},
        BadScene{"unknown component type",
                 R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                 "object /A: unknown component type \"Nope\""},
        BadScene{
            "unknown field",
            R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel", "titel": "x" } ] } ] })",
            "object /A, component Panel: unknown field \"titel\""},
        BadScene{
            "wrong type",
            R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel", "count": "three" } ] } ] })",
            "component Panel, field count: expected an integer, found a text"},
        BadScene{
            "integer out of range",
            R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel", "count": 99999999999 } ] } ] })",
            "field count: integer 99999999999 out of range"},
        BadScene{
            "bad element in array",
            R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel", "levels": ["/A", 4] } ] } ] })",
            "field levels[1]: expected a reference"},
        BadScene{
            "missing reference target",
            R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel", "target": "/B" } ] } ] })",
            "field target: no object at \"/B\""},
        BadScene{
            "relative reference",
            R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel", "target": "B" } ] } ] })",
            "bad reference \"B\""},
        BadScene{"unknown operation",
                 R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel",
                    "on_click": [ { "target": "/A#Panel", "operation": "Close" } ] } ] } ] })",
                 "field on_click[0]: component \"Panel\" has no operation \"Close\""},
        BadScene{"call target without component",
                 R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel",
                    "on_click": [ { "target": "/A#Other", "operation": "Open" } ] } ] } ] })",
                 "has no component \"Other\""},
        BadScene{"wrong argument",
                 R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel",
                    "on_click": [ { "target": "/A#Panel", "operation": "OpenLevel", "argument": "x" } ] } ] } ] })",
                 "field on_click[0].OpenLevel: expected an integer"},
        BadScene{"argument to an operation without one",
                 R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Panel",
                    "on_click": [ { "target": "/A#Panel", "operation": "Open", "argument": 1 } ] } ] } ] })",
                 "takes no argument"},
        BadScene{"error deep in a child",
                 R"({ "format": 1, "objects": [ { "name": "Root", "children": [ { "name": "Menu",
                    "components": [ { "type": "Panel", "visible": 1 } ] } ] } ] })",
                 "object /Root/Menu, component Panel, field visible: expected true or false"}),
    [](const auto& info) {
        // Turns "not JSON" into "not_JSON", since test names may hold only letters, digits and
        // underscores. The descriptions must stay distinct after that change.
        std::string name = info.param.what;
        for (char& c : name) {
            // The cast keeps a negative char out of isalnum, where it would be undefined
            // behaviour.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST_F(SceneLoaderTest, ErrorsAreAllReportedNotOnlyTheFirst) {
    LogCapture log(log::Level::error);
    EXPECT_FALSE(tw.load(R"({ "format": 1, "objects": [
        { "name": "A", "components": [ { "type": "Nope" }, { "type": "Panel", "count": true, "target": "/Z" } ] } ] })",
                         "many"));
    // The three are the type "Nope", a boolean for `count` and the missing "/Z". The loader
    // therefore has to go on past a bad component and a bad field, and still check the references.
    EXPECT_EQ(log.count(log::Level::error), 4u) << log.joined();  // three problems, then the failed load
}

// Counts in a static, so the number can be read after the objects of the failed scene are gone.
struct Counter : Component {
    static inline int created = 0;
    void on_create() override { ++created; }
};

TEST_F(SceneLoaderTest, ObjectsOfAFailedSceneNeverRunHooks) {
    tw.registry().add<Counter>("Counter");
    // The static outlives a test, so a repeated run in the same process would otherwise start from
    // an old count.
    Counter::created = 0;
    LogCapture quiet(log::Level::error);
    // Object A is valid and comes before the faulty B. Running hooks while building would already
    // have counted A by the time the missing reference is found.
    EXPECT_FALSE(tw.load(R"({ "format": 1, "objects": [
        { "name": "A", "components": [ { "type": "Counter" } ] },
        { "name": "B", "components": [ { "type": "Panel", "target": "/missing" } ] } ] })"));
    EXPECT_EQ(Counter::created, 0);
}

}  // namespace
}  // namespace platform::test
