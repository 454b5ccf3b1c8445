// The dispatcher: the topmost hit-testable graphic gets a press, controls that are hidden,
// inactive, covered or not interactable cannot be pressed (by point or by path), and a click
// runs the bound calls with their arguments, then the listeners, in order.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/press_guard.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::test {
namespace {

// Buttons are 200x80 at an offset from the middle of a 1280x720 canvas.
constexpr const char* kScene = R"({ "format": 1, "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Back", "components": [ { "type": "Panel" } ] },
    { "name": "Menu", "components": [ { "type": "CanvasGroup" } ], "children": [
      { "name": "Play", "components": [
          { "type": "RectLayout", "anchored_position": [0, 100], "size_delta": [200, 80] },
          { "type": "Image" },
          { "type": "Button", "on_click": [
              { "target": "/Logic#Calls", "operation": "Log", "argument": "play" },
              { "target": "/Logic#Calls", "operation": "Count", "argument": 2 },
              { "target": "/Logic#Calls", "operation": "SetVolume", "argument": 0.5 },
              { "target": "/Logic#Calls", "operation": "Ping" } ] } ],
        "children": [
          { "name": "Label", "components": [
              { "type": "RectLayout", "size_delta": [120, 40] }, { "type": "Text", "text": "Play" } ] } ] },
      { "name": "Quit", "components": [
          { "type": "RectLayout", "anchored_position": [0, -100], "size_delta": [200, 80] },
          { "type": "Image" },
          { "type": "Button", "on_click": [ { "target": "/Logic#Calls", "operation": "Log", "argument": "quit" } ] } ] },
      { "name": "Beneath", "components": [
          { "type": "RectLayout", "anchored_position": [400, 0], "size_delta": [200, 80] },
          { "type": "Image" },
          { "type": "Button", "on_click": [ { "target": "/Logic#Calls", "operation": "Log", "argument": "beneath" } ] } ] },
      { "name": "Locked", "components": [
          { "type": "RectLayout", "anchored_position": [400, 0], "size_delta": [200, 80] },
          { "type": "Image" },
          { "type": "Button", "interactable": false,
            "on_click": [ { "target": "/Logic#Calls", "operation": "Log", "argument": "locked" } ] } ] },
      { "name": "Hidden", "active": false, "components": [
          { "type": "RectLayout", "anchored_position": [-400, 0], "size_delta": [200, 80] },
          { "type": "Image" },
          { "type": "Button", "on_click": [ { "target": "/Logic#Calls", "operation": "Log", "argument": "hidden" } ] } ] },
      { "name": "Faded", "components": [
          { "type": "RectLayout", "anchored_position": [-400, -200], "size_delta": [200, 80] },
          { "type": "Image", "enabled": false },
          { "type": "Button", "on_click": [ { "target": "/Logic#Calls", "operation": "Log", "argument": "faded" } ] } ] },
      { "name": "Covered", "components": [
          { "type": "RectLayout", "anchored_position": [400, -200], "size_delta": [200, 80] },
          { "type": "Image" },
          { "type": "Button", "on_click": [ { "target": "/Logic#Calls", "operation": "Log", "argument": "covered" } ] } ] },
      { "name": "Cover", "components": [
          { "type": "RectLayout", "anchored_position": [400, -200], "size_delta": [300, 120] },
          { "type": "Image", "color": [0, 0, 0, 0.5] } ] } ] } ] },
  { "name": "Popup", "components": [ { "type": "Canvas", "sort_order": 10 } ], "children": [
    { "name": "Dialog", "components": [
        { "type": "RectLayout", "anchored_position": [0, 120], "size_delta": [300, 100] },
        { "type": "Image" },
        { "type": "Button", "on_click": [ { "target": "/Logic#Calls", "operation": "Log", "argument": "dialog" } ] } ] } ] },
  { "name": "Logic", "components": [ { "type": "Calls" } ] } ] })";

// Every test starts from kScene with Popup hidden. Dialog spans 70 to 170 above the middle and
// Play 60 to 140, and Popup has sort order 10, so an active Popup would take presses meant for
// Play. A failed load in SetUp is fatal, and googletest then skips the test body.
struct DispatcherTest : UiTest {
    void SetUp() override {
        ASSERT_TRUE(tw.load(kScene));
        tw.at("/Popup").set_active(false);
        tw.step();
    }
};

