// The UI as triangles: what is drawn, in which order, where, and how text is laid out.
#include "app/desktop/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_layout.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "support/test_world.hpp"

namespace {

using namespace platform;
using namespace platform::ui;
using app::desktop::FontAtlas;
using app::desktop::UiDrawList;
using app::desktop::UiVertex;

// The atlas is loaded on the first call and then shared by the tests, so the reference stays valid
// for every list built on it.
const FontAtlas& font() {
    static const std::optional<FontAtlas> atlas = FontAtlas::load_default();
    return *atlas;
}

// The box around a run of vertices.
Rect extent(std::span<const UiVertex> v) {
    // The box starts inside out, so the first vertex sets both corners. An empty run returns it
    // that way, with a negative width and height.
    Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const UiVertex& p : v) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

// A world with one 1280 x 720 canvas. Positions come out in canvas pixels with y growing upwards,
// so a widget centred at (0, 0) lies around (640, 360).
struct Ui {
    test::TestWorld t;
    Object* canvas = nullptr;

    Ui() {
        canvas = &t.world().create_object("Canvas");
        canvas->add_component<Canvas>().set_screen_size({1280, 720});
    }
    // The centre is an offset from the middle of the parent, or of the canvas when no parent is
    // given.
    Object& widget(Vec2 centre, Vec2 size, Object* parent = nullptr) {
        Object& o = t.world().create_object("W", parent ? parent : canvas);
        auto& layout = o.add_component<RectLayout>();
        layout.set_anchored_position(centre);
        layout.set_size_delta(size);
        return o;
    }
};

TEST(UiDrawList, DrawsGraphicsInHierarchyOrderWhereTheLayoutPutsThem) {
    // A failed load ends the test here, before font() dereferences the optional.
    ASSERT_TRUE(FontAtlas::load_default());
    Ui ui;
    Object& back = ui.widget({0, 0}, {400, 200});
    back.add_component<Image>().sprite = "panel";
    Object& front = ui.widget({100, 50}, {80, 40}, &back);
    front.add_component<Image>().color = {1, 0, 0, 1};
    Object& hidden = ui.widget({0, 0}, {10, 10});
    hidden.add_component<Image>();
    hidden.set_active(false);
    Object& shrunk = ui.widget({0, 0}, {300, 100});  // kept active at scale 0, as panels wait
    shrunk.add_component<Image>();
    ui.widget({0, 0}, {100, 50}, &shrunk).add_component<Text>().text = "TIME OVER";
    shrunk.transform().set_local_scale({0, 0, 0});
    UiDrawList list(font());
    list.build(ui.t.world(), 0);
    // Only back and front remain: the inactive widget is left out, and the zero scale drops the
    // shrunk panel together with the text under it.
    ASSERT_EQ(list.quad_count(), 2u);
    const auto v = list.vertices();
    // Each quad is six vertices, so the first six are back, the parent, drawn beneath its child:
    // 640 ± 200 by 360 ± 100.
    EXPECT_EQ(extent(v.subspan(0, 6)), (Rect{{440, 260}, {840, 460}}));
    // The child's centre is 100 right of and 50 above its parent's, at (740, 410), which gives 740
    // ± 40 by 410 ± 20.
    EXPECT_EQ(extent(v.subspan(6, 6)), (Rect{{700, 390}, {780, 430}}));
    EXPECT_EQ(v[6].color, app::desktop::pack_color({1, 0, 0, 1}));
}

TEST(UiDrawList, APictureIsOneQuadOfItsOwnTextureWithItsTopRowAtTheTop) {
    Ui ui;
    ui.widget({0, 0}, {400, 200}).add_component<Image>().sprite = "panel";
    // The picture has twice the widget's width and height, so the extent checked below shows that
    // the layout sets the quad's size, not the pixel count.
    auto picture =
        std::make_shared<Picture>(Picture{480, 240, std::vector<std::uint8_t>(480 * 240 * 4, 255)});
    ui.widget({0, 0}, {240, 120}).add_component<Image>().picture = picture;
    UiDrawList list(font());
    list.build(ui.t.world(), 0);
    ASSERT_EQ(list.quad_count(), 2u);
    ASSERT_EQ(list.pictures().size(), 1u);
    // The panel's quad takes vertices 0 to 5, so the picture's run starts at 6.
    EXPECT_EQ(list.pictures()[0].first_vertex, 6u);
    EXPECT_EQ(list.pictures()[0].picture, picture);
    const auto v = list.vertices().subspan(6, 6);
    EXPECT_EQ(extent(v), (Rect{{520, 300}, {760, 420}}));
    EXPECT_FLOAT_EQ(v[0].shape, static_cast<float>(app::desktop::SpriteShape::picture));
    // The quad is centred on y = 360 and y grows upwards, so the corners above it must sample v =
    // 0, the first row of the pixels.
    for (const UiVertex& corner : v) EXPECT_FLOAT_EQ(corner.v, corner.y > 360 ? 0.0f : 1.0f);
}

TEST(UiDrawList, GroupAlphaTintAndFillAmounts) {
    Ui ui;
    Object& panel = ui.widget({0, 0}, {200, 100});
    panel.add_component<CanvasGroup>().set_alpha(0.5f);
    auto& bar = ui.widget({0, 0}, {200, 100}, &panel).add_component<Image>();
    bar.fill_method = FillMethod::horizontal;
    bar.fill_amount = 0.25f;
    bar.set_tint({1, 1, 1, 0.5f});
    auto& timer = ui.widget({0, 0}, {100, 100}).add_component<Image>();
    timer.fill_method = FillMethod::radial;
    timer.fill_amount = 0.3f;
    UiDrawList list(font());
    list.build(ui.t.world(), 0);
    ASSERT_EQ(list.quad_count(), 2u);
    const auto v = list.vertices();
    const Rect filled = extent(v.subspan(0, 6));
    EXPECT_FLOAT_EQ(filled.width(), 50);  // a quarter of the bar
    // 0.25 x 255 is 63.75, rounded to 64; alpha sits in the top byte of the packed colour.
    EXPECT_EQ(v[0].color >> 24, 64u);     // alpha 0.5 (group) x 0.5 (tint)
    // A horizontal fill shortens the quad itself, while a radial one travels as a method number
    // and an amount in the vertices.
    EXPECT_FLOAT_EQ(v[6].fill_method, 3);
    EXPECT_FLOAT_EQ(v[6].fill_amount, 0.3f);
}

// The slider has no child objects to show its value, so the list draws one quad for it: 40 of 100
// over the width less 6, 394 x 0.4 = 157.6.
TEST(UiDrawList, SliderWithoutPartsGetsAFill) {
    Ui ui;
    Object& o = ui.widget({0, 0}, {400, 30});
    auto& slider = o.add_component<Slider>();
    slider.set_range(0, 100);
    slider.set_value(40);
    UiDrawList list(font());
    list.build(ui.t.world(), 0);
    ASSERT_EQ(list.quad_count(), 1u);
    EXPECT_NEAR(extent(list.vertices()).width(), (400 - 6) * 0.4f, 0.5f);
}

struct AlignCase {
    TextAlignment alignment;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
};

TEST(UiDrawList, TextSitsInItsRectAsAligned) {
    const AlignCase cases[] = {{TextAlignment::upper_left, 0, 0},
                               {TextAlignment::middle_center, 1, 1},
                               {TextAlignment::lower_right, 2, 2},
                               {TextAlignment::upper_center, 1, 0},
                               {TextAlignment::middle_left, 0, 1}};
    // The rect is far larger than the word at size 40, so a wrong alignment misses the expected
    // edge by much more than the tolerances.
    const Rect rect{{100, 100}, {500, 300}};
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        UiDrawList list(font());
        list.add_text("PLAY", 40, c.alignment, rect, {1, 1, 1, 1});
        // One quad for each letter of PLAY.
        ASSERT_EQ(list.quad_count(), 4u);
        const Rect ink = extent(list.vertices());
        EXPECT_GE(ink.min.x, rect.min.x - 4);
        EXPECT_LE(ink.max.x, rect.max.x + 4);
        const float expected_x = c.column == 0 ? rect.min.x : c.column == 1 ? rect.center().x : rect.max.x;
        const float actual_x = c.column == 0 ? ink.min.x : c.column == 1 ? ink.center().x : ink.max.x;
        EXPECT_NEAR(actual_x, expected_x, 6);
        // With y growing upwards the top row is matched against the rect's max.y and the bottom
        // row against its min.y.
        const float expected_y = c.row == 0 ? rect.max.y : c.row == 1 ? rect.center().y : rect.min.y;
        const float actual_y = c.row == 0 ? ink.max.y : c.row == 1 ? ink.center().y : ink.min.y;
        // The glyph quads are measured, not the line's full height, so the top and bottom rows get
        // more slack than the middle.
        EXPECT_NEAR(actual_y, expected_y, c.row == 1 ? 6 : 14);
    }
}

TEST(UiDrawList, LongTextWrapsAtSpacesAndNewlinesBreak) {
    UiDrawList list(font());
    // At size 24 the three words do not fit in 120 pixels, so the line has to break at a space.
    const Rect narrow{{0, 0}, {120, 400}};
    list.add_text("ONE TWO THREE", 24, TextAlignment::upper_left, narrow, {1, 1, 1, 1});
    const Rect wrapped = extent(list.vertices());
    EXPECT_LE(wrapped.max.x, narrow.max.x + 1);
    EXPECT_GT(wrapped.height(), 24 * 1.2f);  // more than one line of ink

    UiDrawList one(font());
    one.add_text("ONE\nTWO", 24, TextAlignment::upper_left, {{0, 0}, {1000, 400}}, {1, 1, 1, 1});
    // A width of 1000 leaves no reason to wrap, so the extra height can only come from the
    // newline.
    EXPECT_GT(extent(one.vertices()).height(), 24);
}

}  // namespace
