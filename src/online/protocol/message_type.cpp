/*
 * Screens a received message before it is parsed: first its length, then its type byte, then
 * whether that side may send the type.
 */
#include "online/protocol/message_type.h"

#include "online/protocol/protocol_limits.h"

namespace wl::protocol {

namespace {

bool MaySend(Sender from, MessageType type) {
  switch (type) {
    case MessageType::Hello:
    case MessageType::Input:
    case MessageType::View:
    case MessageType::LobbyAsk: return from == Sender::Client;
    case MessageType::Welcome:
    case MessageType::Snapshot:
    case MessageType::Events:
    case MessageType::LobbyAnswer: return from == Sender::Server;
    case MessageType::Ping:
    case MessageType::Pong:
    case MessageType::Close: return true;
  }
  // Reached only by a value that names no type, which an enum class can still hold.
  return false;
}

}  // namespace

DecodeError CheckEnvelope(std::span<const uint8_t> message, Sender from, MessageType& type) {
  if (message.empty()) return DecodeError::Empty;
  const size_t bound = from == Sender::Client ? kMaxClientMessageBytes : kMaxServerMessageBytes;
  if (message.size() > bound) return DecodeError::TooLarge;
  const auto candidate = static_cast<MessageType>(message[0]);
  // The range runs from the first type to the last, so 0 and 12 are refused; a type added after
  // LobbyAnswer must move the upper end.
  if (message[0] < static_cast<uint8_t>(MessageType::Hello) || message[0] > static_cast<uint8_t>(MessageType::LobbyAnswer) ||
      !MaySend(from, candidate)) {
    return DecodeError::UnknownType;
  }
  type = candidate;
  return DecodeError::None;
}

}  // namespace wl::protocol
