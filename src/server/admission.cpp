/*
 * Each Poll tries every waiting connection once: a readable hello goes on to an arena, a lobby
 * question moves to a second list until its leaderboards are in, and a bad or late connection is
 * closed. Read and Answer return true to keep waiting and false when they are done, and Poll drops
 * the finished entries by that result. Both lists hold shared ownership of their connections, and
 * their deadlines are on the clock the caller passes as `now`.
 */
#include "server/admission.h"

#include <algorithm>
#include <string>
#include <utility>

#include "online/protocol/any_message.h"
#include "online/protocol/lobby_codec.h"
#include "population/player_name.h"
#include "server/connection_close.h"

namespace wl::server {
namespace {

// A person who typed no name (or nothing but spaces and control characters).
constexpr const char* kNamelessName = "Guest";
// How long a lobby question waits for the leaderboards before it is answered without them.
constexpr double kBoardsWaitSeconds = 2.0;

}  // namespace

Admission::Admission(std::vector<Arena*> arenas, double helloTimeoutSeconds, Fleet* fleet)
    : arenas_(std::move(arenas)), helloTimeout_(helloTimeoutSeconds), fleet_(fleet) {}

void Admission::Take(std::shared_ptr<net::ServerConnection> connection, double now) {
  waiting_.push_back({std::move(connection), now + helloTimeout_});
}

void Admission::Poll(double now) {
  // Read may move the connection out of its door, so a door it returns false for must go.
  // Questions it finds are added to `asking_`, never to the list being walked here.
  std::erase_if(waiting_, [&](Door& door) { return !Read(door, now); });
  std::erase_if(asking_, [&](Asking& asking) { return !Answer(asking, now); });
}

void Admission::AnswerLobby(std::shared_ptr<net::ServerConnection> connection, const protocol::LobbyAsk& ask,
                            double now) {
  Asking asking{std::move(connection), fleet_->Place(ask.protocolVersion), nullptr, now + kBoardsWaitSeconds};
  if (ask.wantsScores) {
    std::string name = CleanPlayerName(ask.name);
    asking.boards = fleet_->AskBoards(name.empty() ? kNamelessName : name);
  }
  // Tried at once: a question without scores is answered here and never enters the list.
  if (Answer(asking, now)) asking_.push_back(std::move(asking));
}

bool Admission::Answer(Asking& asking, double now) {
  // With the 2 second wait, a question put at 10.0 is held until its boards are ready or `now`
  // reaches 12.0. Boards that are late, or ready without an answer, leave `hasScores` unset.
  if (asking.boards && !asking.boards->ready() && now < asking.deadline) return true;
  if (asking.boards && asking.boards->ready() && asking.boards->answered()) {
    asking.answer.hasScores = true;
    asking.answer.allTime = asking.boards->allTime();
    asking.answer.today = asking.boards->today();
  }
  asking.connection->Send(protocol::EncodeLobbyAnswer(asking.answer));
  CloseWith(*asking.connection, protocol::CloseReason::Normal, "answered");
  return false;
}

bool Admission::Read(Door& door, double now) {
  net::ServerConnection& connection = *door.connection;
  std::vector<uint8_t> bytes;
  if (!connection.Receive(bytes)) {
    // State and deadline count only when no message is there to read.
    if (connection.State() == net::ConnectionState::Closed) return false;
    if (now < door.deadline) return true;
    CloseWith(connection, protocol::CloseReason::Timeout, "no hello in time");
    return false;
  }
  protocol::ClientMessage message;
  const protocol::DecodeError error = protocol::DecodeClientMessage(bytes, message);
  if (error == protocol::DecodeError::UnsupportedVersion) {
    const auto* hello = std::get_if<protocol::Hello>(&message);
    CloseWith(connection, protocol::CloseReason::VersionMismatch,
              "this server speaks version " + std::to_string(protocol::kProtocolVersion) + ", the client " +
                  (hello != nullptr ? std::to_string(hello->protocolVersion) : "another"));
    return false;
  }
  if (error != protocol::DecodeError::None) {
    CloseWith(connection, protocol::CloseReasonFor(error), protocol::DecodeErrorName(error));
    return false;
  }
  // Without a fleet the question falls through to the hello check and is closed there.
  if (const auto* ask = std::get_if<protocol::LobbyAsk>(&message); ask != nullptr && fleet_ != nullptr) {
    AnswerLobby(std::move(door.connection), *ask, now);
    return false;
  }
  auto* hello = std::get_if<protocol::Hello>(&message);
  if (hello == nullptr) {
    CloseWith(connection, protocol::CloseReason::BadMessage, "hello first");
    return false;
  }
  HandOver(std::move(door.connection), std::move(*hello));
  return false;
}

void Admission::HandOver(std::shared_ptr<net::ServerConnection> connection, protocol::Hello hello) {
  std::string name = CleanPlayerName(hello.name);
  if (name.empty()) name = kNamelessName;
  if (hello.reconnect) {
    // The token's first byte is the index of the arena that made it (ArenaHost::NewToken).
    const uint8_t index = (*hello.reconnect)[0];
    const auto arena = std::find_if(arenas_.begin(), arenas_.end(), [&](Arena* a) { return a->index() == index; });
    if (arena == arenas_.end()) {
      CloseWith(*connection, protocol::CloseReason::ReconnectRefused, "that snake is gone");
      return;
    }
    (*arena)->Offer({std::move(connection), std::move(hello), std::move(name)});
    return;
  }
  // The fullest arena with room, as the lobby chooses among servers.
  Arena* fullest = nullptr;
  for (Arena* arena : arenas_) {
    // With 50 places each and 50, 12 and 30 taken, the third arena wins; on a tie the earlier one
    // stays.
    if (arena->Occupancy() < arena->capacity() && (fullest == nullptr || arena->Occupancy() > fullest->Occupancy())) {
      fullest = arena;
    }
  }
  // The connection is copied, not moved, so it can still be closed here if Offer refuses.
  Arrival arrival{connection, std::move(hello), std::move(name)};
  if (fullest == nullptr || !fullest->Offer(std::move(arrival))) {
    CloseWith(*connection, protocol::CloseReason::ArenaFull, "the arena is full");
  }
}

}  // namespace wl::server