// Follows one click on Play from the input queue to the log. The four bound calls cover a string,
// an integer, a float and no argument at all, and the log shows each value as the operation
// received it.
TEST_F(DispatcherTest, ClickRunsCallsWithArgumentsThenListenersInOrder) {
    auto& button = tw.component<Button>("/Canvas/Menu/Play");
    // The listener writes to the same log as the bound calls, so a single comparison checks both
    // the contents and the order of the two groups.
    button.on_click_listeners.push_back([this] { log().emplace_back("listener"); });
    // Label is a child of Play with a Text but no Button of its own, so the press has to find its
    // control on the parent.
    ui.click(point_in("/Canvas/Menu/Play/Label"));
    EXPECT_TRUE(log().empty()) << "queued input waits for the ui phase";
    tw.step();
    EXPECT_EQ(log(), (std::vector<std::string>{"play", "count 2", "volume 0.5", "ping", "listener"}))
        << "a press on the label goes to its button";

    log().clear();
    // No frame is run between this press and the check of the log, unlike the pointer click above,
    // which needed a step.
    ASSERT_TRUE(ui.press(tw.world(), "/Canvas/Menu/Quit"));
    EXPECT_EQ(log(), (std::vector<std::string>{"quit"})) << "press by path delivers at once";
}

// The first press goes down on Play and up on Quit and must log nothing, neither "play" nor
// "quit". The second wanders over Quit but is let go on Play, and gives the one set of lines
// expected at the end.
TEST_F(DispatcherTest, ClickIsAReleaseOverThePressedControl) {
    ui.pointer_down(point_in("/Canvas/Menu/Play"));
    ui.pointer_up(point_in("/Canvas/Menu/Quit"));
    tw.step();
    ui.pointer_down(point_in("/Canvas/Menu/Play"));
    ui.pointer_move(point_in("/Canvas/Menu/Quit"));
    // At 0.9 across and 0.1 up, the release is 80 to the side of Play's middle, beyond Label's
    // half width of 60. It lands on Play's own image, so it counts wherever on the control it
    // falls.
    ui.pointer_up(point_in("/Canvas/Menu/Play", 0.9f, 0.1f));
    tw.step();
    EXPECT_EQ(log(), (std::vector<std::string>{"play", "count 2", "volume 0.5", "ping"}));
}

TEST_F(DispatcherTest, HigherCanvasThenLaterSiblingIsOnTop) {
    // Play runs from 60 to 140 above the middle, so 0.9 of its height is 60 + 0.9 * 80 = 132. That
    // is above Label, which ends at 120, and inside Dialog, which spans 70 to 170, so either
    // button can take the point depending on canvas order.
    const Vec2 overlap = point_in("/Canvas/Menu/Play", 0.5f, 0.9f);
    tw.at("/Popup").set_active(true);
    // The hit test is asked straight after the popup is activated, with no frame between, so it
    // has to see the change at once.
    EXPECT_EQ(&ui.hit_test(tw.world(), overlap).graphic->object(), &tw.at("/Popup/Dialog"));
    click(overlap);
    // The same point now goes to Play, which is why "dialog" in the expected log is followed by
    // Play's four lines. Only the sort order differs between the two clicks.
    tw.component<Canvas>("/Popup").set_sort_order(-1);
    click(overlap);
    tw.component<Canvas>("/Popup").set_sort_order(10);
    tw.component<Canvas>("/Popup").set_enabled(false);
    click(point_in("/Canvas/Menu/Quit"));
    EXPECT_EQ(log(), (std::vector<std::string>{"dialog", "play", "count 2", "volume 0.5", "ping", "quit"}));

    // Re-enabled last, Beneath still draws under its later sibling Locked.
    tw.at("/Canvas/Menu/Beneath").set_active(false);
    tw.at("/Canvas/Menu/Beneath").set_active(true);
    const UiHit beneath = ui.hit_test(tw.world(), point_in("/Canvas/Menu/Locked"));
    // The hit names Locked's button although it is not interactable. A hit reports what is on top,
    // and whether that control may be pressed is a separate question.
    EXPECT_EQ(beneath.control, tw.at("/Canvas/Menu/Locked").get_component<Button>());
    // The corner is clear of all the buttons, so the hit is Back's panel: a graphic is found, but
    // no control goes with it.
    const UiHit outside = ui.hit_test(tw.world(), {5, 5});
    EXPECT_EQ(&outside.graphic->object(), &tw.at("/Canvas/Back"));
    EXPECT_EQ(outside.control, nullptr);
}

