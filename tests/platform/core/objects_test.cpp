// Finding objects through the indexes, copying templates, and parenting.
#include <gtest/gtest.h>

#include "support/recorder.hpp"
#include "support/test_world.hpp"

namespace platform::test {
namespace {

// Exercises the world's objects: look-up by name, tag, type and path, copying of templates,
// parenting and destruction. Holder is the component that shows what a copy carries over, with
// references into the copied tree, out of it and to a component beside it. Recorder writes hook
// lines to a journal where the order of creation or destruction matters. Tests that use the
// journal set Recorder's static pointer themselves and clear it before they end.
class Holder : public Component {
public:
    // Only what is named here takes part in a copy; a member left out starts from its default in
    // the new component.
    template <class V>
    void describe(V& v) {
        v.field("inside", inside);
        v.field("outside", outside);
        v.field("sibling", sibling);
        v.field("count", count);
        v.field("names", names);
    }
    // Points to an object in the same tree as the holder, so a copy must point to its own
    // counterpart.
    Ref<Object> inside;
    // Points to an object outside the tree, so original and copy share the target.
    Ref<Object> outside;
    Ref<Recorder> sibling;
    int count = 0;
    std::vector<std::string> names;
    int runtime_state = 0;  // not a field: copies start from the default
};

TEST(Objects, FindByNameTagAndTypeFollowChanges) {
    TestWorld tw;
    World& w = tw.world();
    Object& a = w.create_object("Bus");
    a.set_tag("Player");
    Object& b = w.create_object("Stop");
    b.add_component<Recorder>();
    EXPECT_EQ(w.find("Bus"), &a);
    EXPECT_EQ(w.find_with_tag("Player"), &a);
    EXPECT_EQ(w.find_object_of_type<Recorder>(), b.get_component<Recorder>());

    // A change of name or tag must move the object in the index: the old key finds nothing from
    // then on, and the new one finds the object at once.
    a.set_name("Coach");
    a.set_tag("bus");
    EXPECT_EQ(w.find("Bus"), nullptr);
    EXPECT_EQ(w.find("Coach"), &a);
    EXPECT_EQ(w.find_with_tag("Player"), nullptr);
    EXPECT_EQ(w.find_with_tag("bus"), &a);

    // Deactivating hides the object from find and from the search by type, while find_any still
    // returns it.
    b.set_active(false);
    EXPECT_EQ(w.find("Stop"), nullptr) << "find sees active objects only";
    EXPECT_EQ(w.find_any("Stop"), &b);
    EXPECT_EQ(w.find_object_of_type<Recorder>(), nullptr);
}

// find_path needs a leading slash and ignores activity. find also takes a path, here without the
// slash, but returns only objects whose parents are all active too.
TEST(Objects, FindByPathReachesInactiveDescendants) {
    TestWorld tw;
    World& w = tw.world();
    Object& canvas = w.create_object("Canvas");
    Object& panel = w.create_object("Panel", &canvas);
    Object& button = w.create_object("Play", &panel);
    panel.set_active(false);
    EXPECT_EQ(w.find_path("/Canvas/Panel/Play"), &button);
    EXPECT_EQ(w.find_path("/Canvas/Nope"), nullptr);
    EXPECT_EQ(w.find_path("Canvas"), nullptr) << "paths are absolute";
    EXPECT_EQ(w.find("Canvas/Panel/Play"), nullptr) << "inactive through its parent";
    panel.set_active(true);
    EXPECT_EQ(w.find("Canvas/Panel/Play"), &button);
    EXPECT_EQ(button.path(), "/Canvas/Panel/Play");
}

TEST(Objects, ManyObjectsWithOneTagAreRemovedCleanly) {
    TestWorld tw;
    World& w = tw.world();
    std::vector<Object*> cars;
    for (int i = 0; i < 50; ++i) {
        cars.push_back(&w.create_object("car" + std::to_string(i)));
        cars.back()->set_tag("Traffic");
    }
    // Destroys the cars with even numbers. The objects stay alive until the frame ends, so the
    // stored pointers remain good during the loop.
    for (int i = 0; i < 50; i += 2) w.destroy(*cars[static_cast<std::size_t>(i)]);
    tw.step();
    std::vector<Object*> found;
    w.find_all_with_tag("Traffic", found);
    EXPECT_EQ(found.size(), 25u);
    // The character codes of the digits are odd exactly for odd digits ('1' is 49), so the last
    // character of the name tells whether the number is odd.
    for (Object* o : found) EXPECT_EQ(o->name().back() % 2, 1) << o->name();
    EXPECT_EQ(w.object_count(), 25u);
}

TEST(Objects, InstantiateCopiesFieldsAndRedirectsInnerReferences) {
    TestWorld tw;
    World& w = tw.world();
    Object& outside = w.create_object("World");
    Object& prefab = w.create_object("Car");
    Object& wheel = w.create_object("Wheel", &prefab);
    auto& rec = prefab.add_component<Recorder>();
    auto& h = prefab.add_component<Holder>();
    h.inside.reset(&wheel);
    h.outside.reset(&outside);
    h.sibling.reset(&rec);
    h.count = 7;
    h.names = {"a", "b"};
    // Set to something other than the default, so that a copy which wrongly took it over would
    // show 42 and not 0.
    h.runtime_state = 42;
    prefab.transform().set_local_position({1, 2, 3});

    Object& copy = w.instantiate(prefab);
    auto* ch = copy.get_component<Holder>();
    ASSERT_NE(ch, nullptr);
    ASSERT_NE(copy.child("Wheel"), nullptr);
    // The reference must lead to the copy's own wheel; if it still led to the template's, the two
    // cars would share a part.
    EXPECT_EQ(ch->inside.get(), copy.child("Wheel"));
    EXPECT_EQ(ch->outside.get(), &outside);
    EXPECT_EQ(ch->sibling.get(), copy.get_component<Recorder>());
    EXPECT_EQ(ch->count, 7);
    EXPECT_EQ(ch->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ch->runtime_state, 0);
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_NE(&copy, &prefab);
}

TEST(Objects, InstantiatedCopyIsCreatedAndStarted) {
    TestWorld tw;
    Journal journal;
    Recorder::journal = &journal;
    Object& prefab = tw.world().create_object("T");
    // Switched off before the component is added, so the template itself never writes to the
    // journal. The label is copied, which is why the copy's lines begin with "copy".
    prefab.set_active(false);
    prefab.add_component<Recorder>().label = "copy";
    Object& copy = tw.world().instantiate(prefab);
    EXPECT_TRUE(journal.empty()) << "an inactive template gives an inactive copy";
    copy.set_active(true);
    tw.step();
    EXPECT_EQ(journal, (Journal{"copy:create", "copy:enable", "copy:start", "copy:update", "copy:late"}));
    // The journal is declared after the world and so is destroyed first; the pointer must not
    // outlive it.
    Recorder::journal = nullptr;
}

TEST(Objects, ReparentingKeepsWorldPlacementUnlessAsked) {
    TestWorld tw;
    World& w = tw.world();
    Object& a = w.create_object("A");
    a.transform().set_local_position({10, 0, 0});
    Object& b = w.create_object("B");
    b.transform().set_local_position({1, 0, 0});
    // Keeps the world position by default: b stays at x = 1, so under a parent at x = 10 its local
    // x becomes 1 - 10 = -9.
    b.set_parent(&a);
    EXPECT_NEAR(b.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(b.transform().local_position().x, -9, 1e-5);
    // With false the local position is kept instead, so b moves to -9 in the world.
    b.set_parent(nullptr, false);
    EXPECT_NEAR(b.transform().position().x, -9, 1e-5);
    b.set_parent(&a);
    a.set_parent(&b);  // would make a cycle: refused
    EXPECT_EQ(a.parent(), nullptr);
}

// The journal's disable and destroy lines.
Journal endings(const Journal& journal) {
    Journal out;
    for (const auto& line : journal) {
        if (line.ends_with(":disable") || line.ends_with(":destroy")) out.push_back(line);
    }
    return out;
}

// Trees as deep as content or scripts may make them: every walk over objects (activity, paths,
// placement, copies, parenting, look-ups, destruction) goes without recursion.
TEST(Objects, AChainDeeperThanTheCallStackIsWalkedSafely) {
    // Counts the root as well: the loop below adds 99,999 objects, each the child of the one
    // before.
    constexpr int kDepth = 100000;
    TestWorld tw;
    World& w = tw.world();
    Journal journal;
    Recorder::journal = &journal;
    Object& root = w.create_object("root");
    Object* deepest = &root;
    for (int i = 1; i < kDepth; ++i) deepest = &w.create_object("n", deepest);
    deepest->set_name("deepest");
    deepest->add_component<Recorder>();
    // A reference from the top of the chain to its bottom, so that the copy has to redirect it
    // across the full depth.
    root.add_component<Holder>().inside.reset(deepest);
    tw.step();

    std::string path = "/root";
    // Starts at 2 because the root and the deepest object have names of their own; 99,998 objects
    // called "n" lie between them.
    for (int i = 2; i < kDepth; ++i) path += "/n";
    path += "/deepest";
    EXPECT_EQ(deepest->path(), path);
    EXPECT_EQ(w.find_path(path), deepest);
    EXPECT_EQ(w.find(path), deepest);

    root.transform().set_local_position({1, 2, 3});
    EXPECT_EQ(deepest->transform().position(), (Vec3{1, 2, 3}));
    // Moved a second time after the position has been read, so that a placement worked out earlier
    // must be renewed down to the last object. The objects between sit at their parents' origin,
    // so the deepest is where the root is.
    root.transform().set_local_position({4, 5, 6});
    EXPECT_EQ(deepest->transform().position(), (Vec3{4, 5, 6}));

    journal.clear();
    root.set_active(false);
    EXPECT_FALSE(deepest->active_in_hierarchy());
    EXPECT_EQ(root.get_component_in_children<Recorder>(), nullptr);
    root.set_active(true);
    EXPECT_TRUE(deepest->active_in_hierarchy());
    EXPECT_EQ(journal, (Journal{"deepest:disable", "deepest:enable"}));
    EXPECT_EQ(root.get_component_in_children<Recorder>(), deepest->get_component<Recorder>());
    std::vector<Recorder*> recorders;
    root.get_components_in_children(recorders);
    EXPECT_EQ(recorders.size(), 1u);

    // The root is active and holds the whole chain, so the count doubles.
    Object& copy = w.instantiate(root);
    EXPECT_EQ(w.object_count(), 2u * kDepth);
    Object* copied = copy.get_component<Holder>()->inside.get();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, deepest);
    EXPECT_EQ(copied->path(), path) << "a copy of the whole chain, its reference pointing into it";

    Object& holder = w.create_object("holder");
    // The holder is still at the origin, so the copy keeps its local place of (4, 5, 6); raising
    // the holder by 10 then gives (4, 15, 6).
    copy.set_parent(&holder);
    EXPECT_EQ(copied->path(), "/holder" + path);
    holder.transform().set_local_position({0, 10, 0});
    EXPECT_EQ(copied->transform().position(), (Vec3{4, 15, 6}));

    journal.clear();
    // Two chains go in the same frame, one by its root and one through the holder above it. Each
    // has one Recorder at the bottom, hence two pairs of lines with the same name.
    w.destroy(root);
    w.destroy(holder);
    tw.step();
    EXPECT_EQ(endings(journal),
              (Journal{"deepest:disable", "deepest:destroy", "deepest:disable", "deepest:destroy"}));
    EXPECT_EQ(w.object_count(), 0u);
    Recorder::journal = nullptr;
}

// Several objects of one tree queued for destruction in one frame, a child before its parent and
// after it, are each destroyed once.
TEST(Objects, QueuedDescendantsOfADestroyedObjectAreDestroyedOnce) {
    TestWorld tw;
    World& w = tw.world();
    Journal journal;
    Recorder::journal = &journal;
    Object& parent = w.create_object("parent");
    Object& first = w.create_object("first", &parent);
    Object& second = w.create_object("second", &parent);
    for (Object* o : {&parent, &first, &second}) o->add_component<Recorder>();
    tw.step();
    journal.clear();
    // The requests are handled in this order. First is finished completely before its parent
    // begins; the parent then takes second with it, disabling both before destroying both, and the
    // later request for second finds nothing left to do.
    w.destroy(first);
    w.destroy(parent);
    w.destroy(second);
    tw.step();
    EXPECT_EQ(endings(journal), (Journal{"first:disable", "first:destroy", "parent:disable", "second:disable",
                                         "parent:destroy", "second:destroy"}));
    EXPECT_EQ(w.object_count(), 0u);
    Recorder::journal = nullptr;
}

}  // namespace
}  // namespace platform::test
