// Rect layout: anchors, pivot and offsets inside a parent rect, canvas scaling to the screen,
// and the cached rects following changes above them.
#include <gtest/gtest.h>

#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_layout.hpp"
#include "support/test_world.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::test {
namespace {

// Builds small object trees under a Canvas, sets anchors, pivots, offsets and scales, and compares
// the resulting rects with values worked out by hand. Two tables cover placement inside a parent
// and the canvas's scale for a given screen, while the last two tests change a live tree step by
// step. Those steps build on each other: a rect is read before each change, so the next read must
// reflect the change and not the earlier result. Coordinates start at the lower left, with y
// growing upward.
struct Placement {
    Vec2 anchor_min, anchor_max, pivot, position, size_delta;

    void apply(RectLayout& l) const {
        l.set_anchors(anchor_min, anchor_max);
        l.set_pivot(pivot);
        l.set_anchored_position(position);
        l.set_size_delta(size_delta);
    }
};

// Anchors on opposite corners with no offset and no extra size give exactly the parent's rect,
// whatever its size.
constexpr Placement kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

struct LayoutCase {
    const char* name;
    // Applied under the canvas, while the child's placement is applied under this parent, so an
    // offset here shifts the expected rect too.
    Placement parent;
    Placement child;
    Rect expected;  // the child's rect on a 1280x720 canvas at scale 1
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

struct RectLayoutCases : ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutCases, ChildRectInCanvasUnits) {
    const LayoutCase& c = GetParam();
    platform::test::TestWorld tw;
    World& w = tw.world();
    Object& root = w.create_object("Canvas");
    root.add_component<Canvas>();
    Object& parent = w.create_object("Parent", &root);
    c.parent.apply(parent.add_component<RectLayout>());
    Object& child = w.create_object("Child", &parent);
    RectLayout& layout = child.add_component<RectLayout>();
    c.child.apply(layout);

    EXPECT_EQ(layout.rect(), c.expected);
    // Equal to the canvas rect because the scale is 1 here, where a canvas unit is one pixel.
    EXPECT_EQ(layout.screen_rect(), c.expected);
    EXPECT_TRUE(layout.contains(c.expected.center()));
    // The upper right corner lies outside, so two rects that share an edge do not both claim a
    // point on it.
    EXPECT_FALSE(layout.contains(c.expected.max)) << "rects are half-open";
}

// The size is the anchor span plus size_delta, and the pivot point lands at the same fraction of
// the anchor span, moved by position. For partial_anchors_moved_pivot the anchors span (320, 180)
// to (960, 540), which is 640x360; a pivot of (0, 0) moved by (5, 5) gives (325, 185) to (965,
// 545). For stretched_with_inset the size is 1280 - 20 by 720 - 40, centred, which leaves margins
// of 10 and 20. In inside_an_offset_parent the parent covers (100, 100) to (500, 300), and the
// child loses 10 on each side.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayoutCases,
    ::testing::Values(
        LayoutCase{"centred_fixed_size",
                   kFull,
                   {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}},
                   {{540, 310}, {740, 410}}},
        LayoutCase{"lower_left_corner_with_offset",
                   kFull,
                   {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
                   {{10, 20}, {110, 70}}},
        LayoutCase{"upper_right_pivot",
                   kFull,
                   {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
                   {{1170, 660}, {1270, 710}}},
        LayoutCase{"stretched_with_inset",
                   kFull,
                   {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}},
                   {{10, 20}, {1270, 700}}},
        LayoutCase{"top_bar", kFull, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}}, {{0, 640}, {1280, 720}}},
        LayoutCase{"partial_anchors_moved_pivot",
                   kFull,
                   {{.25f, .25f}, {.75f, .75f}, {0, 0}, {5, 5}, {0, 0}},
                   {{325, 185}, {965, 545}}},
        LayoutCase{"inside_an_offset_parent",
                   {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}},
                   {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}},
                   {{110, 110}, {490, 290}}},
        LayoutCase{"right_half_of_a_centred_parent",
                   {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200}},
                   {{.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}},
                   {{640, 260}, {840, 460}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    const char* name;
    ScaleMode mode;
    Vec2 reference;
    // 0 follows the width ratio and 1 the height ratio; values between blend the two.
    float match;
    // The scale itself in constant_pixel_size mode; the rows that scale with the screen leave it
    // at 1.
    float factor;
    Vec2 screen;
    float scale;
    // The screen size divided by the scale, so it differs from the reference when the proportions
    // differ.
    Vec2 canvas_size;
    // Last and with a default, so rows that use match can leave it out.
    ScreenMatchMode match_mode = ScreenMatchMode::match_width_or_height;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

struct CanvasScaleCases : ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleCases, ScaleAndCanvasRect) {
    const ScaleCase& c = GetParam();
    platform::test::TestWorld tw;
    Object& root = tw.world().create_object("Canvas");
    Canvas& canvas = root.add_component<Canvas>();
    canvas.set_scale_mode(c.mode);
    canvas.set_reference_size(c.reference);
    canvas.set_match(c.match);
    canvas.set_screen_match_mode(c.match_mode);
    canvas.set_scale_factor(c.factor);
    canvas.set_screen_size(c.screen);
    Object& child = tw.world().create_object("Box", &root);
    // Keeps its default placement, so the checks on its centre and width rely on those defaults.
    RectLayout& box = child.add_component<RectLayout>();  // 100x100 in the middle

