/*
 * Converts colours to the text kept in the preferences and back. Writing formats the four
 * components and joins them with commas; reading splits at the commas, parses the first four
 * fields strictly, and either clamps the numbers or gives up the whole text for the fallback,
 * never mixing the two.
 */
#include "look/color_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/float_chars.h"
#include "platform/core/log.h"

namespace wl {
namespace {

// Seven significant digits, shortest form, "." whatever the locale: the form stored colour
// texts have always had. Exponents are written with a capital E ("1E-05").
std::string ComponentText(float v) {
  if (v == 0.0f) v = 0.0f;  // never "-0"
  char buf[32];
  auto res = FloatToChars(buf, buf + sizeof buf, v, 7);
  std::string out(buf, res.ptr);
  for (char& c : out) {
    if (c == 'e') c = 'E';
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool ParseComponent(std::string_view field, float& out) {
  field = Trim(field);
  // Parsing in the style of std::from_chars takes no leading plus, so it is dropped here.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return false;
  float v = 0.0f;
  auto res = FloatFromChars(field.data(), field.data() + field.size(), v);
  // The number must fill the whole field: "0.5x" stops at the x and is refused, as are infinities
  // and NaN. On failure out keeps its old value.
  if (res.ec != std::errc() || res.ptr != field.data() + field.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string ToColorText(Color color) {
  return ComponentText(color.r) + "," + ComponentText(color.g) + "," + ComponentText(color.b) + "," +
         ComponentText(color.a);
}

std::string ToLookText(Color ring1, Color ring2, Color ring3) {
  // Without a separator, one ring's alpha runs into the next ring's red: "1,0,0,1" and "0,1,0,1"
  // join as "1,0,0,10,1,0,1".
  return ToColorText(ring1) + ToColorText(ring2) + ToColorText(ring3);
}

Color ParseColorText(std::string_view text, Color fallback) {
  std::vector<std::string_view> fields;
  size_t begin = 0;
  // Empty fields are kept, so "1,,0,1" has four fields and fails on the second. An empty text
  // gives one empty field and fails the count below.
  for (;;) {
    size_t comma = text.find(',', begin);
    fields.push_back(text.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  if (fields.size() < 4) {
    Log::Warning("Stored colour " + Quoted(text) + " has " + std::to_string(fields.size()) +
                 " fields, needs 4 (r,g,b,a); using " + ToColorText(fallback));
    return fallback;
  }
  float c[4];
  for (int i = 0; i < 4; ++i) {
    if (!ParseComponent(fields[static_cast<size_t>(i)], c[i])) {
      Log::Warning("Stored colour " + Quoted(text) + ": field " + std::to_string(i + 1) + " " +
                   Quoted(fields[static_cast<size_t>(i)]) + " is not a number; using " + ToColorText(fallback));
      return fallback;
    }
  }
  bool clamped = false;
  for (float& v : c) {
    // Clamping all four before reporting gives one warning per text: "1.5,0,-1,1" becomes 1,0,0,1
    // and is logged once.
    float k = Mathf::Clamp01(v);
    clamped = clamped || k != v;
    v = k;
  }
  Color color{c[0], c[1], c[2], c[3]};
  if (clamped) {
    Log::Warning("Stored colour " + Quoted(text) + " has components outside 0..1; using " + ToColorText(color));
  }
  return color;
}

}  // namespace wl
