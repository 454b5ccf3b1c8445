// Timed sequences and delayed calls: game-time and real-time waits, frames, predicates,
// nesting, and ending with their owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/test_world.hpp"

namespace platform::test {
namespace {

// Runs a scripted sequence and records the game frame at each step.
class Script : public Component {
public:
    // Step names in the order they were reached. Tests read both the contents and the size to tell
    // which wait a sequence is held at.
    std::vector<std::string> marks;
    // Polled by the last wait in waits(); a test sets it to let that sequence finish.
    bool flag = false;

    void mark(std::string what) { marks.push_back(std::move(what)); }

    // Passes through each kind of wait in turn with one mark between them, so the number of marks
    // names the current wait: 1 is game time, 2 real time, 3 the next frame and 4 the predicate.
    Sequence waits() {
        mark("begin");
        co_await wait_for(1.0);
        mark("after 1s game");
        co_await wait_for_real(0.5);
        mark("after 0.5s real");
        co_await next_frame();
        mark("next frame");
        co_await wait_until([this] { return flag; });
        mark("flag");
    }

    Sequence inner() {
        mark("inner begin");
        co_await wait_for(0.5);
        mark("inner end");
    }
    Sequence outer() {
        mark("outer begin");
        co_await inner();
        mark("outer end");
    }
    // Has no end of its own, so it runs until it is stopped or its owner goes. The mark follows
    // the wait, so starting it records no tick until a later frame.
    Sequence forever() {
        for (;;) {
            co_await next_frame();
            mark("tick");
        }
    }
    // Waits on a predicate that deactivates the sequence's own object and reports the wait over.
    Sequence predicate_deactivates_self() {
        co_await wait_until([this] {
            object().set_active(false);
            return true;
        });
        mark("never");
    }
    // Waits on a predicate that starts many other sequences, moving the scheduler's storage
    // while it runs; it reads its captures after each start (small and large captures).
    Sequence predicate_starts_others(int count) {
        // The counter lives in the coroutine's frame, which outlasts the suspension, so capturing
        // it by reference is valid. The first call makes it 1 and returns false, the second makes
        // it 2 and ends the wait.
        int calls = 0;
        co_await wait_until([this, count, &calls] {
            for (int i = 0; i < count; ++i) start_sequence(forever());
            return ++calls > 1;
        });
        auto shared = std::make_shared<int>(0);
        // Holding a shared pointer as well makes this the larger capture. It also takes two calls
        // to return true, so both waits together start 4 times count sequences.
        auto counted = [this, shared, count] {
            for (int i = 0; i < count; ++i) start_sequence(forever());
            return ++*shared > 1;
        };
        co_await wait_until(counted);
        mark("after " + std::to_string(calls) + " and " + std::to_string(*shared));
    }
    // A nested wait whose predicate shares state with a callback, as a download does.
    Sequence shared_state_child(std::shared_ptr<bool> done) {
        // The predicate holds its own reference to the flag besides the one in the parameter; both
        // must be released when the sequence is ended early.
        auto is_done = [done] { return *done; };
        co_await wait_until(is_done);
        mark("child done");
    }
    // The second pointer stays in this frame while the first child waits, then moves into the
    // second child.
    Sequence shared_state_parent(std::shared_ptr<bool> first, std::shared_ptr<bool> second) {
        co_await shared_state_child(std::move(first));
        co_await shared_state_child(std::move(second));
        mark("parent done");
    }
    Sequence deactivate_self() {
        mark("before");
        object().set_active(false);
        mark("still running until it waits");
        co_await next_frame();
        mark("never");
    }
};

struct SequenceTest : ::testing::Test {
    // Members are initialised in declaration order: the world must exist before the object, and
    // the object before its component.
    TestWorld tw;
    Object& obj = tw.world().create_object("S");
    Script& s = obj.add_component<Script>();
};

TEST_F(SequenceTest, RunsAtOnceUntilItsFirstWait) {
    s.start_sequence(s.waits());
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin"}));
}

TEST_F(SequenceTest, GameTimeWaitsStopWhileFrozenRealTimeWaitsDoNot) {
    s.start_sequence(s.waits());
    // The wait is 1.0 s: 0.9 s is short of it, and the further 0.2 s makes 1.1 s and passes it.
    tw.step_seconds(0.9);
    EXPECT_EQ(s.marks.size(), 1u);
    tw.step_seconds(0.2);
    ASSERT_EQ(s.marks.size(), 2u);
    tw.world().time().time_scale = 0;  // real-time wait goes on while frozen
    tw.step_seconds(0.6);
    ASSERT_EQ(s.marks.size(), 4u) << "real-time wait, then the next frame";
    // Frames still advance at scale zero, but the predicate stays false, so no mark is added until
    // the flag is set.
    tw.step(5);
    EXPECT_EQ(s.marks.size(), 4u);
    s.flag = true;
    tw.step();
    EXPECT_EQ(s.marks.back(), "flag");
    EXPECT_EQ(tw.world().scheduler().count(), 0u);
}

TEST_F(SequenceTest, GameTimeWaitHoldsAtScaleZero) {
    s.start_sequence(s.waits());
    tw.world().time().time_scale = 0;
    tw.step_seconds(5);
    EXPECT_EQ(s.marks.size(), 1u);
    tw.world().time().time_scale = 2;
    // At scale 2, 0.55 s of real time is 1.1 s of game time, enough for the 1.0 s wait.
    tw.step_seconds(0.55);
    EXPECT_EQ(s.marks.size(), 2u) << "double speed halves the wait";
}

TEST_F(SequenceTest, NestedSequenceResumesItsParent) {
    s.start_sequence(s.outer());
    EXPECT_EQ(s.marks, (std::vector<std::string>{"outer begin", "inner begin"}));
    tw.step_seconds(0.6);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    s.start_sequence(s.forever());
    tw.step(3);
    EXPECT_EQ(s.marks.size(), 3u);
    // No step runs between switching off and on, so the sequence must end at the deactivation
    // itself and not at a later check of the object's state.
    obj.set_active(false);
    obj.set_active(true);
    tw.step(3);
    EXPECT_EQ(s.marks.size(), 3u) << "reactivation does not restart it";
    s.start_sequence(s.forever());
    tw.step();
    tw.world().destroy(obj);
    tw.step(3);
    EXPECT_EQ(tw.world().scheduler().count(), 0u);
}

TEST_F(SequenceTest, DeactivatingItsOwnObjectEndsItAtTheNextWait) {
    s.start_sequence(s.deactivate_self());
    tw.step(3);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"before", "still running until it waits"}));
    EXPECT_EQ(tw.world().scheduler().count(), 0u);
}

