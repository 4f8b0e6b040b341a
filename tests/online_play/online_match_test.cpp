/*
 * Plays the whole game against a fake arena and checks what the player would see from joining to
 * leaving: snakes, food, scoreboard, crown, notices and menu. Each test replaces the match's
 * connect function before it joins, so no real network is used. OnlineGame bundles that set-up for
 * most tests; those that join during loading, lose a server or need another kind of link build the
 * Scenario themselves. Wherever an arena is stepped by hand, it goes before the game's frame, as
 * in OnlineGame::Frames. Results that need messages to travel are checked only after some frames,
 * while those of a direct call are often checked at once.
 */
#include "online_play/online_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "food/food_manager.h"
#include "match/game_manager.h"
#include "menus/keyboard_navigation.h"
#include "online/client/arena_link.h"
#include "online/client/fake_arena.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "population/scoreboard_highlight.h"
#include "snake/constants.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

using testing::ArenaLink;
using testing::FakeArena;

// The whole game, joined to a FakeArena that ticks once before each frame.
struct OnlineGame {
  // Connect is replaced only after the menu is reached and before anyone can call Join. The lambda
  // keeps this, so an OnlineGame must stay where it was built. EXPECT is used because a
  // constructor cannot return early through ASSERT.
  explicit OnlineGame(FakeArena::Options options = {}) : arena(std::move(options)) {
    EXPECT_TRUE(game.StepUntilMenu());
    match = game.objects().online.match;
    match->connect = [this](const std::string&) { return std::make_unique<ArenaLink>(arena); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The arena goes first so that what it sends in this tick is there for the same frame to
      // read.
      arena.Step();
      game.StepFrame();
    }
  }
  Scenario game;
  FakeArena arena;
  OnlineMatch* match = nullptr;
};

// Leaves height out: positions are compared on the x-z ground plane only.
float GroundDistance(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

TEST(OnlineMatchTest, JoiningStartsARunAmongTheServersSnakesOnly) {
  OnlineGame g;
  g.match->Join("ws://arena.test");
  g.Frames(120);
  ASSERT_TRUE(g.match->playing());
  EXPECT_TRUE(g.game.objects().match.gameManager->IsPlayerActive());
  Snake* rival = g.match->RemoteSnake(FakeArena::kRemoteId);
  ASSERT_NE(rival, nullptr);
  EXPECT_EQ(rival->snakeName, FakeArena::kRemoteName);
  EXPECT_EQ(rival->points, 120);
  // The scoreboard, minimap and tags list exactly the player and the server's other snake.
  const std::vector<Snake*>& all = g.game.objects().match.population->allSnakes;
  // The exact count matters: one computer snake left over from the offline arena would make it
  // three.
  EXPECT_EQ(all.size(), 2u);
  EXPECT_NE(std::find(all.begin(), all.end(), rival), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), Snake::player), all.end());
}

TEST(OnlineMatchTest, JoiningWhileTheGameLoadsStartsTheRunWhenTheMenuComes) {
  // OnlineGame will not do here, because its constructor already waits for the menu.
  Scenario game;
  FakeArena arena;
  OnlineMatch* match = game.objects().online.match;
  match->connect = [&](const std::string&) { return std::make_unique<ArenaLink>(arena); };
  match->Join("ws://arena.test");  // as --connect does, before the first frame
  // Ends as soon as the first steering input arrives, which shows the run has begun. The limit of
  // 600 frames turns a join that never happens into a failed check, not a hang.
  for (int i = 0; i < 600 && arena.inputsReceived() == 0; ++i) {
    arena.Step();
    game.StepFrame();
  }
  EXPECT_TRUE(game.objects().match.gameManager->IsPlayerActive());
  EXPECT_GT(arena.inputsReceived(), 0);
  EXPECT_NE(match->RemoteSnake(FakeArena::kRemoteId), nullptr);
  // A newcomer who chose no colours is seen in the game's default skin, not blank white.
  ASSERT_TRUE(arena.hello().has_value());
  EXPECT_EQ(arena.hello()->look.rings[0], (protocol::Rgb{120, 220, 120}));
}

