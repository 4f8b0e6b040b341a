/*
 * Turns preference entries into text, one line each, and reads that text back. Encoding walks the
 * map and writes each key and value in quoted or bit form; decoding cuts the text into lines,
 * checks the first against the header and hands entry lines to ParseEntry, which consumes them
 * from the front with a LineParser. Errors travel up as plain text: a reader fills in what is
 * wrong, ParseEntry returns it and DecodePrefsText puts the line number before it. Writer and
 * reader mirror each other, so a change to one form needs its match on the other side.
 */
#include "platform/prefs/prefs_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/core/float_chars.h"
#include "platform/core/utf8.h"

namespace wl {
namespace {

// The header up to its version, trailing space included. A first line of "wrenloop-prefs 2" starts
// with this and is reported as an unreadable version; one without it is no header at all.
constexpr std::string_view kFormatName = "wrenloop-prefs ";
constexpr std::string_view kHeader = "wrenloop-prefs 1";
constexpr std::string_view kEndLine = "end";
// Must start with '#', so that the decoder skips it as a comment.
constexpr std::string_view kLegend =
    "# i = int, f = float (the hex bits are the value, the decimal is for reading), s = string";

// Copied with memcpy because reading a float through an integer pointer is undefined behaviour.
// Comparing the bits tells 0 from -0, which == on floats does not.
uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FloatFromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Each branch moves i past exactly the bytes it wrote. Line breaks never come out raw, since '\n'
// becomes \n and a carriage return \x0d, so an entry stays on one line whatever its strings hold.
void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n";
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (size_t n = c >= 0x80 ? Utf8SequenceLength(s, i) : 0; n > 0) {
      // Well-formed UTF-8 is kept as it is; anything else, overlong forms and surrogates
      // included, is escaped byte by byte and so comes back unchanged.
      out.append(s.substr(i, n));
      i += n;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
      ++i;
    }
  }
  out += '"';
}

void AppendFloat(std::string& out, float value) {
  char text[48];
  std::snprintf(text, sizeof text, "0x%08x ", FloatBits(value));
  out += text;
  // Shortest decimal that reads back as the same float; "nan", "inf" and "-inf" for the rest.
  const auto [end, ec] = FloatToChars(text, text + sizeof text, value);
  // The hex is already in `out`, so the buffer could be reused. If the conversion fails the range
  // is empty and nothing follows the bits.
  out.append(text, ec == std::errc() ? end : text);
}

// Walks one line; each Read* consumes what it understood or reports why it could not.
class LineParser {
 public:
  explicit LineParser(std::string_view line) : rest_(line) {}

  bool AtEnd() const { return rest_.empty(); }

  // Requires at least one space or tab, then skips any more: hand-aligned columns are fine.
  bool ReadGap() {
    size_t n = 0;
    while (n < rest_.size() && (rest_[n] == ' ' || rest_[n] == '\t')) ++n;
    rest_.remove_prefix(n);
    return n > 0;
  }

  // Called before any reading, so that AtEnd after the value means the line held nothing more;
  // spaces left by a hand edit would otherwise count as unexpected text.
  void SkipTrailingSpace() {
    while (!rest_.empty() && (rest_.back() == ' ' || rest_.back() == '\t')) rest_.remove_suffix(1);
  }

  std::string_view ReadToken() {
    size_t n = 0;
    while (n < rest_.size() && rest_[n] != ' ' && rest_[n] != '\t') ++n;
    std::string_view token = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return token;
  }

  // Adds the raw byte at rest_[i], a whole UTF-8 sequence at once (i moves to its last byte).
  // A byte that starts no well-formed sequence is dropped: only a hand edit puts one there, and
  // kept it would be saved as a four-byte \xNN, so a file that loads could save too large to load.
  void AppendRaw(size_t& i, std::string& out) const {
    const size_t n = static_cast<unsigned char>(rest_[i]) < 0x80 ? 1 : Utf8SequenceLength(rest_, i);
    out.append(rest_.substr(i, n));
    // Leaves i on the last byte copied, as the caller's loop adds one more. For a dropped byte n
    // is 0 and n - 1 would wrap, so i stays put.
    if (n > 0) i += n - 1;
  }