TEST_F(SequenceTest, PredicateThatEndsItsOwnSequenceDoesNotResumeIt) {
    s.start_sequence(s.predicate_deactivates_self());
    tw.step(3);
    EXPECT_TRUE(s.marks.empty());
    EXPECT_EQ(tw.world().scheduler().count(), 0u);
}

TEST_F(SequenceTest, PredicateMayStartOtherSequences) {
    s.start_sequence(s.predicate_starts_others(64));
    tw.step(5);
    // The text shows that each predicate was called exactly twice.
    EXPECT_NE(std::find(s.marks.begin(), s.marks.end(), "after 2 and 2"), s.marks.end());
    // Four predicate calls started 64 endless sequences each, 256 in all; the starting sequence
    // has finished and is no longer counted.
    EXPECT_EQ(tw.world().scheduler().count(), 4u * 64u);
}

TEST_F(SequenceTest, NestedWaitsOnSharedStateEndWithTheirOwner) {
    auto first = std::make_shared<bool>(false);
    auto second = std::make_shared<bool>(false);
    s.start_sequence(s.shared_state_parent(first, second));
    tw.step(2);
    *first = true;
    tw.step(2);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"child done"}));
    // The parent is now held in its second child, so destroying the object has to end a nested
    // pair of sequences.
    tw.world().destroy(obj);
    *second = true;
    tw.step(2);
    EXPECT_EQ(tw.world().scheduler().count(), 0u);
    // A count of 1 means that the test's own pointer is the last one left, so the frames and the
    // stored predicates are gone.
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(second.use_count(), 1) << "the ended sequence let go of its shared state";
}

TEST_F(SequenceTest, CannotStartOnAnInactiveObject) {
    obj.set_active(false);
    // An id of 0 means that no sequence was started.
    EXPECT_EQ(s.start_sequence(s.forever()), 0u);
    EXPECT_TRUE(s.marks.empty());
}

TEST_F(SequenceTest, StopEndsOneSequence) {
    SequenceId a = s.start_sequence(s.forever());
    s.start_sequence(s.outer());
    // Stopped before any step, so it has not reached its first tick, while the other sequence on
    // the same component runs to its end.
    s.stop_sequence(a);
    tw.step_seconds(1);
    EXPECT_EQ(std::count(s.marks.begin(), s.marks.end(), "tick"), 0);
    EXPECT_EQ(s.marks.back(), "outer end");
}

TEST_F(SequenceTest, DelayedAndRepeatingCallsRunInGameTime) {
    int once = 0, repeats = 0;
    s.invoke_after(0.5f, [&] { ++once; });
    s.invoke_repeating(0.1f, 0.25f, [&] { ++repeats; });
    tw.step_seconds(0.45);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeats, 2);  // at 0.1 and 0.35
    tw.world().time().time_scale = 0;
    tw.step_seconds(2);
    EXPECT_EQ(repeats, 2);
    tw.world().time().time_scale = 1;
    // Game time stood at 0.45 s through the freeze and now reaches 0.95 s, passing the single call
    // at 0.5 s.
    tw.step_seconds(0.5);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 4);  // 0.6 and 0.85
    // The single call is spent, but the repeating one remains until it is cancelled.
    EXPECT_TRUE(s.is_invoking());
    s.cancel_invokes();
    tw.step_seconds(1);
    EXPECT_EQ(repeats, 4);
    EXPECT_FALSE(s.is_invoking());
}

TEST_F(SequenceTest, DelayedCallsEndWithTheirComponent) {
    int calls = 0;
    s.invoke_repeating(0, 0.1f, [&] { ++calls; });
    tw.step_seconds(0.25);
    // The number of calls so far is taken as it stands, because the test is about none being added
    // after the destruction.
    const int before = calls;
    tw.world().destroy(obj);
    tw.step_seconds(1);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(tw.world().delayed_calls().count(), 0u);
}

}  // namespace
}  // namespace platform::test