TEST(OnlineMatchTest, AnotherSnakeIsDrawnWhereTheServerHadItWithinTheQuantisation) {
  OnlineGame g;
  g.match->Join("ws://arena.test");
  g.Frames(90);
  // Twice the quantiser's largest error, plus a little slack for float rounding.
  const float bound = 2.0f * g.arena.quantizer().MaxError() + 1e-4f;
  for (int i = 0; i < 120; ++i) {
    g.Frames(1);
    Snake* rival = g.match->RemoteSnake(FakeArena::kRemoteId);
    ASSERT_NE(rival, nullptr);
    const Vector3 drawn = rival->snakeHead->transform()->position();
    // The server's position is taken at the tick being drawn, not at its newest one. Otherwise the
    // deliberate delay would be measured as a drawing error.
    const Vector3 server = g.arena.RemoteAt(g.match->view()->renderTick());
    ASSERT_LE(GroundDistance(drawn, server), bound) << "frame " << i;
  }
  // About 100 ms behind the server, never run dry on a steady link.
  EXPECT_NEAR(g.match->view()->delaySeconds(), 0.1, 0.02);
  EXPECT_EQ(g.match->view()->dryFrames(), 0);
}

TEST(OnlineMatchTest, YourSnakeTurnsAtOnceAndAgreesWithTheServer) {
  OnlineGame g;
  g.match->Join("ws://arena.test");
  g.Frames(60);
  g.game.Steer(1.0f, 0.0f);  // full right: towards +x
  // Three frames are fewer than the view's delay of about 100 ms, so a turn seen by now has to
  // come from local prediction.
  g.Frames(3);
  Transform* head = Snake::player->snakeHead->transform();
  EXPECT_GT(head->eulerAngles().y, 1.0f);  // already turning, before any snapshot could say so
  g.Frames(240);
  // A heading of 90 degrees about y faces +x, the way the stick was pushed.
  EXPECT_NEAR(head->eulerAngles().y, 90.0f, 1.0f);
  // Drawn where the server has it, but for the inputs it has not applied yet (none wait here).
  EXPECT_LE(GroundDistance(head->position(), g.arena.own().position), 0.2f);
  // A tight limit on how far the server ever pulled the predicted head: it fails if the two step
  // their heads differently, even when they end up in the same place.
  EXPECT_LT(g.match->largestCorrection(), 0.05f);
}

TEST(OnlineMatchTest, YourDeathIsTheServersAndTheGameOverSaysWhoEndedYou) {
  OnlineGame g;
  g.match->Join("ws://arena.test");
  g.Frames(60);
  // The victim comes first, then the one who ended it, then whether it was head-on. The checks
  // below expect the last two to reach the player's endedBy.
  g.arena.Kill(FakeArena::kOwnId, FakeArena::kRemoteId, true);
  g.Frames(240);
  EXPECT_TRUE(g.game.objects().match.gameManager->gameOverCanvas->activeInHierarchy());
  EXPECT_EQ(Snake::player->endedBy.name, FakeArena::kRemoteName);
  EXPECT_TRUE(Snake::player->endedBy.headOn);
  // The remains are the server's to lay: the pellets on the field are the snapshots' only.
  g.Frames(60);
  int pellets = 0;
  g.game.objects().foodManager->ForEachLiveFood([&](const Food*) { ++pellets; });
  // Pellets dropped locally by the dead snake would raise the count above the arena's four.
  EXPECT_EQ(pellets, 4);
}

