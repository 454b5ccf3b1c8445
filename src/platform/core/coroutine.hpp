#pragma once
// The coroutine library names the sequences use, from <coroutine> where the standard library has
// it, else from the Coroutines TS header a C++ library of the LLVM 14 era ships instead (the
// browser build's). The compiler side is the same C++20 coroutines either way.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#endif
