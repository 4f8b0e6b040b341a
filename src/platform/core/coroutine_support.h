#pragma once
// The C++20 coroutine library names under wl::co. The browser build's C++ library has them
// only as the coroutines TS's std::experimental ones, which the compiler's C++20 coroutines
// accept as well.
#if __has_include(<coroutine>)
#include <coroutine>
namespace wl::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace wl::co
#else
#include <experimental/coroutine>
namespace wl::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace wl::co
#endif
