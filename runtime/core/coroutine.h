#pragma once
// The coroutine library under one name: the standard header where the C++ library has it, the
// experimental one where it does not yet (emscripten's libc++). The compiler side is C++20 in both.

#if __has_include(<coroutine>)
#include <coroutine>
namespace rt::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace rt::coro
#else
#include <experimental/coroutine>
namespace rt::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace rt::coro
#endif
