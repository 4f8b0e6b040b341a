#pragma once
// A duration as a player reads it: minutes and seconds ("0:11", "12:05"), with the hours in
// front past an hour ("1:02:03", and "25:00:00" for a day and an hour). Fractions of a second
// are dropped; a negative duration (a clock set back) reads as none.
#include <cstdint>
#include <string>

namespace wl {

std::string ReadableDuration(int64_t ticks);

}  // namespace wl
