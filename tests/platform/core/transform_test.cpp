// World placement through a parent chain, and its cache when parents move.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace platform::test {
namespace {

void expect_near(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, ChildFollowsParentRotationScaleAndMoves) {
    TestWorld tw;
    Object& parent = tw.world().create_object("P");
    Object& child = tw.world().create_object("C", &parent);
    parent.transform().set_local_position({5, 0, 0});
    parent.transform().set_local_euler_angles({0, 90, 0});  // +Z forward turns to +X
    parent.transform().set_local_scale({2, 2, 2});
    child.transform().set_local_position({0, 0, 1});
    expect_near(child.transform().position(), {7, 0, 0});
    expect_near(child.transform().forward(), {1, 0, 0});

    parent.transform().set_local_position({0, 0, 0});  // cached world values must refresh
    expect_near(child.transform().position(), {2, 0, 0});

    child.transform().set_position({0, 4, 0});
    expect_near(child.transform().local_position(), {0, 2, 0});
    expect_near(parent.transform().inverse_transform_point(child.transform().position()),
                child.transform().local_position());
}

// A watcher that saw a change count may skip the object until the count moves: every change of
// the object or of an ancestor moves it, reading the placement never does.
TEST(Transform, ChangeCountMovesWithEveryChangeAboveOrAtTheObject) {
    TestWorld tw;
    Object& parent = tw.world().create_object("P");
    Object& child = tw.world().create_object("C", &parent);
    Object& other = tw.world().create_object("O");
    (void)child.transform().position();
    const auto seen = child.transform().changes();
    const auto other_seen = other.transform().changes();
    (void)child.transform().position();
    EXPECT_EQ(child.transform().changes(), seen) << "reading is not a change";

    parent.transform().set_local_position({1, 0, 0});
    const auto after_parent = child.transform().changes();
    EXPECT_NE(after_parent, seen);
    (void)child.transform().position();
    child.transform().set_local_euler_angles({0, 30, 0});
    EXPECT_NE(child.transform().changes(), after_parent);
    EXPECT_EQ(other.transform().changes(), other_seen) << "an unrelated object is untouched";
}

TEST(Transform, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {350, 100, 5}};
    for (const Vec3& e : cases) {
        Vec3 back = Quat::euler_degrees(e).euler_degrees();
        Quat a = Quat::euler_degrees(e), b = Quat::euler_degrees(back);
        float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        EXPECT_NEAR(d, 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
}

}  // namespace
}  // namespace platform::test
