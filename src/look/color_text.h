#pragma once
// The stored text forms of the player's look. A colour text is "r,g,b,a", each component in
// the shortest general form of a float with at most seven significant digits and "." as
// the decimal point whatever the locale ("0.5019608,0,1,1"). A look text is the three ring
// colour texts run together with no separator; it is only ever compared whole, never parsed.
#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace wl {

std::string ToColorText(Color color);
std::string ToLookText(Color ring1, Color ring2, Color ring3);

// Reads fields 0..3 as red, green, blue, alpha; later fields are ignored. A damaged text
// (fewer than four fields, a field that is not a finite number) is logged and gives
// `fallback`; components outside 0..1 are logged and clamped.
Color ParseColorText(std::string_view text, Color fallback);

}  // namespace wl
