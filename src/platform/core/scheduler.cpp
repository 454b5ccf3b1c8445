#include "platform/core/scheduler.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/log.hpp"

namespace platform {

void Sequence::promise_type::unhandled_exception() {
    // Game code does not throw; if it does, the sequence ends and the game goes on.
    log::error("a timed sequence ended with an exception");
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    auto& promise = h.promise();
    assert(promise.scheduler && "a sequence must be started through Component::start_sequence");
    promise.scheduler->park(promise.root, h, std::move(wait));
}

Scheduler::~Scheduler() {
    for (auto& e : entries_) {
        if (e.root) e.root.destroy();
    }
}

SequenceId Scheduler::start(Object* owner, const Component* starter, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) return 0;
    SequenceId id = next_id_++;
    handle.promise().scheduler = this;
    handle.promise().root = id;
    entries_.push_back(Entry{id, owner, starter, handle, handle, {}, 0, time_.frame_count, false, false});
    resume(entries_.size() - 1);
    return running(id) ? id : 0;
}

void Scheduler::park(SequenceId root, coro::coroutine_handle<> resume_point, Wait wait) {
    Entry* e = find(root);
    assert(e && "parked sequence is not known to the scheduler");
    e->resume_point = resume_point;
    e->after_frame = time_.frame_count;
    switch (wait.kind) {
        case WaitKind::game_time:
            e->until = time_.time + wait.seconds;
            break;
        case WaitKind::real_time:
            e->until = time_.real_time + wait.seconds;
            break;
        case WaitKind::next_frame:
        case WaitKind::until:
            break;
    }
    e->wait = std::move(wait);
}

bool Scheduler::ready(std::size_t index) {
    const Entry& e = entries_[index];
    if (e.dead || e.running || time_.frame_count <= e.after_frame) return false;
    switch (e.wait.kind) {
        case WaitKind::game_time:
            return time_.time >= e.until - 1e-9;
        case WaitKind::real_time:
            return time_.real_time >= e.until - 1e-9;
        case WaitKind::next_frame:
            return true;
        case WaitKind::until:
            return predicate_holds(index);
    }
    return false;
}

bool Scheduler::predicate_holds(std::size_t index) {
    // The predicate is game code: it may start sequences, which moves the entries, and it may
    // stop its own sequence. It runs from the stack, and the sequence counts as running meanwhile
    // so that a stop only marks it; it is then destroyed here instead of being resumed.
    std::function<bool()> predicate = std::move(entries_[index].wait.predicate);
    entries_[index].running = true;
    const bool holds = predicate();
    Entry& e = entries_[index];
    e.running = false;
    e.wait.predicate = std::move(predicate);
    if (e.dead) {
        kill(e);
        return false;
    }
    return holds;
}

void Scheduler::resume(std::size_t index) {
    // entries_ may grow while the sequence runs (it can start others): re-index after resuming.
    entries_[index].running = true;
    coro::coroutine_handle<> point = entries_[index].resume_point;
    point.resume();
    Entry& e = entries_[index];
    e.running = false;
    if (e.root.done() || e.dead) kill(e);
}

void Scheduler::kill(Entry& e) {
    e.dead = true;
    if (e.running) return;  // destroyed once it suspends
    if (e.root) {
        auto root = std::exchange(e.root, {});
        root.destroy();
    }
}

Scheduler::Entry* Scheduler::find(SequenceId id) {
    for (auto& e : entries_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

void Scheduler::stop(SequenceId id) {
    if (Entry* e = find(id)) kill(*e);
}

void Scheduler::stop_owned_by(const Object* owner) {
    for (auto& e : entries_) {
        if (e.owner == owner && !e.dead) kill(e);
    }
}

void Scheduler::stop_started_by(const Component* starter) {
    for (auto& e : entries_) {
        if (e.starter == starter && !e.dead) kill(e);
    }
}

bool Scheduler::running(SequenceId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.dead; });
}

std::size_t Scheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void Scheduler::tick() {
    if (ticking_) return;
    ticking_ = true;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (ready(i)) resume(i);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
    ticking_ = false;
}

}  // namespace platform