TEST(OnlineMatchTest, ContinuingJoinsAgainAndGoingHomeLeaves) {
  OnlineGame g;
  g.match->Join("ws://arena.test");
  g.Frames(60);
  GameManager* gm = g.game.objects().match.gameManager;
  g.arena.Kill(FakeArena::kOwnId, FakeArena::kRemoteId, false);
  g.Frames(240);
  ASSERT_TRUE(gm->gameOverCanvas->activeInHierarchy());
  // Continue, closing the house ad in the way as a player would.
  for (int i = 0; i < 600 && !gm->IsPlayerActive(); ++i) {
    AdManager::instance->houseAds().Close();
    if (gm->gameOverCanvas->activeInHierarchy()) gm->OnReplayButtonPressed();
    g.Frames(1);
  }
  g.Frames(60);
  // One hello for the first join and one for continuing. A third would mean that repeated presses
  // had joined more than once.
  EXPECT_EQ(g.arena.hellos(), 2);
  EXPECT_TRUE(g.match->playing());
  EXPECT_TRUE(gm->IsPlayerActive());
  // A second death, and this time the game-over card's home.
  g.arena.Kill(FakeArena::kOwnId, FakeArena::kRemoteId, false);
  g.Frames(240);
  // The same loop as above, but it waits for the menu, not for a new run.
  for (int i = 0; i < 600 && !g.game.objects().menuUI->activeInHierarchy(); ++i) {
    AdManager::instance->houseAds().Close();
    if (gm->gameOverCanvas->activeInHierarchy()) gm->OnGameOverPlayButton();
    g.Frames(1);
  }
  g.Frames(5);
  // Going home must end the connection as well as the run, so online() is checked here, not
  // playing().
  EXPECT_FALSE(g.match->online());
  EXPECT_TRUE(g.game.objects().menuUI->activeInHierarchy());
}

TEST(OnlineMatchTest, ARefusedServerShowsItsMessageAndTheMenuComesBack) {
  Scenario game;
  ASSERT_TRUE(game.StepUntilMenu());
  const GameSceneObjects& o = game.objects();
  // This link stands for a server that cannot be reached at all; an arena that answers but turns
  // the player away is tested separately below.
  o.online.match->connect = [](const std::string&) { return std::make_unique<testing::RefusedLink>(); };
  const size_t offlineSnakes = o.match.population->allSnakes.size();
  ASSERT_NE(o.onlineButton, nullptr);
  o.onlineButton->onClick.Invoke();
  game.StepFrames(3);
  ASSERT_TRUE(o.online.notice->activeInHierarchy());
  EXPECT_NE(o.online.noticeText->text.find("Could not reach the server"), std::string::npos);
  // The notice stays up until its own menu button is pressed, and that press has to bring the menu
  // back.
  o.online.noticeMenuButton->onClick.Invoke();
  game.StepFrames(3);
  EXPECT_FALSE(o.online.notice->activeInHierarchy());
  EXPECT_TRUE(o.menuUI->activeInHierarchy());
  EXPECT_FALSE(o.match.gameManager->IsPlayerActive());
  // The offline arena was never touched.
  EXPECT_GE(o.match.population->allSnakes.size(), offlineSnakes);
}

TEST(OnlineMatchTest, AFullArenaSaysSo) {
  FakeArena::Options options;
  // Here the connection works and the arena itself says no, so its reason has to reach the notice
  // in place of the general message.
  options.refuse = protocol::CloseReason::ArenaFull;
  OnlineGame g(options);
  g.game.objects().onlineButton->onClick.Invoke();
  g.Frames(5);
  EXPECT_NE(g.game.objects().online.noticeText->text.find("arena is full"), std::string::npos);
  // The refusal alone ends the online state, before any button on the notice is pressed.
  EXPECT_FALSE(g.match->online());
}

