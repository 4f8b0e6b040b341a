// The leaderboard screen with an online server that answers: everyone's boards, all time and
// today, with the player's rank; the board button goes round them and back to this device's.
#include "online_play/online_leaderboard.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <variant>

#include "online/client/message_link.h"
#include "online/protocol/any_message.h"
#include "online/protocol/lobby_codec.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scene/game_services_screens.h"
#include "support/scenario.h"

namespace wl {
namespace {

// A lobby that answers its one question with the boards, then closes.
class BoardsLink final : public MessageLink {
 public:
  // The answer is copied into the link, but askedFor is a borrowed pointer, so the test's string
  // has to outlive every link it hands out.
  explicit BoardsLink(protocol::LobbyAnswer answer, std::string* askedFor)
      : answer_(std::move(answer)), asked_(askedFor) {}
  net::ConnectionState State() const override {
    // Closed is reported only once an answer was given and its queue drained. Straight after Send
    // the link still says Open, so a client that checks the state before reading cannot miss the
    // boards.
    return answered_ && pending_.empty() ? net::ConnectionState::Closed : net::ConnectionState::Open;
  }
  net::CloseReason Reason() const override { return {net::CloseKind::ClosedByPeer, 1000, "answered"}; }
  bool Receive(std::vector<uint8_t>& message) override {
    if (pending_.empty()) return false;
    message = std::move(pending_.front());
    pending_.pop_front();
    return true;
  }
  bool Send(std::span<const uint8_t> message) override {
    protocol::ClientMessage m;
    if (protocol::DecodeClientMessage(message, m) != protocol::DecodeError::None) return false;
    // Any other decodable message, or an ask without wantsScores, is accepted but gets no reply,
    // and the link then stays open.
    if (const auto* ask = std::get_if<protocol::LobbyAsk>(&m); ask != nullptr && ask->wantsScores) {
      *asked_ = ask->name;
      // Queued as encoded bytes, so the boards pass through the real codec in both directions.
      pending_.push_back(protocol::EncodeLobbyAnswer(answer_));
      answered_ = true;
    }
    return true;
  }
  void Close(uint16_t, std::string_view) override {}

 private:
  protocol::LobbyAnswer answer_;
  std::string* asked_;
  std::deque<std::vector<uint8_t>> pending_;
  bool answered_ = false;
};

bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

TEST(OnlineLeaderboardTest, TheScreenShowsEveryonesBoardsWithTheRankAndTheButtonGoesRoundThem) {
  Scenario game;
  ASSERT_TRUE(game.StepUntilMenu());
  const GameSceneObjects& o = game.objects();
  game.prefs().SetString("PlayerName", "Wren");
  protocol::LobbyAnswer answer;
  answer.hasScores = true;
  // After the rows come the player's rank and the number of people: 2 of 3 here. Rank 0 in the
  // next board means the player has no run in it.
  answer.allTime = {{{"Ada", 9000}, {"Wren", 4200}, {"Bo", 100}}, 2, 3};
  answer.today = {{{"Bo", 100}}, 0, 1};
  std::string askedFor;
  o.online.leaderboard->connect = [&](const std::string&) { return std::make_unique<BoardsLink>(answer, &askedFor); };
  GameServicesScreens& screens = *o.services.servicesScreens;

  // As the platform opens it, with this device's board.
  screens.ShowLeaderboard({{"Wren", 300, 0}}, "Wren");
  game.StepFrames(3);
  ASSERT_TRUE(On(screens.leaderboardScreen));
  EXPECT_EQ(askedFor, "Wren");
  EXPECT_EQ(screens.leaderboardSubtitle->text, "Everyone online, all time  \u00b7  you are #2 of 3");
  EXPECT_EQ(screens.rows[0].name->text, "Ada");
  // The row with the player's own name gets the star. Its score is the server's 4200, not the 300
  // this device passed in.
  EXPECT_EQ(screens.rows[1].name->text, "Wren  \u2605 your best");
  EXPECT_EQ(screens.rows[1].score->text, "4200");
  EXPECT_TRUE(On(screens.rows[2].root));
  // Three people make three rows, so the fourth must be hidden.
  EXPECT_FALSE(On(screens.rows[3].root));
  ASSERT_TRUE(On(screens.boardButton));

  Button* next = screens.boardButton->GetComponent<Button>();
  // No frame is stepped after a press: the click itself has to redraw the board.
  next->onClick.Invoke();
  EXPECT_EQ(screens.leaderboardSubtitle->text, "Everyone online, today  \u00b7  no run of yours yet");
  EXPECT_EQ(screens.rows[0].name->text, "Bo");
  // The longer board shown before filled this row, so a shorter one has to switch the spare rows
  // off.
  EXPECT_FALSE(On(screens.rows[1].root));
  next->onClick.Invoke();
  EXPECT_NE(screens.leaderboardSubtitle->text.find("on this device"), std::string::npos);
  // The third press completes the round of three boards and must bring back the same rank line.
  next->onClick.Invoke();
  EXPECT_EQ(screens.leaderboardSubtitle->text, "Everyone online, all time  \u00b7  you are #2 of 3");
}

TEST(OnlineLeaderboardTest, WithNoServerAnsweringTheScreenKeepsThisDevicesBoard) {
  Scenario game;  // its links reach no server
  ASSERT_TRUE(game.StepUntilMenu());
  const GameSceneObjects& o = game.objects();
  o.services.servicesScreens->ShowLeaderboard({}, "Wren");
  game.StepFrames(3);
  ASSERT_TRUE(On(o.services.servicesScreens->leaderboardScreen));
  EXPECT_NE(o.services.servicesScreens->leaderboardSubtitle->text.find("on this device"), std::string::npos);
  // Without online boards there is nothing to go round, so the button stays hidden.
  EXPECT_FALSE(On(o.services.servicesScreens->boardButton));
}

}  // namespace
}  // namespace wl
