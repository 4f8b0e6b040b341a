#include "server/fleet/placed_client.h"

#include <algorithm>

#include "online/client/message_link.h"

namespace wl::server {
namespace {

// As the game: a first placement is tried once round the lobbies; after a server is lost, for
// many rounds a second apart (its entry stays listed for a few seconds).
constexpr int kFirstRounds = 3;
constexpr int kLostRounds = 30;
constexpr double kRoundPauseSeconds = 1.0;

}  // namespace

PlacedClient::PlacedClient(const std::string& lobbyUrl, LoadClientOptions options, double now)
    : options_(std::move(options)), lobbies_{lobbyUrl}, roundsLeft_(kFirstRounds), startedAt_(now) {
  Ask(now);
}

void PlacedClient::Ask(double now) {
  askAt_ = now;
  protocol::LobbyAsk ask;
  ask.name = options_.name;
  query_ = std::make_unique<LobbyQuery>(MakeWebSocketLink(lobbies_[next_]), ask);
}

void PlacedClient::AskNext(const std::string& failure, double now) {
  query_.reset();
  if (++next_ < lobbies_.size()) {
    Ask(now);
    return;
  }
  next_ = 0;
  if (--roundsLeft_ <= 0) {
    why_ = failure;
    return;
  }
  askAt_ = now + kRoundPauseSeconds;
}

void PlacedClient::Answered(const protocol::LobbyAnswer& answer, double now) {
  query_.reset();
  for (const std::string& other : answer.lobbies) {
    if (std::find(lobbies_.begin(), lobbies_.end(), other) == lobbies_.end()) lobbies_.push_back(other);
  }
  if (answer.outcome != protocol::PlaceOutcome::Placed) {
    AskNext(PlaceOutcomeMessage(answer.outcome), now);
    return;
  }
  address_ = answer.address;
  client_ = std::make_unique<LoadClient>(address_, options_);
}

void PlacedClient::Poll(double now) {
  if (failed()) return;
  if (client_) {
    client_->Poll(now);
    if (client_->welcomed() && placementSeconds_ == 0) placementSeconds_ = now - startedAt_;
    if (!client_->closed()) return;
    const auto& close = client_->closeMessage();
    const bool lost = client_->welcomed() && (!close || close->reason == protocol::CloseReason::ServerShutdown);
    // Never welcomed where the lobby sent it: that arena filled meanwhile, or its server has
    // just gone and the lobby did not know yet. Another round of the lobbies, then.
    const bool turnedAway = !client_->welcomed() && (close ? close->reason == protocol::CloseReason::ArenaFull : true);
    if (!lost && !(turnedAway && roundsLeft_-- > 0)) {
      why_ = close ? close->text : net::Describe(client_->transportReason());
      return;
    }
    client_.reset();
    if (!lost) {  // the rounds go on
      next_ = 0;
      askAt_ = now + kRoundPauseSeconds;
      return;
    }
    // Its server is gone: the lobbies again, the lost one last.
    ++replacements_;
    const auto at = std::find(lobbies_.begin(), lobbies_.end(), address_);
    if (at != lobbies_.end()) std::rotate(at, at + 1, lobbies_.end());
    next_ = 0;
    roundsLeft_ = kLostRounds;
    Ask(now);
    return;
  }
  if (!query_) {
    if (now >= askAt_) Ask(now);
    return;
  }
  query_->Poll();
  // Copied: answering ends the question.
  if (query_->phase() == LobbyQuery::Phase::Answered) {
    const protocol::LobbyAnswer answer = query_->answer();
    Answered(answer, now);
  } else if (query_->phase() == LobbyQuery::Phase::Failed) {
    const std::string failure = query_->failure();
    AskNext(failure, now);
  }
}

void PlacedClient::Leave() {
  query_.reset();
  if (client_) client_->Leave();
}

}  // namespace wl::server