TEST(OnlineMatchTest, LeavingGivesTheArenaBackToTheComputerSnakes) {
  OnlineGame g;
  g.match->Join("ws://arena.test");
  g.Frames(120);
  Snake* rival = g.match->RemoteSnake(FakeArena::kRemoteId);
  ASSERT_NE(rival, nullptr);
  g.match->Leave();
  // Leave puts the snake away within the call, with no frame needed. The pointer can still be read
  // because the snake is switched off, not destroyed.
  EXPECT_FALSE(rival->gameObject()->activeSelf());
  EXPECT_EQ(rival->speed, 5.0f);  // the pooled snake moves again when the arena takes it
  g.Frames(600);
  EXPECT_GT(g.game.objects().match.population->allSnakes.size(), 5u);
  int pellets = 0;
  g.game.objects().foodManager->ForEachLiveFood([&](const Food*) { ++pellets; });
  // Far more than the few pellets an arena sends, so the offline food has been laid out again.
  EXPECT_GT(pellets, 100);
}

TEST(OnlineMatchTest, PeopleSeeEachOtherAsTheyDressed) {
  OnlineGame g;
  // As the colour screen leaves it: three rings chosen, the second and third unlocked.
  PlayerPrefs::SetString("First_ColorValue", "1,0,0,1");
  PlayerPrefs::SetString("Second_ColorValue", "0,1,0,1");
  PlayerPrefs::SetString("Third_ColorValue", "0,0,1,1");
  PlayerPrefs::SetInt("SecondColorAvailability", 1);
  PlayerPrefs::SetInt("ThirdColorAvailability", 1);
  g.match->Join("ws://arena.test");
  g.Frames(120);  // past the half second after which the pool dresses a new snake its own way
  ASSERT_TRUE(g.arena.hello().has_value());
  const protocol::SnakeLook& sent = g.arena.hello()->look;
  EXPECT_EQ(sent.ringCount, 3);
  EXPECT_EQ(sent.rings[0], (protocol::Rgb{255, 0, 0}));
  EXPECT_EQ(sent.rings[1], (protocol::Rgb{0, 255, 0}));
  EXPECT_EQ(sent.rings[2], (protocol::Rgb{0, 0, 255}));

  Snake* rival = g.match->RemoteSnake(FakeArena::kRemoteId);
  ASSERT_NE(rival, nullptr);
  const protocol::SnakeLook look = FakeArena::RemoteLook();
  EXPECT_EQ(rival->curMaskNo, look.mask);
  ASSERT_GT(rival->snakePieces.size(), 3u);
  // Starts at the second piece; the first is left out of this check.
  for (size_t i = 1; i < rival->snakePieces.size(); ++i) {
    const Color c = rival->snakePieces[i]->spriteRenderer->color;
    // The rings repeat along the body by piece index: piece 3 wears ring 0, piece 4 ring 1, piece
    // 5 ring 2.
    const protocol::Rgb& ring = look.rings[i % 3];
    // The expected colour borrows the piece's own alpha, so this line tests red, green and blue
    // only. Alpha is held near 0.5 by the next check.
    EXPECT_EQ(c, (Color{ring.r / 255.0f, ring.g / 255.0f, ring.b / 255.0f, c.a})) << "piece " << i;
    EXPECT_NEAR(c.a, 0.5f, 0.01f) << "piece " << i;
  }
  // Back in the pool, the snake dresses as a computer snake again.
  g.match->Leave();
  EXPECT_FALSE(rival->wearsLook());
}

TEST(OnlineMatchTest, TheServersPlaceForYouPicksYourRowWhenTwoPeopleShareAName) {
  OnlineGame g;
  g.match->Join("ws://arena.test");
  g.Frames(120);
  ASSERT_TRUE(g.match->playing());
  const std::string name = Snake::player->snakeName;
  // Two rows with the same name, and the server says the player is second. The name alone could
  // not tell them apart.
  g.arena.SendScoreboard({{name, 300}, {name, 120}}, 2);
  g.Frames(3);
  auto* board = FindObjectOfType<ScoreboardHighlight>(true);
  ASSERT_TRUE(board != nullptr && board->names.size() > 1);
  EXPECT_EQ(board->names[0]->text, name);
  EXPECT_EQ(board->names[0]->color, board->normalColor);
  // Places count from 1, so place 2 is names[1]. The first row must keep the normal colour
  // although its name matches too.
  EXPECT_EQ(board->names[1]->color, board->playerColor);
  g.match->Leave();
  // A place kept after leaving would still refer to a scoreboard that is no longer shown.
  EXPECT_FALSE(board->serverPlace.has_value());
}

