#include "platform/ui/text_fit.h"

#include <vector>

#include "platform/core/utf8.h"

namespace wl {
namespace {

size_t CharacterLength(std::string_view text, size_t at) {
  const size_t n = Utf8SequenceLength(text, at);
  return n == 0 ? 1 : n;
}

}  // namespace

std::string_view FirstCharacters(std::string_view text, size_t maxCharacters) {
  size_t end = 0;
  for (size_t count = 0; count < maxCharacters && end < text.size(); ++count) end += CharacterLength(text, end);
  return text.substr(0, end);
}

std::string CutForShowing(std::string_view text, size_t maxCharacters) {
  const std::string_view shown = FirstCharacters(text, maxCharacters);
  if (shown.size() == text.size()) return std::string(text);
  return std::string(shown).append(kEllipsis);
}

std::string FitTextToWidth(std::string_view text, float maxWidth, const TextWidth& width) {
  if (width(text) <= maxWidth) return std::string(text);
  // ends[k]: where the start of k characters ends.
  std::vector<size_t> ends{0};
  for (size_t at = 0; at < text.size();) ends.push_back(at += CharacterLength(text, at));
  const auto cut = [&](size_t characters) {
    std::string shown(text.substr(0, ends[characters]));
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown.append(kEllipsis);
  };
  // The most characters that fit with the ellipsis: fits(low) holds, fits(high) does not.
  size_t low = 0, high = ends.size() - 1;
  if (width(cut(0)) > maxWidth) return {};
  while (high - low > 1) {
    const size_t middle = low + (high - low) / 2;
    (width(cut(middle)) <= maxWidth ? low : high) = middle;
  }
  return cut(low);
}

std::string FitTextEndToWidth(std::string_view text, float maxWidth, const TextWidth& width) {
  if (width(text) <= maxWidth) return std::string(text);
  // starts[k]: where the end of all but the first k characters starts.
  std::vector<size_t> starts{0};
  for (size_t at = 0; at < text.size();) starts.push_back(at += CharacterLength(text, at));
  const auto cut = [&](size_t dropped) {
    std::string_view rest = text.substr(starts[dropped]);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return std::string(kEllipsis).append(rest);
  };
  // The fewest characters dropped that fit: fits(high) holds, fits(low) does not.
  size_t low = 0, high = starts.size() - 1;
  if (width(cut(high)) > maxWidth) return {};
  while (high - low > 1) {
    const size_t middle = low + (high - low) / 2;
    (width(cut(middle)) <= maxWidth ? high : low) = middle;
  }
  return cut(high);
}

}  // namespace wl
