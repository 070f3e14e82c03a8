// Picks the coroutine header the toolchain has: <coroutine> on current compilers,
// <experimental/coroutine> on the older libc++ of the web toolchain.
#pragma once

#if __has_include(<coroutine>) && !defined(SIGIL_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