TEST(OnlineMatchTest, ASnakeComingIntoViewShowsItsWholeBodyAtOnce) {
  FakeArena::Options options;
  options.remotePoints = 1200;
  options.remoteBodyPieces = 59;  // what 1200 points make at scale 1
  OnlineGame g(options);
  g.match->Join("ws://arena.test");
  Snake* rival = nullptr;
  // Steps one frame at a time so that the checks below see the very first frame with the snake in
  // it.
  for (int i = 0; i < 300 && rival == nullptr; ++i) {
    g.Frames(1);
    rival = g.match->RemoteSnake(FakeArena::kRemoteId);
  }
  ASSERT_NE(rival, nullptr);
  // On the first frame it is drawn: every piece, one unit apart along its chain.
  const std::vector<Piece*> laid = rival->snakePieces;
  ASSERT_EQ(laid.size(), 59u);
  EXPECT_NEAR(static_cast<int>(laid.size()), rival->GetSnakeParts(), 1);
  const float bound = 2.0f * g.arena.quantizer().MaxError() + 1e-4f;
  for (size_t i = 0; i < laid.size(); ++i) {
    const Vector3 at = laid[i]->transform()->position();
    EXPECT_NEAR(at.z, 12.0f, bound) << "piece " << i;
    // Each piece lies one unit further towards -x than the one before it, all at z 12, so the body
    // is a straight line behind the head.
    if (i > 0) { EXPECT_NEAR(laid[i - 1]->transform()->position().x - at.x, 1.0f, bound) << "piece " << i; }
  }
  // The pieces start a frame after they were laid, and still wear the snake's scale.
  for (int frame = 0; frame < 3; ++frame) {
    g.Frames(1);
    for (size_t i = 0; i < laid.size(); ++i) {
      // The scale is read afresh every frame, since it is still settling while the pieces start.
      EXPECT_EQ(laid[i]->transform()->localScale(), Vector3::one() * rival->referenceScale)
          << "piece " << i << ", frame " << frame;
    }
  }
  // The start-up a pooled snake runs after 0.7 s leaves the laid body be; from then on the
  // body follows its points as any snake's does (here a little fewer as its scale settles).
  g.Frames(60);
  EXPECT_NEAR(static_cast<int>(rival->snakePieces.size()), rival->GetSnakeParts(), 1);
  ASSERT_GT(rival->snakePieces.size(), 50u);
  // The first piece must be the same object as at the start, which shows that the body was kept
  // and not laid again.
  EXPECT_EQ(rival->snakePieces.front(), laid.front());
  EXPECT_LE(GroundDistance(rival->snakePieces.front()->transform()->position(),
                           rival->snakeHead->transform()->position()),
            1.5f);
}

