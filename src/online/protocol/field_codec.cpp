/*
 * Packs and unpacks the small fields messages are built from: names, close texts, looks and
 * positions. Writers bring text lengths, ring counts and masks into range by cutting or clamping,
 * while readers mark the BitReader failed on malformed text or a look without rings. Each reader
 * must follow its writer's order and widths exactly.
 */
#include "online/protocol/field_codec.h"

#include <algorithm>

#include "online/protocol/protocol_limits.h"
#include "platform/core/utf8.h"

namespace wl::protocol {

namespace {

constexpr int kTextLengthBits = 7;
static_assert(kMaxNameBytes < (1u << kTextLengthBits) && kMaxCloseTextBytes < (1u << kTextLengthBits));

bool IsWellFormedUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8SequenceLength(text, i);
    // A length of 0 means no valid sequence starts here; going on would also stay on this byte for
    // ever.
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The encoder's side of the bound: a longer text is cut on a character boundary.
std::string_view FitText(std::string_view text, size_t maxBytes) {
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    // A malformed byte counts as one, so that the loop moves on.
    const size_t length = std::max<size_t>(Utf8SequenceLength(text, i), 1);
    // With room for 4 bytes, three ASCII letters and a 2-byte character are cut to the three
    // letters, not through the character.
    if (i + length > maxBytes) break;
    i += length;
    end = i;
  }
  return text.substr(0, end);
}

std::string ReadText(BitReader& in, size_t maxBytes) {
  std::string text = in.Text(kTextLengthBits, maxBytes);
  // After a failed read the text is empty and passes this check, so the reader keeps its earlier
  // error.
  if (!IsWellFormedUtf8(text)) {
    in.Fail(DecodeError::BadText);
    return {};
  }
  return text;
}

}  // namespace

void WriteName(BitWriter& out, std::string_view name) { out.Text(FitText(name, kMaxNameBytes), kTextLengthBits); }
std::string ReadName(BitReader& in) { return ReadText(in, kMaxNameBytes); }

void WriteCloseText(BitWriter& out, std::string_view text) {
  out.Text(FitText(text, kMaxCloseTextBytes), kTextLengthBits);
}
std::string ReadCloseText(BitReader& in) { return ReadText(in, kMaxCloseTextBytes); }

// Ring count 2 bits, the rings in use 24 bits each, transparency 8, mask + 1 in 8 (0: none).
void WriteLook(BitWriter& out, const SnakeLook& look) {
  // A count of 0 is sent as 1, because ReadLook refuses a look without rings.
  const uint8_t rings = std::clamp<uint8_t>(look.ringCount, 1, kMaxRings);
  out.Bits(rings, 2);
  for (uint8_t i = 0; i < rings; ++i) {
    out.Bits(look.rings[i].r, 8);
    out.Bits(look.rings[i].g, 8);
    out.Bits(look.rings[i].b, 8);
  }
  out.Bits(look.transparency, 8);
  // The shift by one lets an unsigned field carry -1: no mask travels as 0, mask 4 as 5.
  out.Bits(static_cast<uint32_t>(std::clamp<int16_t>(look.mask, -1, kMaxMaskNumber) + 1), 8);
}

SnakeLook ReadLook(BitReader& in) {
  SnakeLook look;
  look.ringCount = static_cast<uint8_t>(in.Bits(2));
  // Stops before the fill below, which copies ring 0 and needs it to have been read.
  if (!in.Require(look.ringCount >= 1)) return look;
  for (uint8_t i = 0; i < look.ringCount; ++i) {
    look.rings[i].r = static_cast<uint8_t>(in.Bits(8));
    look.rings[i].g = static_cast<uint8_t>(in.Bits(8));
    look.rings[i].b = static_cast<uint8_t>(in.Bits(8));
  }
  // Rings not sent repeat the first one, so the whole array holds set colours whatever the count.
  for (size_t i = look.ringCount; i < kMaxRings; ++i) look.rings[i] = look.rings[0];
  look.transparency = static_cast<uint8_t>(in.Bits(8));
  // Subtracts as a signed int, so that a 0 on the wire comes back as -1.
  look.mask = static_cast<int16_t>(static_cast<int>(in.Bits(8)) - 1);
  return look;
}

void WritePosition(BitWriter& out, QuantizedPosition p) {
  out.Bits(p.x, 16);
  out.Bits(p.z, 16);
}

QuantizedPosition ReadPosition(BitReader& in) {
  QuantizedPosition p;
  p.x = static_cast<uint16_t>(in.Bits(16));
  p.z = static_cast<uint16_t>(in.Bits(16));
  return p;
}

}  // namespace wl::protocol
