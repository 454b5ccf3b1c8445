// Value controls: sliders, scroll bars, toggles and input fields change under the pointer and
// the keyboard, keep their parts in place, and run their change events with the new value, both
// to calls bound without an argument and to listeners.
#include <gtest/gtest.h>

#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::test {
namespace {

// The slider runs from 0 to 10 and starts at 5, and its Fill and Handle are found by path. Slider
// and scroll bar are both bound to SetVolume, so either one logs "volume" lines. The toggle names
// no starting state, and its test relies on it starting switched on. In on_end_edit the first call
// has no argument and gets the field's text, while the second has a fixed argument and logs "done"
// whatever was typed.
constexpr const char* kWidgetScene = R"({ "format": 1, "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Volume", "components": [
        { "type": "RectLayout", "anchored_position": [0, -200], "size_delta": [400, 40] },
        { "type": "Image" },
        { "type": "Slider", "min_value": 0, "max_value": 10, "value": 5, "fill_rect": "/Canvas/Volume/Fill",
          "handle_rect": "/Canvas/Volume/Handle",
          "on_value_changed": [ { "target": "/Logic#Calls", "operation": "SetVolume" } ] } ],
      "children": [
        { "name": "Fill", "components": [
            { "type": "RectLayout", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0] },
            { "type": "Image", "raycast_target": false } ] },
        { "name": "Handle", "components": [
            { "type": "RectLayout", "anchor_min": [0, 0], "anchor_max": [0, 1], "size_delta": [20, 0] },
            { "type": "Image" } ] } ] },
    { "name": "Scroll", "components": [
        { "type": "RectLayout", "anchored_position": [500, 0], "size_delta": [40, 400] },
        { "type": "Image" },
        { "type": "Scrollbar", "direction": 2, "size": 0.5, "handle_rect": "/Canvas/Scroll/Handle",
          "on_value_changed": [ { "target": "/Logic#Calls", "operation": "SetVolume" } ] } ],
      "children": [
        { "name": "Handle", "components": [
            { "type": "RectLayout", "anchor_min": [0, 0], "anchor_max": [1, 0], "size_delta": [0, 0] },
            { "type": "Image", "raycast_target": false } ] } ] },
    { "name": "Sound", "components": [
        { "type": "RectLayout", "anchored_position": [-500, 0], "size_delta": [40, 40] },
        { "type": "Image" },
        { "type": "Toggle", "graphic": "/Canvas/Sound/Check",
          "on_value_changed": [ { "target": "/Logic#Calls", "operation": "SetSound" } ] } ],
      "children": [ { "name": "Check", "components": [ { "type": "Image", "raycast_target": false } ] } ] },
    { "name": "Name", "components": [
        { "type": "RectLayout", "anchored_position": [0, 200], "size_delta": [300, 50] },
        { "type": "Image" },
        { "type": "InputField", "placeholder": "Driver", "character_limit": 5,
          "text_component": "/Canvas/Name/Label",
          "on_value_changed": [ { "target": "/Logic#Calls", "operation": "Log" } ],
          "on_end_edit": [ { "target": "/Logic#Calls", "operation": "SetName" },
                           { "target": "/Logic#Calls", "operation": "Log", "argument": "done" } ] } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text", "raycast_target": false } ] } ] } ] },
  { "name": "Logic", "components": [ { "type": "Calls" } ] } ] })";

struct WidgetsTest : UiTest {
    void SetUp() override {
        // A failed load is fatal here, so the test body, which looks components up by path, does
        // not run without its scene.
        ASSERT_TRUE(tw.load(kWidgetScene));
        tw.step();
    }
};

// One press and the value it must give. That same value is expected from the slider, the listener,
// the bound call and the anchors of the parts.
struct SliderCase {
    float fraction;  // where along the slider the press lands
    bool whole_numbers;
    float value;
};

struct SliderPress : WidgetsTest, ::testing::WithParamInterface<SliderCase> {};