  // Moves rest_ past the closing quote on success; on failure rest_ is untouched and `error` says
  // why. Control characters must come escaped, so even a raw tab inside quotes is refused.
  std::optional<std::string> ReadQuoted(std::string& error) {
    if (rest_.empty() || rest_[0] != '"') {
      error = "expected a quoted text";
      return std::nullopt;
    }
    std::string out;
    for (size_t i = 1; i < rest_.size(); ++i) {
      const auto c = static_cast<unsigned char>(rest_[i]);
      if (c == '"') {
        rest_.remove_prefix(i + 1);
        return out;
      }
      if (c < 0x20 || c == 0x7F) {
        error = "control character inside quotes";
        return std::nullopt;
      }
      if (c != '\\') {
        AppendRaw(i, out);
        continue;
      }
      // A backslash ending the line has nothing to escape, so this falls out to the missing quote
      // error.
      if (++i == rest_.size()) break;
      switch (rest_[i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'x': {
          unsigned byte = 0;
          const char* first = rest_.data() + i + 1;
          // Capped at the end of the line, so the digits are not read from beyond it. For \x4
          // followed by a quote, parsing stops after one digit, end is not first + 2, and the
          // escape is refused.
          const char* last = first + std::min<size_t>(2, rest_.size() - i - 1);
          const auto [end, ec] = std::from_chars(first, last, byte, 16);
          if (ec != std::errc() || end != first + 2) {
            error = "\\x needs two hex digits";
            return std::nullopt;
          }
          out += static_cast<char>(byte);
          i += 2;
          break;
        }
        default: error = std::string("unknown escape \\") + rest_[i]; return std::nullopt;
      }
    }
    error = "missing closing quote";
    return std::nullopt;
  }

 private:
  std::string_view rest_;
};

// The whole token must be the number: "12x" stops early, "2147483648" is out of range, and "+5"
// and an empty token do not parse, so all four give nullopt.
std::optional<int32_t> ParseInt(std::string_view token) {
  int32_t value;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view bitsToken, std::string_view decimalToken, std::string& error) {
  uint32_t bits = 0;
  // Tested before the digits are parsed, since skipping two characters needs them to be there. Ten
  // characters leave eight digits, which always fit 32 bits, so checking where parsing stopped is
  // enough.
  const bool hexShape = bitsToken.size() == 10 && bitsToken[0] == '0' && (bitsToken[1] == 'x' || bitsToken[1] == 'X');
  const char* last = bitsToken.data() + bitsToken.size();
  if (!hexShape || std::from_chars(bitsToken.data() + 2, last, bits, 16).ptr != last) {
    error = "float bits must be 0x and eight hex digits";
    return std::nullopt;
  }
  float decimal = 0.0f;
  const char* dFirst = decimalToken.data();
  const char* dLast = dFirst + decimalToken.size();
  const auto [end, ec] = FloatFromChars(dFirst, dLast, decimal);
  if (decimalToken.empty() || ec != std::errc() || end != dLast) {
    error = "float needs its decimal after the bits";
    return std::nullopt;
  }
  const float value = FloatFromBits(bits);
  // "nan" cannot carry a payload, so any NaN bits go with it. Everything else must match bit for
  // bit: 0x3f000000 with 0.5 passes, with 0.6 it is refused.
  const bool agree = std::isnan(value) ? std::isnan(decimal) : FloatBits(decimal) == bits;
  if (!agree) {
    error = "float bits and decimal disagree";
    return std::nullopt;
  }
  return value;
}

// Returns an empty text on success, else what is wrong with the line.
std::string ParseEntry(std::string_view line, PrefsEntries& entries) {
  LineParser parser(line);
  parser.SkipTrailingSpace();
  const std::string_view type = parser.ReadToken();
  if (type != "i" && type != "f" && type != "s") return "unknown entry type";
  std::string error;
  if (!parser.ReadGap()) return "expected a key";
  std::optional<std::string> key = parser.ReadQuoted(error);
  if (!key) return error;
  if (!parser.ReadGap()) return "expected a value";

  PrefsValue value;
  if (type == "s") {
    std::optional<std::string> text = parser.ReadQuoted(error);
    if (!text) return error;
    value = std::move(*text);
  } else if (type == "i") {
    std::optional<int32_t> number = ParseInt(parser.ReadToken());
    if (!number) return "not a 32-bit integer";
    value = *number;
  } else {
    const std::string_view bits = parser.ReadToken();
    // The result can be ignored: without a gap or a decimal the next token is empty, and
    // ParseFloat reports that.
    parser.ReadGap();
    std::optional<float> number = ParseFloat(bits, parser.ReadToken(), error);
    if (!number) return error;
    value = *number;
  }
  if (!parser.AtEnd()) return "unexpected text after the value";
  // emplace keeps the first value and reports the clash. Keys already in the map before decoding
  // count as duplicates too, so start with an empty one.
  if (!entries.emplace(std::move(*key), std::move(value)).second) return "key appears twice";
  return {};
}

bool IsBlankOrComment(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

std::string EncodePrefsText(const PrefsEntries& entries) {
  std::string out;
  out.append(kHeader).append("\n").append(kLegend).append("\n");
  for (const auto& [key, value] : entries) {
    // These indexes follow the order of the types in PrefsValue; reordering them there would write
    // the wrong letters.
    out += value.index() == 0 ? "i " : value.index() == 1 ? "f " : "s ";
    AppendQuoted(out, key);
    out += ' ';
    if (const auto* i = std::get_if<int32_t>(&value)) {
      out += std::to_string(*i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      AppendFloat(out, *f);
    } else {
      AppendQuoted(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  out.append(kEndLine).append("\n");
  return out;
}

std::string DecodePrefsText(std::string_view text, PrefsEntries& entries) {
  if (text.empty()) return "the file is empty";
  // The loop below relies on this: every find has a newline to hit. Without one, npos + 1 would
  // wrap to 0, remove nothing and loop without end.
  if (text.back() != '\n') return "truncated: the last line is unfinished";
  bool sawEnd = false;
  for (int lineNumber = 1; !text.empty(); ++lineNumber) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (lineNumber == 1) {
      if (line.starts_with(kFormatName) && line != kHeader) return where + "a format version this game cannot read";
      if (line != kHeader) return where + "not a Wrenloop preferences header";
    } else if (IsBlankOrComment(line)) {
      continue;
    } else if (sawEnd) {
      return where + "entry after the end line";
    } else if (line == kEndLine) {
      // From here on, blank lines and comments are still skipped, but anything else, a second
      // "end" included, is an error.
      sawEnd = true;
    } else if (std::string problem = ParseEntry(line, entries); !problem.empty()) {
      return where + problem;
    }
  }
  return sawEnd ? std::string() : "truncated: no end line";
}

std::string QuotedPrefsText(std::string_view s) {
  std::string out;
  AppendQuoted(out, s);
  return out;
}

}  // namespace wl