    EXPECT_NEAR(canvas.scale(), c.scale, 1e-5);
    EXPECT_NEAR(canvas.rect().width(), c.canvas_size.x, 1e-3);
    EXPECT_NEAR(canvas.rect().height(), c.canvas_size.y, 1e-3);
    const Rect on_screen = box.screen_rect();
    // A centred box must stay at the middle of the screen at any scale, here checked in pixels.
    EXPECT_NEAR(on_screen.center().x, c.screen.x / 2, 1e-3);
    EXPECT_NEAR(on_screen.center().y, c.screen.y / 2, 1e-3);
    // 100 canvas units become 100 * scale pixels, such as 150 at scale 1.5.
    EXPECT_NEAR(on_screen.width(), 100 * c.scale, 1e-3);
    // The reverse conversion: the screen's far corner in pixels must be the canvas's far corner in
    // units, compared exactly.
    EXPECT_EQ(canvas.to_canvas(c.screen), canvas.rect().max);
}

// The two ratios are screen width and height over the reference. In the halfway row they are 2560
// / 1280 = 2 and 360 / 720 = 0.5, and the geometric blend is sqrt(2 * 0.5) = 1, where a plain
// average would give 1.25. Expand takes the smaller ratio and shrink the larger: on 2048x1536 they
// are 1.6 and 2.1333, so expand gives a canvas of 1280x960 and shrink one of 960x720. On 2340x1080
// expand takes 1080 / 720 = 1.5 over 1.828, which makes the canvas 1560 wide.
INSTANTIATE_TEST_SUITE_P(Table, CanvasScaleCases,
                         ::testing::Values(ScaleCase{"reference_screen",
                                                     ScaleMode::scale_with_screen_size,
                                                     {1280, 720},
                                                     0,
                                                     1,
                                                     {1280, 720},
                                                     1,
                                                     {1280, 720}},
                                           ScaleCase{"double_screen",
                                                     ScaleMode::scale_with_screen_size,
                                                     {1280, 720},
                                                     0,
                                                     1,
                                                     {2560, 1440},
                                                     2,
                                                     {1280, 720}},
                                           ScaleCase{"wide_screen_match_width",
                                                     ScaleMode::scale_with_screen_size,
                                                     {1280, 720},
                                                     0,
                                                     1,
                                                     {2560, 720},
                                                     2,
                                                     {1280, 360}},
                                           ScaleCase{"wide_screen_match_height",
                                                     ScaleMode::scale_with_screen_size,
                                                     {1280, 720},
                                                     1,
                                                     1,
                                                     {2560, 720},
                                                     1,
                                                     {2560, 720}},
                                           ScaleCase{"halfway_match_blends_geometrically",
                                                     ScaleMode::scale_with_screen_size,
                                                     {1280, 720},
                                                     0.5f,
                                                     1,
                                                     {2560, 360},
                                                     1,
                                                     {2560, 360}},
                                           // 19.5:9 and 4:3: expand keeps all of the reference rect on
                                           // screen, shrink keeps the canvas inside it.
                                           ScaleCase{"wide_phone_expand",
                                                     ScaleMode::scale_with_screen_size,
                                                     {1280, 720},
                                                     0,
                                                     1,
                                                     {2340, 1080},
                                                     1.5f,
                                                     {1560, 720},
                                                     ScreenMatchMode::expand},
                                           ScaleCase{"tablet_expand",
                                                     ScaleMode::scale_with_screen_size,
                                                     {1280, 720},
                                                     0,
                                                     1,
                                                     {2048, 1536},
                                                     1.6f,
                                                     {1280, 960},
                                                     ScreenMatchMode::expand},
                                           ScaleCase{"tablet_shrink",
                                                     ScaleMode::scale_with_screen_size,
                                                     {1280, 720},
                                                     0,
                                                     1,
                                                     {2048, 1536},
                                                     2.1333333f,
                                                     {960, 720},
                                                     ScreenMatchMode::shrink},
                                           ScaleCase{"phone_portrait_match_width",
                                                     ScaleMode::scale_with_screen_size,
                                                     {720, 1280},
                                                     0,
                                                     1,
                                                     {1080, 2340},
                                                     1.5f,
                                                     {720, 1560}},
                                           ScaleCase{"constant_pixel_size",
                                                     ScaleMode::constant_pixel_size,
                                                     {1280, 720},
                                                     0,
                                                     1.5f,
                                                     {1920, 1080},
                                                     1.5f,
                                                     {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectLayoutCache, FollowsChangesAbove) {
    platform::test::TestWorld tw;
    World& w = tw.world();
    Object& root = w.create_object("Canvas");
    Canvas& canvas = root.add_component<Canvas>();
    Object& left = w.create_object("Left", &root);
    kFull.apply(left.add_component<RectLayout>());
    // Moves just the upper right anchor, so the rect becomes (0, 0) to (640, 720).
    left.get_component<RectLayout>()->set_anchor_max({0.5f, 1});  // left half
    Object& right = w.create_object("Right", &root);
    // The other half, from x = 640 to 1280, so an item moved between the halves changes its x by a
    // known amount.
    Placement{{.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}.apply(right.add_component<RectLayout>());
    Object& item = w.create_object("Item", &left);
    RectLayout& layout = item.add_component<RectLayout>();
    // Pinned to the parent's lower left corner, so the item's rect is the parent's corner plus 10
    // with a fixed size of 50x50.
    Placement{{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}}.apply(layout);
    Object& label = w.create_object("Label", &item);  // no layout: fills its parent

    EXPECT_EQ(layout.rect(), (Rect{{10, 10}, {60, 60}}));
    // Nothing is set on the item itself; its rect must change because its parent's did.
    left.get_component<RectLayout>()->set_anchored_position({100, 0});
    EXPECT_EQ(layout.rect(), (Rect{{110, 10}, {160, 60}})) << "a parent's move carries its children";
    // The item keeps its own anchors and offset, so its x becomes 640 + 10 = 650. The 100 that the
    // old parent was moved by no longer counts.
    item.set_parent(&right, false);
    EXPECT_EQ(layout.rect(), (Rect{{650, 10}, {700, 60}})) << "a new parent is noticed";
    EXPECT_EQ(RectLayout::rect_of(label), layout.rect());
    // Twice the width and twice the height double the scale and leave the canvas at 1280x720
    // units, so the canvas rect stays while the screen rect doubles: 650 * 2 = 1300.
    canvas.set_screen_size({2560, 1440});
    EXPECT_EQ(layout.rect(), (Rect{{650, 10}, {700, 60}})) << "canvas units stay put";
    EXPECT_EQ(layout.screen_rect(), (Rect{{1300, 20}, {1400, 120}}));
    // With the height deciding, a 2560x720 screen has scale 720 / 720 = 1 and a canvas 2560 units
    // wide. The right half then starts at 1280, which puts the item at 1290.
    canvas.set_match(1);
    canvas.set_screen_size({2560, 720});
    EXPECT_EQ(layout.rect(), (Rect{{1290, 10}, {1340, 60}})) << "the canvas grew to 2560x720 units";
}

TEST(RectLayoutScale, ScalesAboutThePivotWithEverythingInside) {
    platform::test::TestWorld tw;
    World& w = tw.world();
    Object& root = w.create_object("Canvas");
    root.add_component<Canvas>();
    Object& panel = w.create_object("Panel", &root);
    RectLayout& panel_layout = panel.add_component<RectLayout>();
    // 200x100 with its pivot at the lower left, placed at (100, 100).
    Placement{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}}.apply(panel_layout);
    Object& button = w.create_object("Button", &panel);
    RectLayout& button_layout = button.add_component<RectLayout>();
    // With anchor and pivot both at the upper right, the button hangs from the panel's corner
    // (300, 200) and reaches back to (250, 180).
    Placement{{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}}.apply(button_layout);  // upper right corner
    Object& label = w.create_object("Label", &button);                         // no layout: fills the button

    EXPECT_EQ(button_layout.rect(), (Rect{{250, 180}, {300, 200}}));
    // Must be read before the scale changes, to have a value to compare with. The check asks for a
    // larger number, not for a step of exactly one.
    const std::uint64_t generation = RectLayout::generation();
    // The panel's pivot (100, 100) stays fixed while distances from it are scaled. Its far corner
    // goes to 100 + 200 * 0.5 = 200 and 100 + 100 * 2 = 300. The button's lower left goes from
    // (250, 180) to 100 + 150 * 0.5 = 175 and 100 + 80 * 2 = 260.
    panel.transform().set_local_scale({0.5f, 2, 1});
    EXPECT_GT(RectLayout::generation(), generation) << "caches of rects learn of the scale";
    EXPECT_EQ(panel_layout.rect(), (Rect{{100, 100}, {200, 300}}));
    EXPECT_EQ(button_layout.rect(), (Rect{{175, 260}, {200, 300}})) << "the child scales with the panel";
    EXPECT_EQ(RectLayout::rect_of(label), button_layout.rect());
    // The label has no scale of its own set, so this is the panel's, passed down through the
    // button.
    EXPECT_EQ(RectLayout::scale_of(label), (Vec2{0.5f, 2}));

    // The products are 0.5 * 2 = 1 and 2 * 0.5 = 1, so the button is back to 50x20. It is not back
    // in its old place: its pivot, the upper right corner, stays at the scaled panel's corner
    // (200, 300), which gives (150, 280) as the lower left.
    button.transform().set_local_scale({2, 0.5f, 1});
    EXPECT_EQ(button_layout.rect(), (Rect{{150, 280}, {200, 300}})) << "scales multiply, about each pivot";

    // Zero is a valid scale and must give an empty rect; the button's own scale of 2 cannot bring
    // a width back.
    panel.transform().set_local_scale({0, 0, 0});
    EXPECT_EQ(panel_layout.rect().width(), 0);
    EXPECT_EQ(button_layout.rect().width(), 0) << "nothing inside a panel at scale 0 keeps a size";
    // Going back from zero to 1 must restore the first rect exactly, which shows that scaling
    // leaves the stored sizes and offsets untouched.
    panel.transform().set_local_scale({1, 1, 1});
    button.transform().set_local_scale({1, 1, 1});
    EXPECT_EQ(button_layout.rect(), (Rect{{250, 180}, {300, 200}}));
}

}  // namespace
}  // namespace platform::ui::test