TEST(OnlineMatchTest, OnlyTheServersLeaderWearsTheCrownWhenNamesAreShared) {
  FakeArena::Options options;
  options.twinPoints = 400;  // a second "Rival"
  OnlineGame g(options);
  // Set before Join so that the run starts under the shared name.
  PlayerPrefs::SetString(Constants::prefstr_Username, FakeArena::kRemoteName);  // and you a third
  g.match->Join("ws://arena.test");
  g.Frames(120);
  ASSERT_TRUE(g.match->playing());
  Snake* rival = g.match->RemoteSnake(FakeArena::kRemoteId);
  Snake* twin = g.match->RemoteSnake(FakeArena::kTwinId);
  ASSERT_TRUE(rival != nullptr && twin != nullptr);
  ASSERT_EQ(Snake::player->snakeName, FakeArena::kRemoteName);
  // A snake without a crown object counts as not crowned.
  auto crowned = [](const Snake* s) { return s->crownObject != nullptr && s->crownObject->activeSelf(); };
  struct Board {
    std::vector<protocol::ScoreRow> top;
    uint16_t ownRank;
    bool you, rival, twin;
  };
  const std::string name = FakeArena::kRemoteName;
  // The rows have no ids, so the leader is told by name, own rank and points. In the first case
  // you are third and 400 matches the twin. In the second your rank is 1, so it is you. In the
  // third 130 lies near the rival's 120 and far from the twin's 400, so an exact match is not
  // needed. In the fourth nobody in view has the leader's name.
  for (const Board& b : {Board{{{name, 400}, {name, 120}, {name, 50}}, 3, false, false, true},
                         Board{{{name, 900}, {name, 400}, {name, 120}}, 1, true, false, false},
                         Board{{{name, 130}, {name, 50}, {"Other", 20}}, 2, false, true, false},
                         Board{{{"Far away", 2000}, {name, 400}, {name, 120}}, 3, false, false, false},
                         // The leader of the shared name is out of view; the two in view are
                         // the second and third rows.
                         Board{{{name, 2000}, {name, 400}, {name, 120}, {name, 50}}, 4, false, false, false}}) {
    // The cases share one match, so each also checks that the crown leaves its last wearer: the
    // twin has it after the first case and must lose it in the second.
    g.arena.SendScoreboard(b.top, b.ownRank);
    g.Frames(3);
    EXPECT_EQ(crowned(Snake::player), b.you) << b.top[0].points;
    EXPECT_EQ(crowned(rival), b.rival) << b.top[0].points;
    EXPECT_EQ(crowned(twin), b.twin) << b.top[0].points;
  }
}

TEST(OnlineMatchTest, TheOnlineControlIsOnTheMenuForKeysMouseAndTouch) {
  Scenario game;
  ASSERT_TRUE(game.StepUntilMenu());
  const GameSceneObjects& o = game.objects();
  ASSERT_NE(o.onlineButton, nullptr);
  EXPECT_TRUE(o.onlineButton->gameObject()->activeInHierarchy());
  const KeyboardNavigation* keys = o.menuUI->GetComponent<KeyboardNavigation>();
  ASSERT_NE(keys, nullptr);
  // Arrow keys move among these items, so a button missing from the list could be clicked but not
  // reached from the keyboard.
  EXPECT_TRUE(std::any_of(keys->items.begin(), keys->items.end(), [&](const KeyboardNavigation::Item& item) {
    return item.control == o.onlineButton->gameObject();
  }));
}

TEST(OnlineMatchTest, TheServerAddressIsASettingTheOnlineControlJoins) {
  Scenario game;
  ASSERT_TRUE(game.StepUntilMenu());
  const GameSceneObjects& o = game.objects();
  std::string joined;
  // Notes the address and then refuses, so no attempt turns into a run and the button can be
  // pressed again for the next address.
  o.online.match->connect = [&](const std::string& url) {
    joined = url;
    return std::make_unique<testing::RefusedLink>();
  };
  InputField* field = o.settings.serverField;
  ASSERT_NE(field, nullptr);
  // Nothing stored: the local server.
  o.onlineButton->onClick.Invoke();
  EXPECT_EQ(joined, "ws://127.0.0.1:7400");
  struct Typed {
    const char* typed;
    const char* stored;
  };
  for (const Typed& t :
       {Typed{"  arena.example.org:9000 ", "ws://arena.example.org:9000"},
        Typed{"wss://arena.example.org", "wss://arena.example.org"}, Typed{"   ", "ws://127.0.0.1:7400"}}) {
    field->onEndEdit.Invoke(t.typed);
    EXPECT_EQ(game.prefs().GetString("PREFS_ONLINE_SERVER", ""), t.stored) << t.typed;
    // The field shows the cleaned address too, so the player sees what will be joined.
    EXPECT_EQ(field->text(), t.stored);
    o.onlineButton->onClick.Invoke();
    EXPECT_EQ(joined, t.stored);
  }
}