// No row of the table expects 5, the starting value, because a press that leaves the value
// unchanged raises no event and the lists below would stay empty. Switching to whole numbers first
// is silent too, since 5 is already whole.
TEST_P(SliderPress, SetsTheValueUnderThePointer) {
    const SliderCase& c = GetParam();
    auto& slider = tw.component<Slider>("/Canvas/Volume");
    slider.set_whole_numbers(c.whole_numbers);
    std::vector<float> heard;
    slider.on_value_changed_listeners.push_back([&](float v) { heard.push_back(v); });
    click(point_in("/Canvas/Volume", c.fraction));
    EXPECT_FLOAT_EQ(slider.value(), c.value);
    EXPECT_EQ(heard, (std::vector<float>{c.value}));
    EXPECT_EQ(log(), (std::vector<std::string>{fmt::format("volume {}", c.value)}));
    // The range starts at 0 and spans 10, so value / 10 is the position along the slider: 2.5 puts
    // the fill's right edge and the handle at anchor 0.25. A different range in the scene would
    // need a different divisor here.
    EXPECT_FLOAT_EQ(tw.component<RectLayout>("/Canvas/Volume/Fill").anchor_max().x, c.value / 10);
    const auto& handle = tw.component<RectLayout>("/Canvas/Volume/Handle");
    EXPECT_FLOAT_EQ(handle.anchor_min().x, c.value / 10);
    EXPECT_FLOAT_EQ(handle.anchor_max().y, 1) << "across the axis the handle keeps its anchors";
}

INSTANTIATE_TEST_SUITE_P(Table, SliderPress,
                         ::testing::Values(SliderCase{0.25f, false, 2.5f}, SliderCase{0.26f, true, 3},
                                           SliderCase{0.0f, false, 0}, SliderCase{0.999f, true, 10}));

TEST_F(WidgetsTest, SliderFollowsADragAndStaysQuietWithoutChange) {
    auto& slider = tw.component<Slider>("/Canvas/Volume");
    EXPECT_FLOAT_EQ(tw.component<RectLayout>("/Canvas/Volume/Fill").anchor_max().x, 0.5f)
        << "parts are placed when the scene loads";
    ui.pointer_down(point_in("/Canvas/Volume", 0.1f));
    ui.pointer_move(point_in("/Canvas/Volume", 0.1f, 3.0f));  // off the slider: only the axis counts
    ui.pointer_move(point_in("/Canvas/Volume", 2.0f));        // beyond the end: clamped
    ui.pointer_up(point_in("/Canvas/Volume", 2.0f));
    tw.step();
    // Four pointer calls give two entries. The press gives 0.1 * 10 = 1, the first move yields 1
    // again and is silent, the second would be 20 and is clamped to 10, and the release at the
    // same spot adds nothing.
    EXPECT_EQ(log(), (std::vector<std::string>{"volume 1", "volume 10"}));
    // The silent setter moves the value from 10 to 4 without an event. The ordinary setter then
    // finds 4 already there, so the log keeps its two entries.
    slider.set_value_without_notify(4);
    slider.set_value(4);
    EXPECT_EQ(log().size(), 2u);
}

TEST_F(WidgetsTest, ScrollbarCentresItsHandleOnThePointer) {
    auto& bar = tw.component<Scrollbar>("/Canvas/Scroll");
    const auto& handle = tw.component<RectLayout>("/Canvas/Scroll/Handle");
    struct Step {
        float fraction;
        float value;
    };
    // The handle covers half the track, so its middle travels from 0.25 to 0.75 of it.
    for (const Step s : {Step{0.375f, 0.25f}, Step{0.5f, 0.5f}, Step{0.875f, 1.0f}, Step{0.125f, 0.0f}}) {
        // The value is (fraction - 0.25) / 0.5, clamped to 0..1. So 0.375 gives 0.25, 0.875 gives
        // 1.25 and is cut to 1, and 0.125 gives -0.25 and is raised to 0. Each step differs from
        // the one before, so each click adds one log entry.
        click(point_in("/Canvas/Scroll", 0.5f, s.fraction));
        EXPECT_FLOAT_EQ(bar.value(), s.value) << s.fraction;
        // The handle's lower edge moves over the half of the track it does not cover. Value 0.25
        // spans 0.125 to 0.625, whose middle is 0.375, exactly where the pointer pressed.
        EXPECT_FLOAT_EQ(handle.anchor_min().y, s.value * 0.5f);
        EXPECT_FLOAT_EQ(handle.anchor_max().y, s.value * 0.5f + 0.5f);
    }
    EXPECT_EQ(log(), (std::vector<std::string>{"volume 0.25", "volume 0.5", "volume 1", "volume 0"}));
}

