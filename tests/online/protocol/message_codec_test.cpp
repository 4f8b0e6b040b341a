/*
 * Checks the message encoders and decoders from both ends: valid messages come back equal, and
 * damaged ones fail with a particular DecodeError. CheckEnvelope looks at size, type and sending
 * side before fields are parsed, and CloseReasonFor turns a decode error into the reason given
 * when closing. Sample messages supply the valid input, which the tests then cut, extend or alter.
 * Encoders write some invalid values as they are given, and the tests use that to reach the
 * decoders' own checks.
 */
#include "online/protocol/message_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "online/protocol/any_message.h"
#include "online/protocol/bit_writer.h"
#include "online/protocol/lobby_codec.h"
#include "online/protocol/message_type.h"
#include "online/protocol/protocol_samples.h"

namespace wl::protocol {
namespace {

// Takes a matching encoder and decoder as function pointers, so one body serves each message type.
// A failed ASSERT returns from this helper only, and the calling test goes on to its next message.
template <typename M>
void ExpectRoundTrip(const M& m, Bytes (*encode)(const M&), DecodeError (*decode)(std::span<const uint8_t>, M&)) {
  const Bytes bytes = encode(m);
  M back{};
  ASSERT_EQ(decode(bytes, back), DecodeError::None) << ::testing::PrintToString(bytes);
  EXPECT_TRUE(back == m);
}

TEST(MessageCodecTest, EveryMessageComesBackAsItWasSent) {
  ExpectRoundTrip(samples::SampleHello(), EncodeHello, DecodeHello);
  ExpectRoundTrip(samples::SampleWelcome(), EncodeWelcome, DecodeWelcome);
  ExpectRoundTrip(samples::SampleInput(), EncodeInput, DecodeInput);
  ExpectRoundTrip(samples::SampleViewChange(), EncodeViewChange, DecodeViewChange);
  ExpectRoundTrip(samples::SamplePing(), EncodePing, DecodePing);
  ExpectRoundTrip(samples::SamplePong(), EncodePong, DecodePong);
  ExpectRoundTrip(samples::SampleClose(), EncodeClose, DecodeClose);
  ExpectRoundTrip(samples::SampleEvents(), EncodeEvents, DecodeEvents);
}

TEST(MessageCodecTest, OptionalPartsLeftOutComeBackLeftOut) {
  Hello hello = samples::SampleHello();
  hello.reconnect.reset();
  hello.look = SnakeLook{};
  hello.name = "";
  ExpectRoundTrip(hello, EncodeHello, DecodeHello);
  Input input = samples::SampleInput();
  input.heading.reset();
  input.sprint = false;
  ExpectRoundTrip(input, EncodeInput, DecodeInput);
  Events events = samples::SampleEvents();
  // The rows and ranks are cleared along with the flag, so that nothing from the sample is left in
  // a message that claims no scoreboard.
  events.hasScoreboard = false;
  events.top.clear();
  events.ownRank = events.ranked = 0;
  ExpectRoundTrip(events, EncodeEvents, DecodeEvents);
  ExpectRoundTrip(Close{}, EncodeClose, DecodeClose);
}

TEST(MessageCodecTest, AnInputFitsTheUpstreamBudgetAtSixtyASecond) {
  // 7 bytes, with a client's 6-byte WebSocket frame header: 13 * 60 * 8 = 6.2 kbit/s of 8.
  EXPECT_EQ(EncodeInput(samples::SampleInput()).size(), 7u);
  Input straight = samples::SampleInput();
  straight.heading.reset();
  // Leaving out the heading saves a whole byte: (6 + 6) * 60 * 8 = 5.8 kbit/s with the frame
  // header.
  EXPECT_EQ(EncodeInput(straight).size(), 6u);
}

TEST(MessageCodecTest, EachMessageIsTakenOnlyFromTheSideThatSendsIt) {
  // A message with the sides that may send it; ping, pong and close are open to both.
  struct Case {
    Bytes bytes;
    bool fromClient, fromServer;
  };
  const std::vector<Case> cases = {
      {EncodeHello(samples::SampleHello()), true, false},
      {EncodeWelcome(samples::SampleWelcome()), false, true},
      {EncodeInput(samples::SampleInput()), true, false},
      {EncodeViewChange(samples::SampleViewChange()), true, false},
      {EncodeEvents(samples::SampleEvents()), false, true},
      {EncodePing(samples::SamplePing()), true, true},
      {EncodePong(samples::SamplePong()), true, true},
      {EncodeClose(samples::SampleClose()), true, true},
  };
  for (const Case& c : cases) {
    MessageType type{};
    // Compares acceptance with the expected flag, so a wrongly accepted message fails as surely as
    // a wrongly refused one.
    EXPECT_EQ(CheckEnvelope(c.bytes, Sender::Client, type) == DecodeError::None, c.fromClient) << int(c.bytes[0]);
    EXPECT_EQ(CheckEnvelope(c.bytes, Sender::Server, type) == DecodeError::None, c.fromServer) << int(c.bytes[0]);
    // At least one of the two checks accepted the message, so the type has been filled in from its
    // first byte.
    EXPECT_EQ(static_cast<uint8_t>(type), c.bytes[0]);
  }
}

TEST(MessageCodecTest, TheEnvelopeRefusesEmptyOversizedAndUnknownMessagesBeforeParsing) {
  MessageType type{};
  EXPECT_EQ(CheckEnvelope({}, Sender::Client, type), DecodeError::Empty);
  // One byte over the client's limit, with a type that a client may send, so that size is the only
  // fault.
  Bytes big(kMaxClientMessageBytes + 1, static_cast<uint8_t>(MessageType::Input));
  EXPECT_EQ(CheckEnvelope(big, Sender::Client, type), DecodeError::TooLarge);
  // The same bytes fail on their type when they come from a server.
  EXPECT_EQ(CheckEnvelope(big, Sender::Server, type), DecodeError::UnknownType);  // a server never sends an input
  big.assign(kMaxServerMessageBytes + 1, static_cast<uint8_t>(MessageType::Snapshot));
  EXPECT_EQ(CheckEnvelope(big, Sender::Server, type), DecodeError::TooLarge);
  for (const uint8_t t : {0, 12, 200, 255}) {
    EXPECT_EQ(CheckEnvelope(Bytes{t, 0, 0}, Sender::Client, type), DecodeError::UnknownType) << int(t);
    EXPECT_EQ(CheckEnvelope(Bytes{t, 0, 0}, Sender::Server, type), DecodeError::UnknownType) << int(t);
  }
  // The lobby's question goes one way only, and so does its answer.
  EXPECT_EQ(CheckEnvelope(Bytes{static_cast<uint8_t>(MessageType::LobbyAsk), 0, 0}, Sender::Server, type),
            DecodeError::UnknownType);
  EXPECT_EQ(CheckEnvelope(Bytes{static_cast<uint8_t>(MessageType::LobbyAnswer), 0, 0}, Sender::Client, type),
            DecodeError::UnknownType);
  ClientMessage m;
  // The buffer now holds the oversized snapshot, which is not a client's message either. TooLarge
  // shows that size is judged before type.
  EXPECT_EQ(DecodeClientMessage(big, m), DecodeError::TooLarge);
  EXPECT_EQ(CloseReasonFor(DecodeError::TooLarge), CloseReason::TooLarge);
  EXPECT_EQ(CloseReasonFor(DecodeError::UnknownType), CloseReason::UnknownType);
  // Errors without a close reason of their own, such as a truncated message, are told to the other
  // side as BadMessage.
  EXPECT_EQ(CloseReasonFor(DecodeError::Truncated), CloseReason::BadMessage);
}

TEST(MessageCodecTest, EveryCutShortMessageIsTruncatedAndEveryLongerOneHasTrailingBytes) {
  for (const Bytes& whole : samples::EncodedSamples()) {
    // The decoder has to match the sender, or the type would be refused before truncation is
    // noticed. Samples other than a welcome or events go through the client's decoder, including
    // those that either side may send.
    const Sender from =
        whole[0] == static_cast<uint8_t>(MessageType::Welcome) || whole[0] == static_cast<uint8_t>(MessageType::Events)
            ? Sender::Server
            : Sender::Client;
    // Starts at 1, because a message of no bytes is Empty and not Truncated.
    for (size_t length = 1; length < whole.size(); ++length) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      ClientMessage c;
      ServerMessage s;
      const DecodeError e = from == Sender::Client ? DecodeClientMessage(cut, c) : DecodeServerMessage(cut, {}, s);
      EXPECT_EQ(e, DecodeError::Truncated) << "type " << int(whole[0]) << " cut to " << length;
    }
    Bytes longer = whole;
    // A zero byte is enough: the decoder must use up the whole message, whatever the extra bytes
    // hold.
    longer.push_back(0);
    ClientMessage c;
    ServerMessage s;
    EXPECT_EQ(from == Sender::Client ? DecodeClientMessage(longer, c) : DecodeServerMessage(longer, {}, s),
              DecodeError::TrailingBytes)
        << "type " << int(whole[0]);
  }
}

TEST(MessageCodecTest, AHelloOfAnotherVersionOrFromSomethingElseIsToldApart) {
  Hello hello = samples::SampleHello();
  hello.protocolVersion = kProtocolVersion + 1;
  Hello back;
  EXPECT_EQ(DecodeHello(EncodeHello(hello), back), DecodeError::UnsupportedVersion);
  // The version is filled in even though decoding fails, so the caller can tell which one the
  // other side speaks.
  EXPECT_EQ(back.protocolVersion, kProtocolVersion + 1);
  EXPECT_EQ(CloseReasonFor(DecodeError::UnsupportedVersion), CloseReason::VersionMismatch);

  Bytes notOurs = EncodeHello(samples::SampleHello());
  // Byte 1 follows the type and belongs to the mark that identifies the protocol, so this fails
  // before the version is considered.
  notOurs[1] = 'G';  // "GET ..." is someone speaking HTTP inside the socket
  EXPECT_EQ(DecodeHello(notOurs, back), DecodeError::NotProtocol);
}

TEST(MessageCodecTest, NamesMustBeWellFormedAndAreCutOnACharacterBoundary) {
  Hello hello = samples::SampleHello();
  // 0xc3 opens a two-byte character and needs a continuation byte from 0x80 to 0xbf, but "(" is
  // 0x28.
  hello.name = "ok\xc3(";  // a broken two-byte sequence
  Hello back;
  EXPECT_EQ(DecodeHello(EncodeHello(hello), back), DecodeError::BadText);
  // These three bytes spell U+D800, half of a UTF-16 pair, which is not allowed in UTF-8 even
  // though the byte pattern looks regular.
  hello.name = "\xed\xa0\x80";  // a surrogate
  EXPECT_EQ(DecodeHello(EncodeHello(hello), back), DecodeError::BadText);

  // A plain cut at 64 bytes would leave a lone 0xc3 at the end, which the first case shows is
  // refused, so the whole character has to go.
  hello.name = std::string(63, 'a') + "é";  // 65 bytes: the é does not fit
  ASSERT_EQ(DecodeHello(EncodeHello(hello), back), DecodeError::None);
  EXPECT_EQ(back.name, std::string(63, 'a'));
  hello.name = std::string(62, 'a') + "é";  // exactly 64
  ASSERT_EQ(DecodeHello(EncodeHello(hello), back), DecodeError::None);
  EXPECT_EQ(back.name, hello.name);
}

TEST(MessageCodecTest, CountsAndFieldsPastTheirBoundsAreBadValues) {
  BitWriter deaths;  // an events message claiming 65 deaths
  deaths.Bits(static_cast<uint8_t>(MessageType::Events), 8);
  deaths.Bits(1, 32);
  // The widest class has 7 bits and reaches 127, so a count of 65 can be written and only the
  // bound on deaths stops it.
  deaths.Var(kMaxDeathsPerEvents + 1, VarWidths{{1, 3, 5, 7}});
  Events events;
  EXPECT_EQ(DecodeEvents(deaths.bytes(), events), DecodeError::BadValue);
  // The count is refused before the list is filled, so a false claim leaves no entries behind.
  EXPECT_TRUE(events.deaths.empty());

  Bytes close = EncodeClose(samples::SampleClose());
  // The reason is the byte right after the type.
  close[1] = 200;  // no such reason
  Close c;
  EXPECT_EQ(DecodeClose(close, c), DecodeError::BadValue);

  Welcome welcome = samples::SampleWelcome();
  // Encoded as it stands; the decoder is the one that insists on a valid speed.
  welcome.tuning.speed = -1.0f;
  Welcome w;
  EXPECT_EQ(DecodeWelcome(EncodeWelcome(welcome), w), DecodeError::BadValue);
  welcome = samples::SampleWelcome();
  // A welcome has to name a real snake as the client's own, so the value for no snake is refused.
  welcome.ownSnakeId = kNoSnake;
  EXPECT_EQ(DecodeWelcome(EncodeWelcome(welcome), w), DecodeError::BadValue);

  // A zero in the first view field is out of range, while the 100 beside it is left as an ordinary
  // value.
  ViewChange view{{0, 100}};
  ViewChange v;
  EXPECT_EQ(DecodeViewChange(EncodeViewChange(view), v), DecodeError::BadValue);
}

// Most damaged input is simply refused, which is fine as long as it does not crash. Whatever does
// decode must survive another encode and decode without change, so a decoder cannot accept a value
// that its encoder would alter.
TEST(MessageCodecTest, GarbageNeverCrashesAndWhatDecodesEncodesToTheSameMessage) {
  // A fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(7);
  const Bytes samplesJoined = [] {
    Bytes all;
    for (const Bytes& b : samples::EncodedSamples()) all.insert(all.end(), b.begin(), b.end());
    return all;
  }();
  int decoded = 0;
  for (int i = 0; i < 4000; ++i) {
    // Sample messages with a few bytes changed, cut or grown, and plain random bytes.
    Bytes bytes;
    // A start on the first byte of a sample gives a nearly valid message; a start inside one gives
    // bytes that are close to random.
    const size_t start = random() % samplesJoined.size();
    bytes.assign(samplesJoined.begin() + static_cast<std::ptrdiff_t>(start), samplesJoined.end());
    // Leaves 0 to 79 bytes, cutting the tail off or padding it with zeros.
    bytes.resize(random() % 80);
    // Flips up to three single bits. The check for an empty message also keeps the modulo below
    // from dividing by zero.
    for (int flips = static_cast<int>(random() % 4); flips > 0 && !bytes.empty(); --flips) {
      bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
    }
    ClientMessage m;
    if (DecodeClientMessage(bytes, m) != DecodeError::None) continue;
    ++decoded;
    // Picks the encoder from the type that was decoded. Each alternative of ClientMessage needs a
    // branch here, since the lambda has no return after the last one.
    const Bytes again = std::visit(
        [](const auto& v) -> Bytes {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, Hello>) return EncodeHello(v);
          if constexpr (std::is_same_v<T, Input>) return EncodeInput(v);
          if constexpr (std::is_same_v<T, ViewChange>) return EncodeViewChange(v);
          if constexpr (std::is_same_v<T, Ping>) return EncodePing(v);
          if constexpr (std::is_same_v<T, Pong>) return EncodePong(v);
          if constexpr (std::is_same_v<T, Close>) return EncodeClose(v);
          if constexpr (std::is_same_v<T, LobbyAsk>) return EncodeLobbyAsk(v);
        },
        m);
    ClientMessage back;
    ASSERT_EQ(DecodeClientMessage(again, back), DecodeError::None);
    // Compares the messages and not their bytes, because the test asks for the same meaning and
    // not for the same encoding.
    EXPECT_TRUE(back == m);
  }
  // Without this the loop could pass with each message refused and the second encoding never
  // tried.
  EXPECT_GT(decoded, 0);  // the mutations reach past the envelope
}

}  // namespace
}  // namespace wl::protocol
