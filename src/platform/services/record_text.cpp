/*
 * Parses the line-based text format shared by the saved records. ReadLines checks the frame, a
 * header first and an end line last, and hands each line between them to a callback that returns
 * an empty string or a problem. Callbacks take a line apart with Reader, which consumes fields
 * from the front and returns an empty optional when the next one does not fit.
 */
#include "platform/services/record_text.h"

#include <charconv>

#include "platform/core/utf8.h"

namespace wl {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string RecordText::ReadLines(std::string_view text, std::string_view header, std::string_view kind,
                                  const std::function<std::string(std::string_view line)>& record) {
  // Beyond catching a cut-off file, this guarantees that the search for a newline in the loop
  // always finds one, which removing newline + 1 characters depends on.
  if (text.empty() || text.back() != '\n') return "truncated: the last line is unfinished";
  bool sawEnd = false;
  for (int number = 1; !text.empty(); ++number) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    // An editor on another system may have saved the file with CR LF line ends.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (number == 1) {
      if (line != header) return where + "not a Wrenloop " + std::string(kind) + " header";
    } else if (sawEnd) {
      // Even a blank line after the end line is refused.
      return where + "a record after the end line";
    } else if (line == kEnd) {
      sawEnd = true;
    } else if (std::string problem = record(line); !problem.empty()) {
      return where + problem;
    }
  }
  return sawEnd ? std::string() : "truncated: no end line";
}

void RecordText::Reader::SkipSpaces() {
  while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
}

// Stops at a space or a quote without consuming it, so a quoted field can follow directly. At a
// quote or the end of the line there is no word.
std::optional<std::string> RecordText::Reader::Word() {
  SkipSpaces();
  size_t n = 0;
  while (n < rest_.size() && rest_[n] != ' ' && rest_[n] != '"') ++n;
  if (n == 0) return std::nullopt;
  std::string word(rest_.substr(0, n));
  rest_.remove_prefix(n);
  return word;
}

// The line is consumed only when the closing quote is found; a failed read takes nothing but
// leading spaces.
std::optional<std::string> RecordText::Reader::Quoted() {
  SkipSpaces();
  if (rest_.empty() || rest_.front() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i < rest_.size(); ++i) {
    const char c = rest_[i];
    if (c == '"') {
      rest_.remove_prefix(i + 1);
      return out;
    }
    if (c != '\\') {
      AppendRaw(i, out);
      continue;
    }
    if (++i >= rest_.size()) return std::nullopt;
    const char e = rest_[i];
    if (e == '\\' || e == '"') {
      out += e;
    } else if (e == 'n') {
      out += '\n';
    } else if (e == 'x' && i + 2 < rest_.size() && HexDigit(rest_[i + 1]) >= 0 && HexDigit(rest_[i + 2]) >= 0) {
      // Two hex digits make one byte: \x41 gives 4 * 16 + 1 = 65, the letter A. The index then
      // moves to the last digit, and the loop steps past it.
      out += static_cast<char>(HexDigit(rest_[i + 1]) * 16 + HexDigit(rest_[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;  // no closing quote
}

// Printable ASCII is copied, and a UTF-8 sequence is copied whole. Control bytes, 0x7F and bytes
// for which no sequence length is found are dropped without failing the field.
void RecordText::Reader::AppendRaw(size_t& i, std::string& out) const {
  const auto byte = static_cast<unsigned char>(rest_[i]);
  if (byte >= 0x20 && byte < 0x7F) {
    out += static_cast<char>(byte);
    return;
  }
  // Anything else the writer would have escaped, so it came from a hand edit; kept, it would
  // be saved as a four-byte \xNN, and a file that loads could save too large to load again.
  if (const size_t n = byte >= 0x80 ? Utf8SequenceLength(rest_, i) : 0; n > 0) {
    out.append(rest_.substr(i, n));
    // Leaves the index on the sequence's last byte because the caller's loop adds one: for a
    // two-byte character it moves by 1 here.
    i += n - 1;
  }
}

std::optional<int64_t> RecordText::Reader::Integer() {
  SkipSpaces();
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
  // A number must end at a space or the end of the line, so 12x is refused rather than read as 12.
  // Values beyond 64 bits fail through the error code, and a leading plus sign is not accepted.
  if (ec != std::errc() || end == rest_.data() || (end != rest_.data() + rest_.size() && *end != ' ')) {
    return std::nullopt;
  }
  rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
  return value;
}

// Trailing spaces do not count as leftover content.
bool RecordText::Reader::AtEnd() {
  SkipSpaces();
  return rest_.empty();
}

}  // namespace wl