TEST_F(WidgetsTest, ToggleFlipsAndShowsItsCheckMark) {
    auto& toggle = tw.component<Toggle>("/Canvas/Sound");
    ASSERT_TRUE(ui.press(tw.world(), "/Canvas/Sound"));
    EXPECT_FALSE(toggle.is_on());
    // The check mark is hidden by disabling its Image component, so the test asks for enabled()
    // and not for the object's active state.
    EXPECT_FALSE(tw.component<Image>("/Canvas/Sound/Check").enabled());
    ASSERT_TRUE(ui.press(tw.world(), "/Canvas/Sound"));
    EXPECT_TRUE(tw.component<Image>("/Canvas/Sound/Check").enabled());
    EXPECT_EQ(log(), (std::vector<std::string>{"sound false", "sound true"}));
}

TEST_F(WidgetsTest, InputFieldTakesTypingUpToItsLimitAndReportsTheEndOfAnEdit) {
    auto& field = tw.component<InputField>("/Canvas/Name");
    const auto& label = tw.component<Text>("/Canvas/Name/Label");
    std::vector<std::string> ended;
    // The listener is added in code beside the two calls bound in the scene. It collects the final
    // text of each edit, so both edits of this test can be compared at the end.
    field.on_end_edit_listeners.push_back([&](const std::string& t) { ended.push_back(t); });
    EXPECT_EQ(label.text, "Driver") << "the placeholder shows while the text is empty";

    ui.text_input("ignored");  // nothing is focused yet
    tw.step();
    ASSERT_TRUE(ui.press(tw.world(), "/Canvas/Name"));
    EXPECT_EQ(ui.focused(), &field);
    ui.text_input("Bü");
    // The field already holds two characters, so of these seven only "sDr" fits under the limit of
    // 5. The whole insertion raises a single change event, with "BüsDr".
    ui.text_input("sDriver");
    for (int i = 0; i < 3; ++i) ui.key(UiKey::backspace);
    tw.step();
    EXPECT_EQ(field.text(), "Bü");
    EXPECT_EQ(label.text, "Bü");
    ui.key(UiKey::enter);
    tw.step();
    EXPECT_EQ(ui.focused(), nullptr);
    // Each text change logs the new text once, and the dropped "ignored" appears nowhere. Enter
    // then runs the end-of-edit calls in scene order, first "name Bü", then the fixed "done".
    EXPECT_EQ(log(), (std::vector<std::string>{"Bü", "BüsDr", "BüsD", "Büs", "Bü", "name Bü", "done"}))
        << "limited to 5 characters, not bytes; backspace removes a whole character";

    ASSERT_TRUE(ui.press(tw.world(), "/Canvas/Name"));
    ui.text_input("x");
    ui.click(point_in("/Canvas/Volume"));  // pressing elsewhere ends the edit
    tw.step();
    // The second edit carries on from the text kept by the first, so "x" is appended to "Bü".
    // Losing focus to the slider reports the end of an edit just as Enter does.
    EXPECT_EQ(ended, (std::vector<std::string>{"Bü", "Büx"}));
    field.set_text("");
    EXPECT_EQ(label.text, "Driver");
}

}  // namespace
}  // namespace platform::ui::test
