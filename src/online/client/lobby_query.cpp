/*
 * Asks a lobby one question over a link and holds the outcome. Poll sends the question once the
 * link is open, then reads what has come in; an answer, a close message or a closed link moves the
 * phase on from Asking, and after that Poll does nothing.
 */
#include "online/client/lobby_query.h"

#include <optional>
#include <utility>
#include <variant>

#include "online/client/end_message.h"
#include "online/protocol/any_message.h"
#include "online/protocol/lobby_codec.h"

namespace wl {

LobbyQuery::LobbyQuery(std::unique_ptr<MessageLink> link, protocol::LobbyAsk ask)
    : link_(std::move(link)), ask_(std::move(ask)) {
  // Failing here also keeps Poll from using the null link, as it returns unless the phase is
  // Asking.
  if (link_ == nullptr) Fail("There is no network in this build.");
}

LobbyQuery::~LobbyQuery() {
  if (link_ != nullptr && link_->State() != net::ConnectionState::Closed)
    link_->Close(net::close_code::kNormal, "done");
}

void LobbyQuery::Fail(std::string why) {
  phase_ = Phase::Failed;
  failure_ = std::move(why);
}

void LobbyQuery::Poll() {
  if (phase_ != Phase::Asking) return;
  if (link_->State() == net::ConnectionState::Open && !asked_) {
    asked_ = true;
    link_->Send(protocol::EncodeLobbyAsk(ask_));
  }
  std::optional<protocol::Close> close;
  std::vector<uint8_t> bytes;
  while (link_->Receive(bytes)) {
    protocol::ServerMessage message;
    // A message that cannot be decoded is skipped, and the wait goes on.
    if (protocol::DecodeServerMessage(bytes, {}, message) != protocol::DecodeError::None) continue;
    if (auto* answer = std::get_if<protocol::LobbyAnswer>(&message)) {
      answer_ = std::move(*answer);
      phase_ = Phase::Answered;
      return;
    }
    // Remembered rather than acted on, so an answer queued behind it still wins.
    if (auto* closing = std::get_if<protocol::Close>(&message)) close = std::move(*closing);
  }
  if (close) {
    noLobby_ = close->reason == protocol::CloseReason::UnknownType;
    Fail(EndMessage({link_->Reason(), close, false}));
  } else if (link_->State() == net::ConnectionState::Closed) {
    // Looked at only after the queue is drained, so an answer that arrived just before the link
    // closed is not lost.
    Fail(EndMessage({link_->Reason(), std::nullopt, false}));
  }
}

std::string PlaceOutcomeMessage(protocol::PlaceOutcome outcome) {
  switch (outcome) {
    case protocol::PlaceOutcome::Placed: break;
    case protocol::PlaceOutcome::Full: return "Every arena is full. Try again in a moment.";
    case protocol::PlaceOutcome::NoVersion:
      return "No arena plays this version of Wrenloop. Update the game to play online.";
  }
  return {};
}

}  // namespace wl
