#pragma once
// The match on this screen while playing online: the server's arena drawn with the game's
// own snakes and pellets. Other players' snakes are pooled snakes placed in the population
// (so the scoreboard, minimap, name tags and crown see them as they see computer snakes),
// their heads drawn from the snapshots through the interpolation buffers, their bodies
// following by the game's follow rule; pellets are the food field's. Your own snake is the
// player's snake, predicted from your input at once and reconciled with the server's. The
// arena's own computer snakes and pellets are held off while online, and come back after.
//
// Deaths are the server's: yours runs the game's death when its event arrives, with who ended
// you on the game-over card, and continuing joins the arena again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/client/lobby_query.h"
#include "online/client/online_session.h"
#include "online/client/own_snake_predictor.h"
#include "online/client/remote_view.h"
#include "online/protocol/quantization.h"
#include "online_play/own_head_step.h"
#include "online_play/remote_snake_controller.h"
#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace wl {

class Food;
class ScoreboardHighlight;
class Snake;

class OnlineMatch : public Behaviour {
 public:
  // Makes the connection for a session; the game's WebSocket unless a test puts its own.
  std::function<std::unique_ptr<MessageLink>(const std::string& url)> connect = MakeWebSocketLink;
  // Called when a session ends by itself (not by Leave), with the message for the player.
  std::function<void(const std::string& message)> onEnded;
  // Called when the server welcomes this client (the scene starts the run if none plays).
  std::function<void()> onWelcomed;

  // Asks the lobby of the server at `url` (ws:// or wss://) where to play and joins that arena
  // (the server's own, when it has no lobby); leaves any arena joined before. When the server
  // is lost later, the player is told, and placed again through the lobbies the answer named.
  void Join(const std::string& url);
  // Leaves the arena: the offline arena comes back.
  void Leave();

  // The rings' colour of a player who never chose one: the look board's default skin.
  Color unchosenRing = Color::white();
  bool online() const { return session_ != nullptr || placing(); }
  // The lobby is being asked where to play.
  bool placing() const { return lobby_ != nullptr || askPending_; }
  // A Join was asked for in this run, whatever came of it.
  bool everJoined() const { return !url_.empty(); }
  bool playing() const { return session_ != nullptr && session_->phase() == OnlineSession::Phase::Playing; }
  // Snapshots received over every session of this run.
  int64_t snapshotsReceived() const { return snapshotsBefore_ + (session_ ? session_->snapshotsReceived() : 0); }
  const std::string& lastEndMessage() const { return lastEndMessage_; }
  const RemoteView* view() const { return view_.get(); }
  // Another player's snake on this screen, by the server's id; nullptr when not in view.
  Snake* RemoteSnake(uint32_t id) const;
  float largestCorrection() const { return predictor_ ? predictor_->largestCorrection() : 0.0f; }

  void OnDestroy() override;
  void Update() override;

 private:
  struct Remote {
    Snake* snake = nullptr;
    std::string name;
    protocol::SnakeLook look;  // as its player dressed it
    float savedSpeed = 0.0f;   // the pooled snake's own speed, given back when it leaves
    RemoteSnakeController controller;
    // The body it came into view with, laid the first time it is drawn.
    std::vector<Vector3> enteredBody;
  };
  using Predictor = OwnSnakePredictor<OwnHead, OwnIntent>;

  // Local seconds by the game's clock: arrivals and frames are timed alike.
  static double Now();
  void StartSession();
  void AskLobby();
  void SendLobbyQuestion();
  void PollLobby();
  // The lobbies again, round after round, the lost server's last, after a pause of `wait` seconds.
  void PlaceAgain(double wait);
  void StopPlacing(const std::string& message);
  void LogVisit() const;
  void EndSession(std::string message);
  void HoldOffOfflineArena();
  void OnWelcome();
  void TakeSnapshot(const protocol::DecodedSnapshot& snapshot, double now);
  void TakeEvents(const protocol::Events& events);
  void TakePellets(const protocol::DecodedSnapshot& snapshot);
  void DrawRemotes();
  void ShowScoreboard();
  ScoreboardHighlight* Highlight();  // the board's, found once
  void PredictOwn(float dt);
  void AcknowledgeOnly(float dt);
  void DrawOwn();
  void RejoinAfterDeath();
  bool BackAtTheMenu() const;
  void Place(Remote& remote, const RemoteHeadState& head);
  void KeepEnteredBody(Remote& remote, const protocol::EnteredSnake& entered) const;
  // The snake the server's scoreboard has first; nullptr when it is not on this screen.
  const Snake* Leader() const;
  void CrownLeader();
  void RemoveRemote(uint32_t id);
  void ClearWorld();
  protocol::Hello MakeHello();
  static protocol::ViewSize CurrentView();

  std::string url_;
  std::unique_ptr<LobbyQuery> lobby_;
  bool askPending_ = false;  // a lobby question waits for askAt_
  bool placedByLobby_ = false;
  int turnAways_ = 0;                 // arenas that turned the player away since the last welcome
  std::vector<std::string> lobbies_;  // servers to ask where to play, the one given first
  size_t nextLobby_ = 0;
  int roundsLeft_ = 0;  // rounds through the lobbies before the player is told it failed
  double askAt_ = 0.0;  // when the next lobby question may go
  std::unique_ptr<OnlineSession> session_;
  ScoreboardHighlight* highlight_ = nullptr;
  std::unique_ptr<RemoteView> view_;
  std::unique_ptr<Predictor> predictor_;
  std::optional<protocol::PositionQuantizer> quantizer_;
  HeadTuning tuning_;
  float savedPlayerSpeed_ = 0.0f;
  bool welcomed_ = false;
  bool ownDead_ = false;
  bool sawGameOver_ = false;  // after your death, the game-over card came
  bool playedHere_ = false;   // a run of this visit was played
  double tickTime_ = 0.0;     // time owed to the predictor's fixed ticks
  float targetHeading_ = 0.0f;
  uint32_t lastInputApplied_ = 0;
  uint32_t lastSequence_ = 0;  // of the newest input sent
  std::map<uint32_t, std::unique_ptr<Remote>> remotes_;
  std::map<uint32_t, Food*> pellets_;
  protocol::ViewSize sentView_;            // the view the server was last told of
  std::optional<protocol::Events> board_;  // the server's latest scoreboard
  int64_t snapshotsBefore_ = 0;
  std::string lastEndMessage_;
};

}  // namespace wl