TEST_F(DispatcherTest, AGuardedPanelTakesNoPressAsItAppearsNorOneBegunBeforeIt) {
    // The dialog comes up on its own over Play, as an ad does over the button aimed at.
    tw.at("/Popup").add_component<PressGuard>();
    const Vec2 overlap = point_in("/Canvas/Menu/Play", 0.5f, 0.9f);
    struct Case {
        const char* name;
        bool down_before;     // the press began before the dialog appeared
        double then_seconds;  // from the dialog's appearing to the click (or the release)
        std::vector<std::string> clicked;
    };
    // In the last case the wait is long enough, yet nothing is clicked. Dialog does not get a
    // press that began before it appeared, and Play does not get a release that lands on Dialog.
    const Case cases[] = {
        {"a click in the frame it appears", false, 0, {}},
        {"a click a third of a second later", false, 0.3, {}},
        {"a click once it has settled", false, 0.6, {"dialog"}},
        {"a press begun before, let go after it settled", true, 0.6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one world, so lines left by an earlier case would otherwise count
        // against this one.
        log().clear();
        if (c.down_before) {
            ui.pointer_down(overlap);
            // This frame delivers the press while Popup is still hidden, so it begins on Play.
            // Without it the down would stay queued and be handled only after the dialog had come
            // up.
            tw.step();
        }
        tw.at("/Popup").set_active(true);
        tw.step_seconds(c.then_seconds);
        if (!c.down_before) ui.pointer_down(overlap);
        ui.pointer_up(overlap);
        tw.step();
        EXPECT_EQ(log(), c.clicked);
        // Hiding the popup and running a frame makes the next activation a new appearance, so the
        // guard's wait starts afresh for each case.
        tw.at("/Popup").set_active(false);
        tw.step();
    }
    tw.at("/Popup").set_active(true);
    // A press by path is held to the same wait as a pointer, and the refusal says why. After 0.6
    // seconds the same call succeeds.
    const auto refused = ui.press(tw.world(), "/Popup/Dialog");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.reason.find("only just appeared"), std::string::npos) << refused.reason;
    tw.step_seconds(0.6);
    EXPECT_TRUE(ui.press(tw.world(), "/Popup/Dialog"));
}

TEST_F(DispatcherTest, ACancelledPressEndsWithoutAClick) {
    ui.pointer_down(point_in("/Canvas/Menu/Play"));
    // The down, the cancel and the up are all given before a frame runs, so the cancel must also
    // end a press that is still waiting in the queue. The up that follows then has no press to
    // complete.
    ui.cancel_press();
    ui.pointer_up(point_in("/Canvas/Menu/Play"));
    tw.step();
    EXPECT_TRUE(log().empty());
    EXPECT_FALSE(tw.component<Button>("/Canvas/Menu/Play").pressed());
}

TEST_F(DispatcherTest, MovedControlsAreHitWhereTheyNowDraw) {
    Object& menu = tw.at("/Canvas/Menu");
    Object& beneath = tw.at("/Canvas/Menu/Beneath");
    // Beneath and Locked have the same rect, so sibling order alone decides which is on top.
    // Detaching Beneath and attaching it again moves it to the end of Menu's children.
    beneath.set_parent(nullptr);
    beneath.set_parent(&menu);  // now the last child: above Locked
    EXPECT_TRUE(ui.press(tw.world(), "/Canvas/Menu/Beneath"));
    Object& popup = tw.at("/Popup");
    popup.set_active(true);
    tw.at("/Canvas/Menu/Covered").set_parent(&popup, false);  // onto the higher canvas
    // Under Menu this button was blocked by Cover. Its path has changed with its parent, and the
    // point is worked out after the move, from where it now stands.
    click(point_in("/Popup/Covered"));
    EXPECT_EQ(log(), (std::vector<std::string>{"beneath", "covered"}));
    // Locked is also not interactable, but the reason looked for here is the cover. Beneath,
    // pressed above, is now the one in the way.
    const PressResult locked = ui.press(tw.world(), "/Canvas/Menu/Locked");
    EXPECT_NE(locked.reason.find("covered by /Canvas/Menu/Beneath"), std::string::npos) << locked.reason;
}

struct Refusal {
    const char* name;
    const char* path;
    std::function<void(platform::test::TestWorld&)> change;  // applied before pressing
    const char* reason;                                      // part of the refusal
    bool by_point;                                           // a click at its middle also does nothing
};

// googletest finds this overload by argument lookup and uses it wherever it prints the parameter.
// Without it the struct would be shown as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

