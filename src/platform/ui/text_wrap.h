#pragma once
// Breaking a text into the lines a box of a given width holds, as every wrapped label is laid
// out: at each newline, then at the last space that lets a line fit, and inside a word too long
// for a line of its own. The spaces a line breaks at are dropped; a newline that ends the text
// starts no line of its own.
//
// Each line costs a logarithmic number of measures of starts no longer than about twice the
// line, so a text of any length, one long word included, is laid out in time that grows with
// its length, not its square. Past `maxLines` lines the rest of the text is left off.
//
//   for (std::string_view line : WrapTextLines(text, boxWidth, measure)) DrawLine(line);
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/ui/text_fit.h"

namespace wl {

std::vector<std::string_view> WrapTextLines(std::string_view text, float maxWidth, const TextWidth& width,
                                            size_t maxLines = std::numeric_limits<size_t>::max());

}  // namespace wl
