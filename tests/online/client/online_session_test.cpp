/*
 * Drives an OnlineSession with local time passed in by hand, so no test has to wait for a real
 * clock. Most tests join it to a FakeArena through Visit, whose Run steps the arena before polling
 * the session, so that a poll can read what the tick just sent. The tests of a refused, missing or
 * garbage link build the session directly and look at how it ends and what it says.
 */
#include "online/client/online_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "online/client/arena_link.h"
#include "online/client/fake_arena.h"
#include "online/protocol/any_message.h"

namespace wl {
namespace {

using testing::ArenaLink;
using testing::FakeArena;

// The view is given in its quantized form, here from a half height of 30 and an aspect of 16:9.
protocol::Hello TestHello() {
  protocol::Hello hello;
  hello.name = "Wren";
  hello.view = {protocol::QuantizeViewHalfHeight(30.0f), protocol::QuantizeAspect(16.0f / 9.0f)};
  return hello;
}

// The arena is declared before the session, so it is destroyed after the session and the link the
// session owns, which was built on that arena.
struct Visit {
  explicit Visit(FakeArena::Options options = {}) : arena(std::move(options)) {
    auto owned = std::make_unique<ArenaLink>(arena);
    // Taken before the move gives the link away; the pointer is good only while the session keeps
    // the link.
    link = owned.get();
    session = std::make_unique<OnlineSession>(std::move(owned), TestHello());
  }
  // Server ticks at 60 a second, the session polled after each.
  void Run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      arena.Step();
      now += 1.0 / 60.0;
      session->Poll(now);
    }
  }
  FakeArena arena;
  ArenaLink* link = nullptr;
  std::unique_ptr<OnlineSession> session;
  double now = 0.0;
};

TEST(OnlineSessionTest, SaysHelloWhenTheLinkOpensAndPlaysOnTheWelcome) {
  Visit v;
  // The arena has not stepped yet, so the hello checked below can only come from this poll.
  v.session->Poll(0.0);
  ASSERT_TRUE(v.arena.hello().has_value());
  EXPECT_EQ(v.arena.hello()->name, "Wren");
  EXPECT_EQ(v.arena.hello()->protocolVersion, protocol::kProtocolVersion);
  v.Run(1);
  ASSERT_EQ(v.session->phase(), OnlineSession::Phase::Playing);
  EXPECT_EQ(v.session->welcome()->ownSnakeId, FakeArena::kOwnId);
}

TEST(OnlineSessionTest, DecodesSnapshotsAgainstTheViewsItAcknowledged) {
  Visit v;
  v.Run(4);  // the first snapshot is a keyframe
  ASSERT_EQ(v.session->snapshotsReceived(), 1);
  for (int i = 0; i < 60; ++i) {
    EXPECT_TRUE(v.session->SendInput(static_cast<uint16_t>(i + 1), protocol::QuantizeHeading(90.0f), false));
    v.Run(1);
  }
  // Every later snapshot was coded against an acknowledged view, and each one decoded.
  EXPECT_EQ(v.session->snapshotsReceived(), 21);
  EXPECT_EQ(v.session->phase(), OnlineSession::Phase::Playing);
  // Snapshots fall on every third tick: 4 + 60 ticks make 64, the newest snapshot is from 64 - 1 =
  // 63, and 63 / 3 gives the 21 counted above.
  EXPECT_EQ(v.session->newestSnapshotTick(), v.arena.tick() - v.arena.tick() % 3);
  const std::vector<protocol::DecodedSnapshot> snapshots = v.session->TakeSnapshots();
  ASSERT_EQ(snapshots.size(), 21u);
  EXPECT_TRUE(snapshots.back().header.hasBaseline);
  ASSERT_EQ(snapshots.front().entered.size(), 2u);
  EXPECT_EQ(snapshots.front().entered[1].details.name, FakeArena::kRemoteName);
  // Taking the snapshots empties the session's store, so each one is handed out once.
  EXPECT_TRUE(v.session->TakeSnapshots().empty());
  EXPECT_EQ(v.arena.inputsReceived(), 60);
}

TEST(OnlineSessionTest, AnswersPingsAndMeasuresTheRoundTrip) {
  Visit v;
  v.Run(1);
  // Time jumps without an arena step. The ping leaves at 3.0 and its answer is read by the poll at
  // 3.25, so the round trip is the 0.25 s between the polls.
  v.now = 3.0;
  v.session->Poll(v.now);  // a ping is due: the arena answers at once
  v.now = 3.25;
  v.session->Poll(v.now);
  EXPECT_NEAR(v.session->roundTripSeconds(), 0.25, 1e-6);
}

// One way for the arena to refuse: the reason it gives and a fragment the end message must
// contain. The label only marks which case failed.
struct EndCase {
  const char* what;
  std::optional<protocol::CloseReason> refuse;
  const char* words;
};

class OnlineSessionEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(OnlineSessionEndTest, EndsWithAMessageSayingWhy) {
  const EndCase& c = GetParam();
  FakeArena::Options options;
  options.refuse = c.refuse;
  Visit v(options);
  v.Run(3);
  ASSERT_EQ(v.session->phase(), OnlineSession::Phase::Ended) << c.what;
  // Only a fragment is looked for, so the rest of the sentence may be reworded without breaking
  // the test.
  EXPECT_NE(v.session->endMessage().find(c.words), std::string::npos) << c.what << ": " << v.session->endMessage();
}

INSTANTIATE_TEST_SUITE_P(Refusals, OnlineSessionEndTest,
                         ::testing::Values(EndCase{"full", protocol::CloseReason::ArenaFull, "arena is full"},
                                           EndCase{"version", protocol::CloseReason::VersionMismatch,
                                                   "Update the game"},
                                           EndCase{"crowded", protocol::CloseReason::TooManyConnections, "too many"},
                                           EndCase{"shutdown", protocol::CloseReason::ServerShutdown, "shut down"}));

TEST(OnlineSessionTest, ARefusedConnectionSaysTheServerCouldNotBeReached) {
  OnlineSession session(std::make_unique<testing::RefusedLink>(), TestHello());
  session.Poll(0.0);
  ASSERT_EQ(session.phase(), OnlineSession::Phase::Ended);
  EXPECT_NE(session.endMessage().find("Could not reach the server"), std::string::npos);
}

TEST(OnlineSessionTest, NoNetworkEndsAtOnceWithTheSameMessage) {
  // A null link has to be accepted by the constructor; the first Poll then ends the session.
  OnlineSession session(nullptr, TestHello());
  session.Poll(0.0);
  EXPECT_EQ(session.phase(), OnlineSession::Phase::Ended);
  EXPECT_NE(session.endMessage().find("Could not reach the server"), std::string::npos);
}

TEST(OnlineSessionTest, AConnectionLostAfterJoiningSaysSo) {
  EXPECT_EQ(EndMessage({{net::CloseKind::Lost, 0, ""}, std::nullopt, true}), "The connection to the server was lost.");
  // For a timeout the last flag alone changes the wording: true gives "stopped answering", false
  // "did not answer in time".
  EXPECT_EQ(EndMessage({{net::CloseKind::TimedOut, 0, ""}, std::nullopt, true}), "The server stopped answering.");
  EXPECT_EQ(EndMessage({{net::CloseKind::TimedOut, 0, ""}, std::nullopt, false}), "The server did not answer in time.");
}

// A link that hands the session bytes no server would send.
class GarbageLink final : public MessageLink {
 public:
  // Stays Open even after Close, so the session can only end by its own decision, not because the
  // link reports a loss.
  net::ConnectionState State() const override { return net::ConnectionState::Open; }
  net::CloseReason Reason() const override { return {}; }
  // Gives its message once and returns false from then on, so a caller that reads until nothing is
  // left comes to an end.
  bool Receive(std::vector<uint8_t>& message) override {
    if (given_) return false;
    given_ = true;
    message = {5, 1, 2};  // a snapshot cut short
    return true;
  }
  bool Send(std::span<const uint8_t> message) override {
    // Copied, because a span does not own its bytes and the caller's buffer may be gone when the
    // test looks.
    sent.emplace_back(message.begin(), message.end());
    return true;
  }
  void Close(uint16_t, std::string_view) override { closed = true; }
  std::vector<std::vector<uint8_t>> sent;
  bool closed = false;

 private:
  bool given_ = false;
};

TEST(OnlineSessionTest, AMessageItCannotReadClosesWithTheReason) {
  auto owned = std::make_unique<GarbageLink>();
  GarbageLink* link = owned.get();
  OnlineSession session(std::move(owned), TestHello());
  session.Poll(0.0);
  ASSERT_EQ(session.phase(), OnlineSession::Phase::Ended);
  EXPECT_NE(session.endMessage().find("cannot read"), std::string::npos);
  // Read after the session has ended, so the session must keep its link until it is itself
  // destroyed.
  EXPECT_TRUE(link->closed);
  // An ASSERT, since the second message is indexed below.
  ASSERT_EQ(link->sent.size(), 2u);  // the hello, then the close
  protocol::ClientMessage close;
  ASSERT_EQ(protocol::DecodeClientMessage(link->sent[1], close), protocol::DecodeError::None);
  ASSERT_TRUE(std::holds_alternative<protocol::Close>(close));
  EXPECT_EQ(std::get<protocol::Close>(close).reason, protocol::CloseReason::BadMessage);
}

TEST(OnlineSessionTest, LeavingClosesNormallyAndEndsWithoutAMessage) {
  Visit v;
  v.Run(4);
  v.session->Leave();
  EXPECT_EQ(v.session->phase(), OnlineSession::Phase::Ended);
  // An empty message is what sets a chosen exit apart from the failures above, and input is
  // refused from here on.
  EXPECT_TRUE(v.session->endMessage().empty());
  EXPECT_FALSE(v.session->SendInput(1, std::nullopt, false));
}

}  // namespace
}  // namespace wl