struct RefusalTest : DispatcherTest, ::testing::WithParamInterface<Refusal> {};

// Applies the row's change, then tries the control by path and, where the row asks for it, by a
// click at its middle. No frame runs between the change and the press by path, so the refusal must
// follow from the state as it is now.
TEST_P(RefusalTest, NeitherPathNorPointPresses) {
    const Refusal& r = GetParam();
    // Rows that need no change pass nullptr, which makes an empty std::function, and calling one
    // throws.
    if (r.change) r.change(tw);
    const PressResult result = ui.press(tw.world(), r.path);
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason.find(r.reason), std::string::npos) << result.reason;
    // Asking whether a press would work and trying it must give the same reason, word for word.
    EXPECT_TRUE(ui.check_press(tw.world(), r.path).reason == result.reason);
    // Some rows cannot use a point. With the popup up, a click at Play's middle would press Dialog
    // and log "dialog", and a path that does not exist has no rect to take a point from.
    if (r.by_point) click(point_in(r.path));
    // The message is evaluated only when the check fails, and then the log has at least one line,
    // so front() is not called on an empty vector.
    EXPECT_TRUE(log().empty()) << log().front();
}

// Builds a change for the table that sets both switches of Menu's group. The inner lambda copies
// the two flags, because it is kept in the table and runs long after this call has returned.
auto set_group = [](bool interactable, bool blocks) {
    return [=](platform::test::TestWorld& tw) {
        auto& group = tw.component<CanvasGroup>("/Canvas/Menu");
        group.set_interactable(interactable);
        group.set_blocks_raycasts(blocks);
    };
};

