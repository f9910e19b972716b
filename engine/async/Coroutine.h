#pragma once
// The coroutine library types as Engine::Async::Coro: the standard <coroutine>, or the
// <experimental/coroutine> of a standard library that has only that one (the browser build's).
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Async {
namespace Coro = std;
}
#else
#include <experimental/coroutine>
namespace Engine::Async {
namespace Coro = std::experimental;
}
#endif
