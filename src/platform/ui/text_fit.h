#pragma once
// Cutting a text to what its place holds, in whole characters (UTF-8 code points): to a number
// of characters, or to a width measured by the font that draws it, with an ellipsis where it was
// cut. A one-line label (a name on the scoreboard, a score) is fitted to its box, so a long text
// ends in "…" instead of running over its neighbours.
//
//   std::string shown = FitTextToWidth(name, boxWidth, [&](std::string_view s) { return Measure(s); });
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace wl {

inline constexpr std::string_view kEllipsis = "\u2026";

// Texts from outside (a log line, a stored title) can be of any length, and no box on screen
// shows more than this many characters of one line.
inline constexpr size_t kLongestShownText = 300;

// The first `maxCharacters` characters of `text`, or all of it when it is no longer. A byte that
// does not start well-formed UTF-8 counts as one character.
std::string_view FirstCharacters(std::string_view text, size_t maxCharacters);

// The first `maxCharacters` characters of `text` followed by an ellipsis when it is longer, else
// all of it: what is shown of a text that may be of any length, cut before it is laid out.
std::string CutForShowing(std::string_view text, size_t maxCharacters = kLongestShownText);

// The drawn width of a text; a longer start of a text is never narrower.
using TextWidth = std::function<float(std::string_view)>;

// `text` when it is no wider than `maxWidth`; else the longest start of it that, followed by an
// ellipsis, is (spaces before the ellipsis dropped); the ellipsis alone, or nothing when even that
// is too wide. Measures a logarithmic number of starts, not every one.
std::string FitTextToWidth(std::string_view text, float maxWidth, const TextWidth& width);
// The same from the other end, for a field whose caret is at the end: `text` when it fits;
// else an ellipsis followed by the longest end of it that fits (spaces after the ellipsis
// dropped); the ellipsis alone, or nothing when even that is too wide.
std::string FitTextEndToWidth(std::string_view text, float maxWidth, const TextWidth& width);

}  // namespace wl
