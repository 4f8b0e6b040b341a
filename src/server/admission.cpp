#include "server/admission.h"

#include <algorithm>
#include <string>
#include <utility>

#include "online/protocol/any_message.h"
#include "population/player_name.h"
#include "server/connection_close.h"

namespace wl::server {
namespace {

// A person who typed no name (or nothing but spaces and control characters).
constexpr const char* kNamelessName = "Guest";

}  // namespace

Admission::Admission(std::vector<Arena*> arenas, double helloTimeoutSeconds)
    : arenas_(std::move(arenas)), helloTimeout_(helloTimeoutSeconds) {}

void Admission::Take(std::shared_ptr<net::ServerConnection> connection, double now) {
  waiting_.push_back({std::move(connection), now + helloTimeout_});
}

void Admission::Poll(double now) {
  std::erase_if(waiting_, [&](Door& door) { return !Read(door, now); });
}

bool Admission::Read(Door& door, double now) {
  net::ServerConnection& connection = *door.connection;
  std::vector<uint8_t> bytes;
  if (!connection.Receive(bytes)) {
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
    const uint8_t index = (*hello.reconnect)[0];
    const auto arena = std::find_if(arenas_.begin(), arenas_.end(), [&](Arena* a) { return a->index() == index; });
    if (arena == arenas_.end()) {
      CloseWith(*connection, protocol::CloseReason::ReconnectRefused, "that snake is gone");
      return;
    }
    (*arena)->Offer({std::move(connection), std::move(hello), std::move(name)});
    return;
  }
  // The arena with the most room left.
  auto room = [](const Arena* a) { return a->capacity() - std::min(a->capacity(), a->Occupancy()); };
  Arena* roomiest = nullptr;
  for (Arena* arena : arenas_) {
    if (room(arena) > 0 && (roomiest == nullptr || room(arena) > room(roomiest))) roomiest = arena;
  }
  Arrival arrival{connection, std::move(hello), std::move(name)};
  if (roomiest == nullptr || !roomiest->Offer(std::move(arrival))) {
    CloseWith(*connection, protocol::CloseReason::ArenaFull, "the arena is full");
  }
}

}  // namespace wl::server
