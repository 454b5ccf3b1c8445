#pragma once
// Runs timed sequences: keeps each started sequence with what it waits for, and resumes the
// ready ones once per frame, in the order they were started. Sequences belong to an object
// and are stopped with it. A sequence stopped while it runs is destroyed when it next suspends.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/sequence.hpp"
#include "platform/core/time.hpp"

namespace platform {

class Object;
class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Takes the sequence and runs it until its first wait. Returns 0 if it ended at once.
    SequenceId start(Object* owner, const Component* starter, Sequence sequence);
    void stop(SequenceId id);
    void stop_owned_by(const Object* owner);
    void stop_started_by(const Component* starter);
    bool running(SequenceId id) const;
    std::size_t count() const;

    // Resumes every sequence whose wait is over. Called once per frame.
    void tick();

    // Called by the awaitables of the running sequence.
    void park(SequenceId root, coro::coroutine_handle<> resume_point, Wait wait);

private:
    struct Entry {
        SequenceId id = 0;
        Object* owner = nullptr;
        const Component* starter = nullptr;
        Sequence::Handle root;
        coro::coroutine_handle<> resume_point;
        Wait wait;
        double until = 0;               // game or real time, for timed waits
        std::uint64_t after_frame = 0;  // resumes in a later frame than this one
        bool running = false;
        bool dead = false;
    };

    bool ready(std::size_t index);
    bool predicate_holds(std::size_t index);
    void resume(std::size_t index);
    void kill(Entry& e);
    Entry* find(SequenceId id);

    const Time& time_;
    std::vector<Entry> entries_;
    SequenceId next_id_ = 1;
    bool ticking_ = false;
};

}  // namespace platform
