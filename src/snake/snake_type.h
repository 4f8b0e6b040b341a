#pragma once
// Size class of a spawned computer snake; it fixes the points the snake starts with.

namespace wl {

enum class snakeType { small = 0, medium = 1, big = 2, reallybig = 3, superbig = 4 };

}  // namespace wl
