// World placement through a parent chain, its cache when parents move, and the watches that tell
// systems of changes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/transform_watch.hpp"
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

// A watch files itself once for any change that may move its object (its own transform, an
// ancestor's, a new parent) or that changes its layer, and again after it was cleared; reading
// the placement or changing an unrelated object never files it.
TEST(TransformWatch, FilesOnceForEachChangeAtOrAboveTheObjectUntilCleared) {
    TestWorld tw;
    Object& parent = tw.world().create_object("P");
    Object& child = tw.world().create_object("C", &parent);
    Object& other = tw.world().create_object("O");
    TransformWatch::List moved;
    TransformWatch watch(moved);
    watch.attach(child);

    struct Case {
        const char* name;
        std::function<void()> change;
        bool files;
    };
    const Case cases[] = {
        {"reading", [&] { (void)child.transform().position(); }, false},
        {"own move",
         [&] {
             child.transform().set_local_position({1, 0, 0});
         },
         true},
        {"parent turns",
         [&] {
             parent.transform().set_local_euler_angles({0, 45, 0});
         },
         true},
        {"unrelated move",
         [&] {
             other.transform().set_local_position({0, 2, 0});
         },
         false},
        {"layer", [&] { child.set_layer(3); }, true},
        {"same layer", [&] { child.set_layer(3); }, false},
        {"new parent", [&] { child.set_parent(&other); }, true},
        {"new parent moves",
         [&] {
             other.transform().set_local_scale({2, 2, 2});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        c.change();
        ASSERT_EQ(moved.size(), c.files ? 1u : 0u);
        EXPECT_EQ(watch.filed(), c.files);
        for (TransformWatch* w : moved) w->clear();
        moved.clear();
    }
}

TEST(TransformWatch, SeveralWatchesOnAnObjectEachLeaveTheListWhenDetached) {
    TestWorld tw;
    Object& o = tw.world().create_object("O");
    TransformWatch::List moved;
    {
        TransformWatch a(moved);
        TransformWatch b(moved);
        a.attach(o);
        b.attach(o);
        o.transform().set_local_position({1, 0, 0});
        EXPECT_EQ(moved.size(), 2u);
        b.detach();
        EXPECT_EQ(moved, TransformWatch::List{&a});
        // Cleared without anyone reading the root's placement, it still files at the next move.
        a.clear();
        moved.clear();
        o.transform().set_local_position({2, 0, 0});
        EXPECT_EQ(moved, TransformWatch::List{&a});
    }
    EXPECT_TRUE(moved.empty()) << "a destroyed watch leaves the list";
    o.transform().set_local_position({3, 0, 0});
    EXPECT_TRUE(moved.empty());
}

// A root without children keeps its world placement up to date as it moves; gaining a child, a
// parent or a child of its own later still gives every object its right placement.
TEST(Transform, LoneRootMovesStayRightWhenItJoinsATree) {
    struct Case {
        const char* name;
        std::function<void(Object& root, Object& other)> after_moves;
        Vec3 root_position;   // where the root is in the world at the end
        Vec3 other_position;  // and the other object
    };
    const Case cases[] = {
        {"stays alone", [](Object&, Object&) {}, {1, 2, 3}, {0, 0, 5}},
        {"gains a child",
         [](Object& root, Object& other) {
             other.set_parent(&root, false);  // keeps its local (0, 0, 5): 5 m along the root's +X
         },
         {1, 2, 3},
         {6, 2, 3}},
        {"becomes a child",
         [](Object& root, Object& other) {
             root.set_parent(&other);  // keeps its world placement
             other.transform().set_position({0, 0, 0});
         },
         {1, 2, -2},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Object& root = tw.world().create_object("R");
        Object& other = tw.world().create_object("O");
        other.transform().set_local_position({0, 0, 5});
        TransformWatch::List moved;
        TransformWatch watch(moved);
        watch.attach(root);
        const auto seen = root.transform().changes();
        root.transform().set_position({4, 4, 4});
        root.transform().set_local_rotation(Quat::euler_degrees({0, 90, 0}));
        root.transform().set_local_position({1, 2, 3});
        expect_near(root.transform().position(), {1, 2, 3});
        expect_near(root.transform().forward(), {1, 0, 0});
        EXPECT_NE(root.transform().changes(), seen);
        EXPECT_EQ(moved.size(), 1u);
        c.after_moves(root, other);
        expect_near(root.transform().position(), c.root_position);
        expect_near(other.transform().position(), c.other_position);
    }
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
