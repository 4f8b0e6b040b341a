// The events message: deaths, then the scoreboard when it changed.
#include <algorithm>

#include "online/protocol/bit_reader.h"
#include "online/protocol/bit_writer.h"
#include "online/protocol/field_codec.h"
#include "online/protocol/message_codec.h"

namespace wl::protocol {

namespace {

constexpr VarWidths kIdWidths{{8, 16, 24, 32}};
// Tuned to short lists: no death or one costs 3 bits, two of them for the width class.
constexpr VarWidths kCountWidths{{1, 3, 5, 7}};
constexpr VarWidths kPointsWidths{{8, 16, 24, 32}};
constexpr int kRowCountBits = 4;
// Both bounds must fit their count fields, or a full list could not be written with its true
// length.
static_assert(kMaxDeathsPerEvents <= kCountWidths.Max() && kScoreboardRows < (1u << kRowCountBits));

// ReadDeath must take the same fields in the same order and widths, as nothing in the stream marks
// them.
void WriteDeath(BitWriter& out, const Death& d) {
  out.Var(d.victim, kIdWidths);
  out.Var(d.killer, kIdWidths);
  out.Bit(d.headOn);
  WriteName(out, d.killerName);
}

Death ReadDeath(BitReader& in) {
  Death d;
  d.victim = in.Var(kIdWidths);
  // Only the victim has to be a snake; the killer is taken as it comes, kNoSnake included.
  in.Require(d.victim != kNoSnake);
  d.killer = in.Var(kIdWidths);
  d.headOn = in.Bit();
  d.killerName = ReadName(in);
  return d;
}

}  // namespace

Bytes EncodeEvents(const Events& m) {
  BitWriter out;
  out.Bits(static_cast<uint8_t>(MessageType::Events), 8);
  out.Bits(m.serverTick, 32);
  // Deaths past the bound are dropped, and the count written is the cut one, so the decoder's own
  // bound holds.
  const size_t deaths = std::min(m.deaths.size(), kMaxDeathsPerEvents);
  out.Var(static_cast<uint32_t>(deaths), kCountWidths);
  for (size_t i = 0; i < deaths; ++i) WriteDeath(out, m.deaths[i]);
  out.Bit(m.hasScoreboard);
  // Without a scoreboard the message ends at the flag; rows and ranks are not sent as zeros.
  if (!m.hasScoreboard) return out.Take();
  const size_t rows = std::min(m.top.size(), kScoreboardRows);
  out.Bits(static_cast<uint32_t>(rows), kRowCountBits);
  for (size_t i = 0; i < rows; ++i) {
    WriteName(out, m.top[i].name);
    out.Var(m.top[i].points, kPointsWidths);
  }
  out.Bits(m.ownRank, 16);
  out.Bits(m.ranked, 16);
  return out.Take();
}

// Reads in the order EncodeEvents writes and leaves the verdict to the reader's first failure. The
// output is reset at the start and may be partly filled on an error, so use it only when None is
// returned.
DecodeError DecodeEvents(std::span<const uint8_t> message, Events& out) {
  BitReader in(message);
  if (in.Bits(8) != static_cast<uint8_t>(MessageType::Events)) in.Fail(DecodeError::UnknownType);
  out = Events{};
  out.serverTick = in.Bits(32);
  const uint32_t deaths = in.Var(kCountWidths);
  in.Require(deaths <= kMaxDeathsPerEvents);
  // Checking the reader each time stops a truncated message, or a count over the bound, from
  // filling the list with empty deaths.
  for (uint32_t i = 0; i < deaths && in.ok(); ++i) out.deaths.push_back(ReadDeath(in));
  out.hasScoreboard = in.Bit();
  if (!out.hasScoreboard) return in.Finish();
  const uint32_t rows = in.Bits(kRowCountBits);
  in.Require(rows <= kScoreboardRows);
  for (uint32_t i = 0; i < rows && in.ok(); ++i) {
    ScoreRow row;
    row.name = ReadName(in);
    row.points = in.Var(kPointsWidths);
    out.top.push_back(std::move(row));
  }
  out.ownRank = static_cast<uint16_t>(in.Bits(16));
  out.ranked = static_cast<uint16_t>(in.Bits(16));
  // Rank 5 of 5 passes and 6 of 5 fails as BadValue; 0 passes whatever the number ranked.
  in.Require(out.ownRank <= out.ranked);
  return in.Finish();
}

}  // namespace wl::protocol
