#include "platform/ui/text_wrap.h"

#include <algorithm>

#include "platform/core/utf8.h"

namespace wl {
namespace {

size_t CharacterLength(std::string_view text, size_t at) {
  const size_t n = Utf8SequenceLength(text, at);
  return n == 0 ? 1 : n;
}

// Bytes in the longest start of `text` no wider than `maxWidth`, and at least one character,
// so a box too narrow for any still moves the layout on. Starts are tried at doubling lengths
// until one is too wide, then halved between the last that fit and it.
size_t FittingStart(std::string_view text, float maxWidth, const TextWidth& width) {
  // ends[k]: where the start of k characters ends, as far as the search has looked.
  std::vector<size_t> ends{0};
  const auto endOf = [&](size_t characters) {
    while (ends.size() <= characters && ends.back() < text.size()) {
      ends.push_back(ends.back() + CharacterLength(text, ends.back()));
    }
    return ends[std::min(characters, ends.size() - 1)];
  };
  const auto fits = [&](size_t characters) { return width(text.substr(0, endOf(characters))) <= maxWidth; };
  size_t low = 0, high = 16;
  while (fits(high)) {
    if (endOf(high) == text.size()) return text.size();
    low = high;
    high *= 2;
  }
  while (high - low > 1) {
    const size_t middle = low + (high - low) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return endOf(std::max<size_t>(low, 1));
}

std::string_view WithoutTrailingSpaces(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// One line of the text between two newlines, which is not empty.
void WrapParagraph(std::string_view rest, float maxWidth, const TextWidth& width, size_t maxLines,
                   std::vector<std::string_view>& lines) {
  while (!rest.empty() && lines.size() < maxLines) {
    const size_t fit = FittingStart(rest, maxWidth, width);
    if (fit == rest.size()) {
      lines.push_back(rest);
      return;
    }
    // The last space the fitting start reaches (one just past it included), when a word stands
    // before it; else the line breaks inside a word too long for a line.
    size_t cut = rest.rfind(' ', fit);
    if (cut == std::string_view::npos || WithoutTrailingSpaces(rest.substr(0, cut)).empty()) cut = fit;
    lines.push_back(WithoutTrailingSpaces(rest.substr(0, cut)));
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
}

}  // namespace

std::vector<std::string_view> WrapTextLines(std::string_view text, float maxWidth, const TextWidth& width,
                                            size_t maxLines) {
  std::vector<std::string_view> lines;
  while (lines.size() < maxLines) {
    const size_t newline = text.find('\n');
    const std::string_view paragraph = text.substr(0, newline);
    if (paragraph.empty()) {
      lines.push_back(paragraph);
    } else {
      WrapParagraph(paragraph, maxWidth, width, maxLines, lines);
    }
    if (newline == std::string_view::npos || newline + 1 == text.size()) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

}  // namespace wl