// A link to an arena whose server can be lost at once, as a killed one is.
class LosableLink final : public MessageLink {
 public:
  // The flag is held by reference, so setting the test's bool drops every link made with it at
  // once. Both the flag and the arena must outlive the link.
  LosableLink(FakeArena& arena, const bool& lost) : inner_(arena), lost_(lost) {}
  net::ConnectionState State() const override { return lost_ ? net::ConnectionState::Closed : inner_.State(); }
  net::CloseReason Reason() const override {
    return lost_ ? net::CloseReason{net::CloseKind::Lost, 0, "reset"} : inner_.Reason();
  }
  // Once lost, even messages already waiting in the inner link are withheld, so the game cannot go
  // on living from a backlog.
  bool Receive(std::vector<uint8_t>& message) override { return !lost_ && inner_.Receive(message); }
  bool Send(std::span<const uint8_t> message) override { return !lost_ && inner_.Send(message); }
  void Close(uint16_t code, std::string_view text) override { inner_.Close(code, text); }

 private:
  ArenaLink inner_;
  const bool& lost_;
};

TEST(OnlineMatchTest, ALostServerIsSaidAndTheLobbiesPlaceThePlayerInAnotherArena) {
  FakeArena::Options first;
  first.address = "ws://a.test";
  // The player joins only the first address, so the second can be learnt only from this list.
  first.otherLobbies = {"ws://b.test"};
  FakeArena::Options second;
  second.address = "ws://b.test";
  FakeArena a(first), b(second);
  bool aLost = false;
  Scenario game;
  ASSERT_TRUE(game.StepUntilMenu());
  OnlineMatch* match = game.objects().online.match;
  std::vector<std::string> asked;
  // The return type is spelled out because the two branches make different kinds of link.
  match->connect = [&](const std::string& url) -> std::unique_ptr<MessageLink> {
    asked.push_back(url);
    if (url == "ws://a.test") return std::make_unique<LosableLink>(a, aLost);
    return std::make_unique<ArenaLink>(b);
  };
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      // Both arenas run in every frame, so the second is live before it is needed.
      a.Step();
      b.Step();
      game.StepFrame();
    }
  };
  match->Join("ws://a.test");
  frames(120);
  ASSERT_TRUE(match->playing());
  ASSERT_TRUE(a.welcomed());
  EXPECT_EQ(asked, (std::vector<std::string>{"ws://a.test", "ws://a.test"})) << "the lobby, then the arena";

  aLost = true;
  // A single frame, because the next arena could already have replaced the notice after a few
  // more.
  frames(1);  // the frame it is noticed in (over these links the next arena answers at once)
  EXPECT_EQ(match->lastEndMessage(), "The server was lost. Finding you another arena...");
  EXPECT_TRUE(game.objects().online.notice->activeInHierarchy());
  EXPECT_EQ(game.objects().online.noticeText->text, "The server was lost. Finding you another arena...");
  frames(240);
  EXPECT_TRUE(b.welcomed()) << "placed by the other lobby";
  EXPECT_EQ(b.lobbyAsks(), 1);
  EXPECT_TRUE(match->playing());
  EXPECT_FALSE(game.objects().online.notice->activeInHierarchy()) << "the notice goes once playing again";
  // Two connections to the first address and two to the second. Another try at the lost server
  // would make five.
  EXPECT_EQ(asked.size(), 4u) << "the other lobby first, then its arena";
}

}  // namespace
}  // namespace wl
