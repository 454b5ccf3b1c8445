// Directions of growth: a point as a fraction along a rect, and the part of a rect between two
// fractions (a slider's fill, a scroll bar's handle), for each of the four directions.
#include "platform/ui/direction.hpp"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

TEST(Direction, FractionsAndSubRectsFollowTheDirectionOfGrowth) {
    const Rect rect{{100, 200}, {300, 300}};  // 200 wide, 100 tall
    struct Case {
        Direction d;
        Vec2 point;      // a quarter of the way along from where the value starts
        Rect from_half;  // the part from 0.25 to 0.5
    };
    const Case cases[] = {
        {Direction::left_to_right, {150, 250}, {{150, 200}, {200, 300}}},
        {Direction::right_to_left, {250, 250}, {{200, 200}, {250, 300}}},
        {Direction::bottom_to_top, {200, 225}, {{100, 225}, {300, 250}}},
        {Direction::top_to_bottom, {200, 275}, {{100, 250}, {300, 275}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.d));
        EXPECT_FLOAT_EQ(fraction_along(c.d, rect, c.point), 0.25f);
        const Rect part = sub_rect_along(c.d, rect, 0.25f, 0.5f);
        EXPECT_FLOAT_EQ(part.min.x, c.from_half.min.x);
        EXPECT_FLOAT_EQ(part.min.y, c.from_half.min.y);
        EXPECT_FLOAT_EQ(part.max.x, c.from_half.max.x);
        EXPECT_FLOAT_EQ(part.max.y, c.from_half.max.y);
    }
    EXPECT_FLOAT_EQ(fraction_along(Direction::left_to_right, rect, {0, 250}), 0)
        << "clamped before the start";
    EXPECT_FLOAT_EQ(fraction_along(Direction::left_to_right, Rect{{5, 5}, {5, 9}}, {5, 6}), 0) << "no width";
}

}  // namespace
}  // namespace platform::ui
