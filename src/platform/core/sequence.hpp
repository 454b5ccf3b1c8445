#pragma once
// Timed sequences: C++20 coroutines that wait and resume on later frames, on the main thread.
//
//     Sequence blink() {
//         co_await wait_for(1.0f);         // game time: stands still while the time scale is 0
//         co_await wait_for_real(0.5f);    // real time
//         co_await next_frame();
//         co_await wait_until([&] { return done; });
//         co_await other_sequence();       // runs a nested sequence to its end
//     }
//
// A sequence is started by Component::start_sequence, runs at once until its first wait, and is
// then resumed by the Scheduler in the frame's sequence phase. It ends when it returns, when it
// is stopped, or when its owner object is deactivated or destroyed.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include "platform/core/coroutine.hpp"

namespace platform {

class Scheduler;
using SequenceId = std::uint64_t;

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        Scheduler* scheduler = nullptr;
        SequenceId root = 0;
        coro::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested

        Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Gives up ownership of the coroutine (the scheduler takes it).
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inside the awaiting one, which resumes when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().scheduler = parent.promise().scheduler;
            child.promise().root = parent.promise().root;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind : std::uint8_t { game_time, real_time, next_frame, until };

struct Wait {
    WaitKind kind = WaitKind::next_frame;
    double seconds = 0;
    std::function<bool()> predicate;
};

// Awaitable that parks the current sequence with the scheduler.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait_for(double seconds) {
    return {{WaitKind::game_time, seconds, {}}};
}
inline WaitAwaiter wait_for_real(double seconds) {
    return {{WaitKind::real_time, seconds, {}}};
}
inline WaitAwaiter next_frame() {
    return {{WaitKind::next_frame, 0, {}}};
}
// GCC 12 destroys a lambda written inside a co_await expression twice when its captures have
// destructors: a captured shared_ptr is released once too often and its object freed while still
// in use. A predicate that owns such captures must be a named local, passed by name; the unsafe
// form is refused here at compile time.
template <class Predicate>
WaitAwaiter wait_until(Predicate&& predicate) {
    static_assert(std::is_lvalue_reference_v<Predicate> ||
                      std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>,
                  "a wait_until predicate whose captures have destructors must be a named local");
    return {{WaitKind::until, 0, std::function<bool()>(std::forward<Predicate>(predicate))}};
}

}  // namespace platform
