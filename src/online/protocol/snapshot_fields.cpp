/*
 * Turns snapshot entries into bits and back, with a writer and a reader for each kind of entry.
 * The stream carries no field names, so both halves of a pair must go through the same fields in
 * the same order and widths; a change to one needs its match in the other. Ids are neither written
 * nor read here. The readers return no error: a value out of range fails the BitReader, and what
 * they filled in counts only while in.ok() holds.
 */
#include "online/protocol/snapshot_fields.h"

#include <algorithm>
#include <cassert>

#include "online/protocol/field_codec.h"

namespace wl::protocol::snapshot_fields {

namespace {

constexpr int kHeadingBits = 10;
constexpr int kScaleBits = 12;
constexpr int kColourBits = 8;
constexpr int32_t kMaxPositionStep = 65535;

// The shorter way round from one heading to another, in -512..511.
int32_t Turn(uint16_t from, uint16_t to) {
  // With 1024 steps, 1020 to 4 gives 8 and 4 to 1020 gives 1016, so -8. Exactly half a turn
  // becomes -512, which zigzags to 1023 and still fits the 10 bits of the widest turn class; +512
  // would not.
  const auto steps = static_cast<int32_t>(kHeadingSteps);
  const int32_t d = ((static_cast<int32_t>(to) - static_cast<int32_t>(from)) % steps + steps) % steps;
  return d >= steps / 2 ? d - steps : d;
}

// `base + change` if it lands in 0..max, else the reader fails.
uint32_t Changed(BitReader& in, uint32_t base, int32_t change, uint32_t max) {
  // Summed in 64 bits, since points near kMaxPoints plus a large change would overflow 32.
  const int64_t value = static_cast<int64_t>(base) + change;
  if (!in.Require(value >= 0 && value <= static_cast<int64_t>(max))) return 0;
  return static_cast<uint32_t>(value);
}

// An unchanged field costs one bit; a zero sent through SignedVar would cost a turn five, two for
// the class and three for the value.
void WriteChange(BitWriter& out, int64_t change, const VarWidths& widths) {
  out.Bit(change != 0);
  if (change != 0) out.SignedVar(static_cast<int32_t>(change), widths);
}

int32_t ReadChange(BitReader& in, const VarWidths& widths) { return in.Bit() ? in.SignedVar(widths) : 0; }

}  // namespace

void WriteSnakeDelta(BitWriter& out, const SnakeState& before, const SnakeState& now) {
  assert(now.points <= kMaxPoints && now.scale <= kMaxQuantizedScale && now.heading < kHeadingSteps);
  // Moves go without the zero flag, so a head that stands still costs 8 bits an axis. The widest
  // class, 17 bits, holds a move across the whole 0..65535 range.
  out.SignedVar(static_cast<int32_t>(now.head.x) - before.head.x, kMoveWidths);
  out.SignedVar(static_cast<int32_t>(now.head.z) - before.head.z, kMoveWidths);
  WriteChange(out, Turn(before.heading, now.heading), kTurnWidths);
  WriteChange(out, static_cast<int64_t>(now.points) - before.points, kPointsChangeWidths);
  WriteChange(out, static_cast<int64_t>(now.scale) - before.scale, kScaleChangeWidths);
  out.Bit(now.sprint);
  out.Bit(now.glow);
}

void ReadSnakeDelta(BitReader& in, const SnakeState& before, SnakeState& now) {
  now.head.x = static_cast<uint16_t>(Changed(in, before.head.x, in.SignedVar(kMoveWidths), kMaxPositionStep));
  now.head.z = static_cast<uint16_t>(Changed(in, before.head.z, in.SignedVar(kMoveWidths), kMaxPositionStep));
  const int32_t turn = ReadChange(in, kTurnWidths);
  const auto steps = static_cast<int32_t>(kHeadingSteps);
  // The second modulo is needed because % keeps the sign in C++: heading 4 with turn -8 gives -4,
  // then 1020. Any turn wraps into range, so this field needs no check.
  now.heading = static_cast<uint16_t>(((before.heading + turn) % steps + steps) % steps);
  now.points = Changed(in, before.points, ReadChange(in, kPointsChangeWidths), kMaxPoints);
  now.scale = static_cast<uint16_t>(Changed(in, before.scale, ReadChange(in, kScaleChangeWidths), kMaxQuantizedScale));
  now.sprint = in.Bit();
  now.glow = in.Bit();
}

void WriteNewSnake(BitWriter& out, const SnakeState& snake, const SnakeDetails& details) {
  WritePosition(out, snake.head);
  out.Bits(snake.heading % kHeadingSteps, kHeadingBits);
  out.Var(std::min(snake.points, kMaxPoints), kPointsWidths);
  out.Bits(std::min<uint32_t>(snake.scale, kMaxQuantizedScale), kScaleBits);
  out.Bit(snake.sprint);
  out.Bit(snake.glow);
  WriteName(out, details.name);
  WriteLook(out, details.look);
  // A longer body loses its tail end, as the pieces run from the head backwards.
  const size_t pieces = std::min(details.body.size(), kMaxBodyPoints);
  out.Var(static_cast<uint32_t>(pieces), kBodyCountWidths);
  QuantizedPosition last = snake.head;
  int32_t stepX = 0, stepZ = 0;
  for (size_t i = 0; i < pieces; ++i) {
    const QuantizedPosition p = details.body[i];
    const int32_t nextX = static_cast<int32_t>(p.x) - last.x, nextZ = static_cast<int32_t>(p.z) - last.z;
    // Only the change of step is sent. From a head at x 100, pieces at 90, 80, 71 have steps -10,
    // -10, -9 and travel as -10, 0, 1.
    out.SignedVar(nextX - stepX, kBodyBendWidths);
    out.SignedVar(nextZ - stepZ, kBodyBendWidths);
    stepX = nextX;
    stepZ = nextZ;
    last = p;
  }
}

void ReadNewSnake(BitReader& in, SnakeState& snake, SnakeDetails& details) {
  snake.head = ReadPosition(in);
  snake.heading = static_cast<uint16_t>(in.Bits(kHeadingBits));
  snake.points = in.Var(kPointsWidths);
  snake.scale = static_cast<uint16_t>(in.Bits(kScaleBits));
  snake.sprint = in.Bit();
  snake.glow = in.Bit();
  details.name = ReadName(in);
  details.look = ReadLook(in);
  const uint32_t pieces = in.Var(kBodyCountWidths);
  // Checked before the reserve, since the 9-bit count can name up to 511 pieces. Pieces are
  // appended, so details.body must come in empty.
  if (!in.Require(pieces <= kMaxBodyPoints)) return;
  details.body.reserve(pieces);
  QuantizedPosition last = snake.head;
  int32_t stepX = 0, stepZ = 0;
  for (uint32_t i = 0; i < pieces && in.ok(); ++i) {
    // Adds the bends back up into steps: -10, 0, 1 give -10, -10, -9, and from 100 the pieces 90,
    // 80, 71.
    stepX += in.SignedVar(kBodyBendWidths);
    stepZ += in.SignedVar(kBodyBendWidths);
    last.x = static_cast<uint16_t>(Changed(in, last.x, stepX, kMaxPositionStep));
    last.z = static_cast<uint16_t>(Changed(in, last.z, stepZ, kMaxPositionStep));
    details.body.push_back(last);
  }
}

void WriteNewPellet(BitWriter& out, const PelletState& pellet) {
  WritePosition(out, pellet.position);
  out.Bits(pellet.colour, kColourBits);
  out.Var(std::min<uint32_t>(pellet.value, kMaxQuantizedPelletValue), kPelletValueWidths);
}

// The id is left to the caller, as in WriteNewPellet.
void ReadNewPellet(BitReader& in, PelletState& pellet) {
  pellet.position = ReadPosition(in);
  pellet.colour = static_cast<uint8_t>(in.Bits(kColourBits));
  pellet.value = static_cast<uint16_t>(in.Var(kPelletValueWidths));
  in.Require(pellet.value <= kMaxQuantizedPelletValue);
}

}  // namespace wl::protocol::snapshot_fields