// Each row names a control, what is done to the scene and a part of the expected reason. Locked
// shows that a dead button still takes the press: Beneath lies under the same point and would log
// "beneath" if the click went through. Cover shows that a plain, half transparent image with no
// control blocks as well.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusalTest,
    ::testing::Values(
        Refusal{"inactive", "/Canvas/Menu/Hidden", nullptr, "is inactive", true},
        Refusal{"graphic_disabled", "/Canvas/Menu/Faded", nullptr, "graphic hidden", true},
        Refusal{"not_interactable_swallows", "/Canvas/Menu/Locked", nullptr, "not interactable", true},
        Refusal{"covered_by_a_later_sibling", "/Canvas/Menu/Covered", nullptr,
                "covered by /Canvas/Menu/Cover", true},
        Refusal{"covered_by_a_locked_button", "/Canvas/Menu/Beneath", nullptr,
                "covered by /Canvas/Menu/Locked", false},
        Refusal{"group_not_interactable", "/Canvas/Menu/Play", set_group(false, true), "not interactable",
                true},
        Refusal{"group_lets_presses_through", "/Canvas/Menu/Play", set_group(true, false),
                "lets presses through", true},
        Refusal{"button_disabled", "/Canvas/Menu/Play",
                [](platform::test::TestWorld& tw) {
                    tw.component<Button>("/Canvas/Menu/Play").set_enabled(false);
                },
                "control disabled", true},
        Refusal{"not_a_raycast_target", "/Canvas/Menu/Play",
                [](platform::test::TestWorld& tw) {
                    tw.component<Image>("/Canvas/Menu/Play").set_raycast_target(false);
                    // The text has to be switched off too. Label lies over Play's middle and
                    // passes its presses to Play, so the button could still be reached through it.
                    tw.component<Text>("/Canvas/Menu/Play/Label").set_raycast_target(false);
                },
                "not a raycast target", true},
        Refusal{"parent_scaled_to_nothing", "/Canvas/Menu/Quit",
                [](platform::test::TestWorld& tw) {
                    // The scale is set on the parent, so Quit's own settings are untouched and it
                    // loses its area only through Menu.
                    tw.at("/Canvas/Menu").transform().set_local_scale({0, 0, 0});
                },
                "is scaled to nothing", true},
        Refusal{"parent_hidden", "/Canvas/Menu/Quit",
                [](platform::test::TestWorld& tw) { tw.at("/Canvas/Menu").set_active(false); }, "is inactive",
                true},
        Refusal{"under_a_popup", "/Canvas/Menu/Play",
                [](platform::test::TestWorld& tw) { tw.at("/Popup").set_active(true); },
                "covered by /Popup/Dialog", false},
        Refusal{"off_screen", "/Canvas/Menu/Quit",
                [](platform::test::TestWorld& tw) {
                    // The canvas reaches 640 to either side of its middle, so at 2000 the 200 wide
                    // button is wholly outside it.
                    tw.component<RectLayout>("/Canvas/Menu/Quit").set_anchored_position({2000, 0});
                },
                "off screen", false},
        Refusal{"no_control", "/Canvas/Back", nullptr, "has no control", false},
        Refusal{"missing", "/Canvas/Menu/Nope", nullptr, "does not exist", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads the image's tint through the button's states. The disabled tint and the return to
// interactable are not preceded by a frame, while the pressed tint needs one to deliver the
// pointer.
TEST_F(DispatcherTest, NotInteractableShowsTheDisabledTint) {
    auto& play = tw.component<Button>("/Canvas/Menu/Play");
    const Image& image = tw.component<Image>("/Canvas/Menu/Play");
    EXPECT_EQ(image.tint(), (Color{1, 1, 1, 1}));
    // The flag is changed on the group, not on the button, so this also checks that Play takes it
    // from its parent.
    tw.component<CanvasGroup>("/Canvas/Menu").set_interactable(false);
    EXPECT_FALSE(play.is_interactable());
    EXPECT_EQ(image.tint().a, 0.5f);
    tw.component<CanvasGroup>("/Canvas/Menu").set_interactable(true);
    ui.pointer_down(point_in("/Canvas/Menu/Play"));
    tw.step();
    EXPECT_TRUE(play.pressed());
    EXPECT_LT(image.tint().r, 1.0f);
    ui.pointer_up(point_in("/Canvas/Menu/Play"));
    tw.step();
    EXPECT_EQ(image.tint(), (Color{1, 1, 1, 1}));
}

// Several pointers at once: each one's press, drag and release are its own.
struct PointerStep {
    enum class Kind { down, move, up, cancel } kind;
    PointerId pointer;
    // A cancel step needs a valid name as well: the point is looked up for every step, though a
    // cancel does not use it.
    const char* at;  // the button it is over
};
struct MultiPointerCase {
    const char* name;
    std::vector<PointerStep> steps;
    // Holds one word for each click, in the order the clicks were delivered.
    std::vector<std::string> clicks;         // the log afterwards
    std::vector<const char*> still_pressed;  // buttons held afterwards
    std::size_t pointers_down;
};

class MultiPointerTest : public DispatcherTest, public ::testing::WithParamInterface<MultiPointerCase> {};

// Plays the steps one frame at a time, then compares the clicks, the buttons still held and the
// number of pointers down.
TEST_P(MultiPointerTest, EachPointerPressesItsOwnControl) {
    using K = PointerStep::Kind;
    for (const PointerStep& s : GetParam().steps) {
        const Vec2 at = point_in(fmt::format("/Canvas/Menu/{}", s.at));
        switch (s.kind) {
            case K::down:
                ui.pointer_down(at, s.pointer);
                break;
            case K::move:
                ui.pointer_move(at, s.pointer);
                break;
            case K::up:
                ui.pointer_up(at, s.pointer);
                break;
            case K::cancel:
                ui.cancel_press(s.pointer);
                break;
        }
        tw.step();
    }
    std::vector<std::string> clicks;
    // A click on Play logs four lines, "play", "count 2", "volume 0.5" and "ping". Keeping only
    // the first leaves one entry per click, as for the other buttons.
    for (const std::string& line : log())
        if (line == "play" || line == "quit" || line == "beneath") clicks.push_back(line);
    EXPECT_EQ(clicks, GetParam().clicks);
    for (const char* name : {"Play", "Quit", "Beneath"}) {
        // The names are compared as string_view, since comparing two const char* would compare
        // addresses and not text.
        const bool held = std::find_if(GetParam().still_pressed.begin(), GetParam().still_pressed.end(),
                                       [&](const char* n) { return std::string_view(n) == name; }) !=
                          GetParam().still_pressed.end();
        EXPECT_EQ(tw.component<Button>(fmt::format("/Canvas/Menu/{}", name)).pressed(), held) << name;
    }
    EXPECT_EQ(ui.pointers_down(), GetParam().pointers_down);
}

using K = PointerStep::Kind;
// In the drag case pointer 2 goes down on Quit and up elsewhere, so it clicks nothing, and pointer
// 1 still clicks Play. A second finger on a held Play neither clicks nor ends the first press when
// it lifts. A second down of pointer 3 drops its press on Play without a click and starts one on
// Quit, so only "quit" is logged and no pointer remains.
INSTANTIATE_TEST_SUITE_P(
    Pointers, MultiPointerTest,
    ::testing::Values(
        MultiPointerCase{"TwoFingersHoldTwoButtons",
                         {{K::down, 1, "Play"}, {K::down, 2, "Quit"}},
                         {},
                         {"Play", "Quit"},
                         2},
        MultiPointerCase{"LiftedInEitherOrderBothClick",
                         {{K::down, 1, "Play"}, {K::down, 2, "Quit"}, {K::up, 1, "Play"}, {K::up, 2, "Quit"}},
                         {"play", "quit"},
                         {},
                         0},
        MultiPointerCase{"OneFingerLiftedLeavesTheOtherHeld",
                         {{K::down, 0, "Play"}, {K::down, 7, "Quit"}, {K::up, 7, "Quit"}},
                         {"quit"},
                         {"Play"},
                         1},
        MultiPointerCase{"ADragOfOneFingerDoesNotMoveTheOther",
                         {{K::down, 1, "Play"},
                          {K::down, 2, "Quit"},
                          {K::move, 2, "Beneath"},
                          {K::up, 2, "Beneath"},
                          {K::up, 1, "Play"}},
                         {"play"},
                         {},
                         0},
        MultiPointerCase{"AHeldControlTakesNoSecondFinger",
                         {{K::down, 1, "Play"}, {K::down, 2, "Play"}, {K::up, 2, "Play"}},
                         {},
                         {"Play"},
                         1},
        MultiPointerCase{"ACancelEndsOnlyThatPointersPress",
                         {{K::down, 1, "Play"},
                          {K::down, 2, "Quit"},
                          {K::cancel, 1, "Play"},
                          {K::up, 1, "Play"},
                          {K::up, 2, "Quit"}},
                         {"quit"},
                         {},
                         0},
        MultiPointerCase{"APointerDownTwiceLostItsUp",
                         {{K::down, 3, "Play"}, {K::down, 3, "Quit"}, {K::up, 3, "Quit"}},
                         {"quit"},
                         {},
                         0},
        MultiPointerCase{"AnUpOfAPointerNeverDownDoesNothing",
                         {{K::down, 1, "Play"}, {K::up, 2, "Play"}},
                         {},
                         {"Play"},
                         1}),
    [](const auto& info) { return std::string(info.param.name); });

// Fills every slot with pointers that press no control, which shows that a slot is taken by a
// pointer being down and not by a button being held.
TEST_F(DispatcherTest, PointersBeyondTheLimitAreIgnoredUntilOneLifts) {
    const Vec2 back{50, 50};  // on the back panel, no control
    for (PointerId id = 1; id <= static_cast<PointerId>(UiDispatcher::kMaxPointers); ++id)
        ui.pointer_down(back, id);
    // The id 99 must be above kMaxPointers, or it would repeat one of the pointers already down
    // instead of being one too many.
    ui.pointer_down(point_in("/Canvas/Menu/Play"), 99);
    tw.step();
    EXPECT_EQ(ui.pointers_down(), UiDispatcher::kMaxPointers);
    EXPECT_FALSE(tw.component<Button>("/Canvas/Menu/Play").pressed()) << "no slot was free";
    ui.pointer_up(back, 1);
    // The refused down is not remembered, so pointer 99 has to go down again once pointer 1 has
    // freed a slot. The three events share a frame and must be handled in the order given.
    ui.pointer_down(point_in("/Canvas/Menu/Play"), 99);
    ui.pointer_up(point_in("/Canvas/Menu/Play"), 99);
    tw.step();
    EXPECT_EQ(log(), std::vector<std::string>({"play", "count 2", "volume 0.5", "ping"}));
}

// While pointer 4 holds Play, a press by path is refused with its own reason. Once the pointer has
// lifted and a frame has delivered that, the same path works again.
TEST_F(DispatcherTest, AControlHeldByAFingerCannotBePressedByPath) {
    ui.pointer_down(point_in("/Canvas/Menu/Play"), 4);
    tw.step();
    const PressResult refused = ui.press(tw.world(), "/Canvas/Menu/Play");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.reason.find("held down by a pointer"), std::string::npos) << refused.reason;
    ui.pointer_up(point_in("/Canvas/Menu/Play"), 4);
    tw.step();
    EXPECT_TRUE(ui.press(tw.world(), "/Canvas/Menu/Play"));
}

}  // namespace
}  // namespace platform::ui::test
