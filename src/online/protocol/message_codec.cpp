/*
 * Packs each message's fields into bits behind a type byte and unpacks them again. Start writes
 * that byte and Open checks it; small helpers handle the parts with rules of their own, such as
 * the token, the view and the tuning. Encoder and decoder must agree on order and widths, since
 * the bytes carry no field names. Decoders do the range checks, mostly reading on after a failure
 * and returning the reader's error from Finish.
 */
#include "online/protocol/message_codec.h"

#include <cmath>

#include "online/protocol/bit_reader.h"
#include "online/protocol/bit_writer.h"
#include "online/protocol/field_codec.h"
#include "online/protocol/quantization.h"

namespace wl::protocol {

namespace {

// "WL", so that bytes from something else are told from a hello of another version.
constexpr uint32_t kHelloMark = 0x4c57;
constexpr VarWidths kIdWidths{{8, 16, 24, 32}};
// Eleven bits hold 0..2047, exactly the largest quantised half-height and aspect, so ReadView has
// only zero to refuse.
constexpr int kViewBits = 11;
constexpr int kReasonBits = 8;
constexpr float kMaxArenaRadius = 100000.0f;
constexpr float kMaxTuningValue = 1.0e6f;

// The type must be the first eight bits, because CheckEnvelope reads it as message[0].
BitWriter Start(MessageType type) {
  BitWriter out;
  out.Bits(static_cast<uint8_t>(type), 8);
  return out;
}

// Checks the type again, so a message handed to the wrong decoder ends in UnknownType. The failure
// stays in the returned reader, and the caller meets it at Finish.
BitReader Open(std::span<const uint8_t> message, MessageType type) {
  BitReader in(message);
  if (in.Bits(8) != static_cast<uint8_t>(type)) in.Fail(DecodeError::UnknownType);
  return in;
}

void WriteToken(BitWriter& out, const ReconnectToken& token) { out.Bytes(token); }
// Read through Bits because the token need not start on a byte boundary: in a hello it follows a
// single presence bit. Its length is fixed and so is not sent.
ReconnectToken ReadToken(BitReader& in) {
  ReconnectToken token{};
  for (uint8_t& b : token) b = static_cast<uint8_t>(in.Bits(8));
  return token;
}

// Clamped because 2048 would need a twelfth bit. A zero is written as it is, and ReadView refuses
// it at the other end.
void WriteView(BitWriter& out, const ViewSize& view) {
  out.Bits(std::min<uint32_t>(view.halfHeight, kMaxQuantizedViewHalfHeight), kViewBits);
  out.Bits(std::min<uint32_t>(view.aspect, kMaxQuantizedAspect), kViewBits);
}
ViewSize ReadView(BitReader& in) {
  ViewSize view;
  view.halfHeight = static_cast<uint16_t>(in.Bits(kViewBits));
  view.aspect = static_cast<uint16_t>(in.Bits(kViewBits));
  in.Require(view.halfHeight > 0 && view.aspect > 0);
  return view;
}

float ReadTuningFloat(BitReader& in) {
  const float v = in.F32();
  // NaN fails both comparisons and infinity the second, so neither gets into the tuning.
  in.Require(v >= 0.0f && v <= kMaxTuningValue);
  return v;
}

int32_t ReadTuningInt(BitReader& in) {
  const auto v = static_cast<int32_t>(in.Bits(32));
  // A value with the top bit set turns negative in the cast and is refused: 0xffffffff becomes -1.
  // Zero passes.
  in.Require(v >= 0);
  return v;
}

}  // namespace

Bytes EncodeHello(const Hello& m) {
  BitWriter out = Start(MessageType::Hello);
  out.Bits(kHelloMark, 16);
  out.Bits(m.protocolVersion, 16);
  WriteName(out, m.name);
  out.Bit(m.reconnect.has_value());
  if (m.reconnect) WriteToken(out, *m.reconnect);
  WriteLook(out, m.look);
  WriteView(out, m.view);
  return out.Take();
}

DecodeError DecodeHello(std::span<const uint8_t> message, Hello& out) {
  BitReader in = Open(message, MessageType::Hello);
  if (in.Bits(16) != kHelloMark) in.Fail(DecodeError::NotProtocol);
  out.protocolVersion = static_cast<uint16_t>(in.Bits(16));
  // Returns at once because the fields after the version may be laid out differently in another
  // version. The ok() test lets a wrong type or mark be reported as itself and not as a version
  // mismatch.
  if (in.ok() && out.protocolVersion != kProtocolVersion) return DecodeError::UnsupportedVersion;
  out.name = ReadName(in);
  // Cleared so that a reused `out` cannot carry an earlier hello's token into one that has none.
  out.reconnect.reset();
  if (in.Bit()) out.reconnect = ReadToken(in);
  out.look = ReadLook(in);
  out.view = ReadView(in);
  return in.Finish();
}

Bytes EncodeWelcome(const Welcome& m) {
  BitWriter out = Start(MessageType::Welcome);
  out.F32(m.arenaRadius);
  out.Bits(m.serverTick, 32);
  out.Var(m.ownSnakeId, kIdWidths);
  WriteToken(out, m.reconnect);
  const ArenaTuning& t = m.tuning;
  // The wire order is that of these lists, floats before integers, not that of ArenaTuning's
  // fields. DecodeWelcome must name the same fields in the same order, or values land in the wrong
  // ones without an error.
  for (const float f :
       {t.speed, t.rotatingSpeed, t.pieceDistanceOffset, t.followLerp, t.pieceForPoints, t.scaleOffset}) {
    out.F32(f);
  }
  for (const int32_t i : {t.sprintMultiplier, t.startingPoints, t.pointsForScale})
    out.Bits(static_cast<uint32_t>(i), 32);
  out.Bits(t.stepsPerSecond, 16);
  out.Bits(t.snapshotsPerSecond, 16);
  return out.Take();
}

DecodeError DecodeWelcome(std::span<const uint8_t> message, Welcome& out) {
  BitReader in = Open(message, MessageType::Welcome);
  out.arenaRadius = in.F32();
  // The lower bound matches the smallest radius PositionQuantizer works with. NaN fails the
  // comparison and is refused.
  in.Require(out.arenaRadius >= 1.0f && out.arenaRadius <= kMaxArenaRadius);
  out.serverTick = in.Bits(32);
  out.ownSnakeId = in.Var(kIdWidths);
  in.Require(out.ownSnakeId != kNoSnake);
  out.reconnect = ReadToken(in);
  ArenaTuning& t = out.tuning;
  for (float* f :
       {&t.speed, &t.rotatingSpeed, &t.pieceDistanceOffset, &t.followLerp, &t.pieceForPoints, &t.scaleOffset}) {
    *f = ReadTuningFloat(in);
  }
  for (int32_t* i : {&t.sprintMultiplier, &t.startingPoints, &t.pointsForScale}) *i = ReadTuningInt(in);
  t.stepsPerSecond = static_cast<uint16_t>(in.Bits(16));
  t.snapshotsPerSecond = static_cast<uint16_t>(in.Bits(16));
  // Together these also force at least one step a second: 60 steps with 20 snapshots pass, 20
  // steps with 60 do not.
  in.Require(t.snapshotsPerSecond > 0 && t.snapshotsPerSecond <= t.stepsPerSecond);
  return in.Finish();
}

Bytes EncodeInput(const Input& m) {
  BitWriter out = Start(MessageType::Input);
  out.Bits(m.sequence, 16);
  out.Bit(m.heading.has_value());
  // The remainder keeps the heading within its 10 bits and its direction unchanged, as 1024 is a
  // full turn and becomes 0. Ten bits hold just 0..1023, so the decoder needs no range check.
  if (m.heading) out.Bits(*m.heading % kHeadingSteps, 10);
  out.Bit(m.sprint);
  out.Bits(m.ackedSnapshotTick, 16);
  return out.Take();
}

DecodeError DecodeInput(std::span<const uint8_t> message, Input& out) {
  BitReader in = Open(message, MessageType::Input);
  out.sequence = static_cast<uint16_t>(in.Bits(16));
  // An absent heading means going straight, so one left from an earlier input must not survive
  // here.
  out.heading.reset();
  if (in.Bit()) out.heading = static_cast<uint16_t>(in.Bits(10));
  out.sprint = in.Bit();
  out.ackedSnapshotTick = static_cast<uint16_t>(in.Bits(16));
  return in.Finish();
}

Bytes EncodeViewChange(const ViewChange& m) {
  BitWriter out = Start(MessageType::View);
  WriteView(out, m.view);
  return out.Take();
}

DecodeError DecodeViewChange(std::span<const uint8_t> message, ViewChange& out) {
  BitReader in = Open(message, MessageType::View);
  out.view = ReadView(in);
  return in.Finish();
}

Bytes EncodePing(const Ping& m) {
  BitWriter out = Start(MessageType::Ping);
  out.U64(m.senderTime);
  return out.Take();
}

DecodeError DecodePing(std::span<const uint8_t> message, Ping& out) {
  BitReader in = Open(message, MessageType::Ping);
  out.senderTime = in.U64();
  return in.Finish();
}

Bytes EncodePong(const Pong& m) {
  BitWriter out = Start(MessageType::Pong);
  out.U64(m.pingTime);
  out.U64(m.answerTime);
  out.Bits(m.serverTick, 32);
  return out.Take();
}

DecodeError DecodePong(std::span<const uint8_t> message, Pong& out) {
  BitReader in = Open(message, MessageType::Pong);
  out.pingTime = in.U64();
  out.answerTime = in.U64();
  out.serverTick = in.Bits(32);
  return in.Finish();
}

Bytes EncodeClose(const Close& m) {
  BitWriter out = Start(MessageType::Close);
  out.Bits(static_cast<uint8_t>(m.reason), kReasonBits);
  // The text is cut to its limit, so a close takes at most 8 + 8 + 7 + 8 * 120 = 983 bits, or 123
  // bytes, and fits the bound of either side.
  WriteCloseText(out, m.text);
  return out.Take();
}

DecodeError DecodeClose(std::span<const uint8_t> message, Close& out) {
  BitReader in = Open(message, MessageType::Close);
  const uint32_t reason = in.Bits(kReasonBits);
  // The field can hold reasons beyond the last known one. The cast below runs for those too, and
  // the error from Finish marks the result unusable.
  in.Require(reason <= kLastCloseReason);
  out.reason = static_cast<CloseReason>(reason);
  out.text = ReadCloseText(in);
  return in.Finish();
}

}  // namespace wl::protocol
