/*
 * Packs the lobby's ask and answer into bits and reads them back. Nothing in the bytes names a
 * field, so each decoder must read in exactly the order and widths its encoder wrote. A failed
 * check is noted in the BitReader while the decoder reads on, and Finish reports it at the end;
 * loops whose count came off the wire test ok() as well.
 */
#include "online/protocol/lobby_codec.h"

#include <algorithm>

#include "online/protocol/bit_reader.h"
#include "online/protocol/bit_writer.h"
#include "online/protocol/field_codec.h"

namespace wl::protocol {

namespace {

constexpr uint32_t kLobbyMark = 0x4c57;  // "WL", as the hello's
// A 2-bit choice of width goes before the value, so an 8-bit count takes 10 bits and the widest
// 34.
constexpr VarWidths kCountWidths{{8, 16, 24, 32}};
constexpr int kOutcomeBits = 2;
constexpr int kLobbyCountBits = 3;
// Seven bits can say 127, more than kLeaderboardRows, which is why ReadBoard checks the count.
constexpr int kRowCountBits = 7;

void WriteBoard(BitWriter& out, const ScoreBoard& board) {
  const size_t rows = std::min(board.rows.size(), kLeaderboardRows);
  out.Bits(static_cast<uint32_t>(rows), kRowCountBits);
  for (size_t i = 0; i < rows; ++i) {
    WriteName(out, board.rows[i].name);
    out.Var(board.rows[i].points, kCountWidths);
  }
  out.Var(board.ownRank, kCountWidths);
  out.Var(board.ranked, kCountWidths);
}

ScoreBoard ReadBoard(BitReader& in) {
  ScoreBoard board;
  const uint32_t rows = in.Bits(kRowCountBits);
  in.Require(rows <= kLeaderboardRows);
  for (uint32_t i = 0; i < rows && in.ok(); ++i) {
    ScoreRow row;
    row.name = ReadName(in);
    row.points = in.Var(kCountWidths);
    board.rows.push_back(std::move(row));
  }
  board.ownRank = in.Var(kCountWidths);
  board.ranked = in.Var(kCountWidths);
  // An own rank of 0 passes. With 40 ranked, an own rank of 41 or a list of 41 rows is refused.
  in.Require(board.ownRank <= board.ranked && board.rows.size() <= board.ranked);
  return board;
}

}  // namespace

Bytes EncodeLobbyAsk(const LobbyAsk& m) {
  BitWriter out;
  out.Bits(static_cast<uint8_t>(MessageType::LobbyAsk), 8);
  out.Bits(kLobbyMark, 16);
  out.Bits(m.protocolVersion, 16);
  out.Bit(m.wantsScores);
  WriteName(out, m.name);
  return out.Take();
}

DecodeError DecodeLobbyAsk(std::span<const uint8_t> message, LobbyAsk& out) {
  BitReader in(message);
  if (in.Bits(8) != static_cast<uint8_t>(MessageType::LobbyAsk)) in.Fail(DecodeError::UnknownType);
  if (in.Bits(16) != kLobbyMark) in.Fail(DecodeError::NotProtocol);
  out.protocolVersion = static_cast<uint16_t>(in.Bits(16));
  out.wantsScores = in.Bit();
  out.name = ReadName(in);
  return in.Finish();
}

Bytes EncodeLobbyAnswer(const LobbyAnswer& m) {
  BitWriter out;
  out.Bits(static_cast<uint8_t>(MessageType::LobbyAnswer), 8);
  out.Bits(static_cast<uint8_t>(m.outcome), kOutcomeBits);
  // The address and the lobbies travel in the close text's format, so kMaxCloseTextBytes bounds
  // them too.
  WriteCloseText(out, m.address);
  const size_t lobbies = std::min(m.lobbies.size(), kMaxOtherLobbies);
  out.Bits(static_cast<uint32_t>(lobbies), kLobbyCountBits);
  for (size_t i = 0; i < lobbies; ++i) WriteCloseText(out, m.lobbies[i]);
  out.Bit(m.hasScores);
  if (m.hasScores) {
    WriteBoard(out, m.allTime);
    WriteBoard(out, m.today);
  }
  return out.Take();
}

DecodeError DecodeLobbyAnswer(std::span<const uint8_t> message, LobbyAnswer& out) {
  BitReader in(message);
  if (in.Bits(8) != static_cast<uint8_t>(MessageType::LobbyAnswer)) in.Fail(DecodeError::UnknownType);
  const uint32_t outcome = in.Bits(kOutcomeBits);
  // The value 3 fits the two bits but names no outcome. The cast below still runs then; only the
  // returned error tells the caller to drop it.
  in.Require(outcome <= kLastPlaceOutcome);
  out.outcome = static_cast<PlaceOutcome>(outcome);
  out.address = ReadCloseText(in);
  // Three bits hold 0..7, exactly up to kMaxOtherLobbies, so no range check is needed; a higher
  // limit needs a wider field.
  const uint32_t lobbies = in.Bits(kLobbyCountBits);
  out.lobbies.clear();
  for (uint32_t i = 0; i < lobbies && in.ok(); ++i) out.lobbies.push_back(ReadCloseText(in));
  out.hasScores = in.Bit();
  // Emptied first, so that a reused `out` does not keep the boards of an earlier answer when this
  // one has none.
  out.allTime = {};
  out.today = {};
  if (out.hasScores) {
    out.allTime = ReadBoard(in);
    out.today = ReadBoard(in);
  }
  return in.Finish();
}

}  // namespace wl::protocol
