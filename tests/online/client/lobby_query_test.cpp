// One question to a lobby: the answer, a server with no lobby, a server not there.
#include "online/client/lobby_query.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

#include "online/client/arena_link.h"
#include "online/protocol/lobby_codec.h"
#include "online/protocol/message_codec.h"

namespace wl {
namespace {

// A server that answers the first message with `reply`, then closes.
class ReplyLink final : public MessageLink {
 public:
  explicit ReplyLink(std::vector<uint8_t> reply) : reply_(std::move(reply)) {}
  net::ConnectionState State() const override {
    // Stays open until the reply has been read, not merely sent. Closing sooner could make the
    // query give up with the answer still waiting.
    return sent_ && pending_.empty() ? net::ConnectionState::Closed : net::ConnectionState::Open;
  }
  net::CloseReason Reason() const override { return {net::CloseKind::ClosedByPeer, 1000, ""}; }
  bool Receive(std::vector<uint8_t>& message) override {
    if (pending_.empty()) return false;
    message = std::move(pending_.front());
    pending_.pop_front();
    return true;
  }
  bool Send(std::span<const uint8_t> message) override {
    // Keeps the latest message only, while each send queues one more copy of the reply.
    asked.assign(message.begin(), message.end());
    pending_.push_back(reply_);
    sent_ = true;
    return true;
  }
  void Close(uint16_t, std::string_view) override {}
  std::vector<uint8_t> asked;

 private:
  std::vector<uint8_t> reply_;
  std::deque<std::vector<uint8_t>> pending_;
  bool sent_ = false;
};

TEST(LobbyQueryTest, TheAnswerComesTheOlderServerHasNoLobbyAndTheMissingOneIsSaid) {
  protocol::LobbyAnswer placed;
  placed.outcome = protocol::PlaceOutcome::Placed;
  placed.address = "ws://10.0.0.2:7400";
  auto link = std::make_unique<ReplyLink>(protocol::EncodeLobbyAnswer(placed));
  // The query takes over the link, so this plain pointer is the way to see what was asked. It is
  // good only while query lives.
  ReplyLink* server = link.get();
  LobbyQuery query(std::move(link), {protocol::kProtocolVersion, false, "Wren"});
  // Three polls at most, so a query that never settles fails the check below instead of hanging
  // the test.
  for (int i = 0; i < 3 && query.phase() == LobbyQuery::Phase::Asking; ++i) query.Poll();
  ASSERT_EQ(query.phase(), LobbyQuery::Phase::Answered);
  EXPECT_EQ(query.answer(), placed);
  protocol::LobbyAsk asked;
  // Decodes the bytes the server was sent, which shows that the name given to the query really
  // travels in the question.
  ASSERT_EQ(protocol::DecodeLobbyAsk(server->asked, asked), protocol::DecodeError::None);
  EXPECT_EQ(asked.name, "Wren");

  // A server of version 1 closes on a message type it does not know.
  LobbyQuery older(std::make_unique<ReplyLink>(
                       protocol::EncodeClose({protocol::CloseReason::UnknownType, "UnknownType"})),
                   {});
  // The reply here is an encoded close rather than a lobby answer. The query must read its reason,
  // since noLobby() is what tells a server that is there but has no lobby from one that cannot be
  // reached.
  for (int i = 0; i < 3 && older.phase() == LobbyQuery::Phase::Asking; ++i) older.Poll();
  ASSERT_EQ(older.phase(), LobbyQuery::Phase::Failed);
  EXPECT_TRUE(older.noLobby());

  LobbyQuery missing(std::make_unique<testing::RefusedLink>(), {});
  // RefusedLink is closed from the start and has nothing to read, so one poll is enough to fail.
  missing.Poll();
  ASSERT_EQ(missing.phase(), LobbyQuery::Phase::Failed);
  // Both cases end in Failed; only this flag and the failure text keep them apart.
  EXPECT_FALSE(missing.noLobby());
  EXPECT_EQ(missing.failure(), "Could not reach the server. Is it running at this address?");
  EXPECT_EQ(PlaceOutcomeMessage(protocol::PlaceOutcome::Full), "Every arena is full. Try again in a moment.");
}

}  // namespace
}  // namespace wl
