// The lobby's question and answer: what goes in comes out, of any version, within bounds.
#include "online/protocol/lobby_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "online/protocol/any_message.h"
#include "online/protocol/bit_writer.h"
#include "online/protocol/field_codec.h"

namespace wl::protocol {
namespace {

// Builds a board with every row in use and long names, to push the answer towards its largest
// size. Scores fall by one a row from 1,000,000, and the prefix makes the two boards differ, so
// swapping them would show.
ScoreBoard FullBoard(const std::string& prefix) {
  ScoreBoard board;
  for (size_t i = 0; i < kLeaderboardRows; ++i) {
    // Names as long as the server lets them be: 16 four-byte characters.
    std::string name = prefix;
    while (name.size() + 4 <= kMaxNameBytes) name += "\xF0\x9F\x90\x8D";
    board.rows.push_back({name, static_cast<uint32_t>(1'000'000 - i)});
  }
  board.ownRank = 57;
  board.ranked = 123'456;
  return board;
}

TEST(LobbyCodecTest, TheQuestionAndTheFullestAnswerComeBackAndFitAServersMessage) {
  // Unlike a hello, a question from another version still decodes.
  for (const uint16_t version : {uint16_t{1}, kProtocolVersion, uint16_t{999}}) {
    const LobbyAsk ask{version, true, "Zoe"};
    ClientMessage m;
    ASSERT_EQ(DecodeClientMessage(EncodeLobbyAsk(ask), m), DecodeError::None) << "any version is asked about";
    EXPECT_EQ(std::get<LobbyAsk>(m), ask);
  }
  LobbyAnswer answer;
  answer.outcome = PlaceOutcome::Placed;
  answer.address = "wss://arena-3.example.org:7400";
  // Seven is the most that the 3-bit count of lobbies can hold.
  for (int i = 0; i < 7; ++i) answer.lobbies.push_back("ws://10.0.0." + std::to_string(i) + ":7400");
  answer.hasScores = true;
  answer.allTime = FullBoard("a");
  answer.today = FullBoard("t");
  const Bytes bytes = EncodeLobbyAnswer(answer);
  EXPECT_LE(bytes.size(), kMaxServerMessageBytes);
  ServerMessage m;
  ASSERT_EQ(DecodeServerMessage(bytes, {}, m), DecodeError::None);
  EXPECT_EQ(std::get<LobbyAnswer>(m), answer);

  // The smallest answer: no address, no lobbies and no scores.
  const LobbyAnswer full{PlaceOutcome::Full, "", {}, false, {}, {}};
  ASSERT_EQ(DecodeServerMessage(EncodeLobbyAnswer(full), {}, m), DecodeError::None);
  EXPECT_EQ(std::get<LobbyAnswer>(m), full);
}

TEST(LobbyCodecTest, OutOfRangeFieldsAreRefused) {
  // Each case breaks one rule. The 101 rows fit the 7-bit count, which goes up to 127, so only the
  // check against the board's size can refuse them; 200 ranked keeps the other fields plausible.
  struct Case {
    const char* what;
    int outcome, rows, ownRank, ranked;
  };
  for (const Case& c :
       {Case{"an outcome past the last", 3, 0, 0, 0}, Case{"more rows than a board holds", 0, 101, 0, 200},
        Case{"a rank past the ranked", 0, 0, 5, 4}}) {
    // Written field by field to place bad values exactly, so the order and widths here must follow
    // the answer's format.
    BitWriter out;
    out.Bits(static_cast<uint8_t>(MessageType::LobbyAnswer), 8);
    // Two bits hold 0 to 3, so an outcome of 3 can be sent although it is not valid.
    out.Bits(static_cast<uint32_t>(c.outcome), 2);
    WriteCloseText(out, "");
    out.Bits(0, 3);
    out.Bit(true);
    out.Bits(static_cast<uint32_t>(c.rows), 7);
    for (int i = 0; i < c.rows; ++i) {
      WriteName(out, "x");
      out.Var(1, {{8, 16, 24, 32}});
    }
    for (int board = 0; board < 2; ++board) {
      // The first board's row count and rows are already written above; the second gets a count of
      // zero here.
      if (board == 1) out.Bits(0, 7);
      out.Var(static_cast<uint32_t>(c.ownRank), {{8, 16, 24, 32}});
      out.Var(static_cast<uint32_t>(c.ranked), {{8, 16, 24, 32}});
    }
    LobbyAnswer answer;
    EXPECT_EQ(DecodeLobbyAnswer(out.Take(), answer), DecodeError::BadValue) << c.what;
  }
  const Bytes ask = EncodeLobbyAsk({});
  Bytes garbage = ask;
  // Byte 0 is the message type; damage right after it is reported as something that is not this
  // protocol.
  garbage[1] ^= 0xff;
  LobbyAsk decoded;
  EXPECT_EQ(DecodeLobbyAsk(garbage, decoded), DecodeError::NotProtocol);
}

}  // namespace
}  // namespace wl::protocol
