/*
 * Turns a received message into the variant alternative for its type. Both entry points check the
 * envelope first, which also yields the type, then switch on it to the matching decoder, and
 * DecodeAs fills the new alternative in place. A snapshot takes one step more, because it may be
 * coded against an earlier view that has to be looked up.
 */
#include "online/protocol/any_message.h"

#include "online/protocol/lobby_codec.h"
#include "online/protocol/message_codec.h"
#include "online/protocol/message_type.h"

namespace wl::protocol {

namespace {

// M is deduced from the decoder's own parameter, so a case cannot pair a decoder with the wrong
// alternative. The variant's old value is gone before decoding starts, so out is meaningful only
// when None is returned.
template <typename M, typename Variant>
DecodeError DecodeAs(std::span<const uint8_t> message, DecodeError (*decode)(std::span<const uint8_t>, M&),
                     Variant& out) {
  M& m = out.template emplace<M>();
  return decode(message, m);
}

}  // namespace

DecodeError DecodeClientMessage(std::span<const uint8_t> message, ClientMessage& out) {
  MessageType type{};
  if (const DecodeError e = CheckEnvelope(message, Sender::Client, type); e != DecodeError::None) return e;
  switch (type) {
    case MessageType::Hello: return DecodeAs(message, DecodeHello, out);
    case MessageType::Input: return DecodeAs(message, DecodeInput, out);
    case MessageType::View: return DecodeAs(message, DecodeViewChange, out);
    case MessageType::Ping: return DecodeAs(message, DecodePing, out);
    case MessageType::Pong: return DecodeAs(message, DecodePong, out);
    case MessageType::Close: return DecodeAs(message, DecodeClose, out);
    case MessageType::LobbyAsk: return DecodeAs(message, DecodeLobbyAsk, out);
    default: return DecodeError::UnknownType;
  }
}

DecodeError DecodeServerMessage(std::span<const uint8_t> message, const BaselineLookup& baselines, ServerMessage& out) {
  MessageType type{};
  if (const DecodeError e = CheckEnvelope(message, Sender::Server, type); e != DecodeError::None) return e;
  switch (type) {
    case MessageType::Welcome: return DecodeAs(message, DecodeWelcome, out);
    case MessageType::Events: return DecodeAs(message, DecodeEvents, out);
    case MessageType::Ping: return DecodeAs(message, DecodePing, out);
    case MessageType::Pong: return DecodeAs(message, DecodePong, out);
    case MessageType::Close: return DecodeAs(message, DecodeClose, out);
    case MessageType::LobbyAnswer: return DecodeAs(message, DecodeLobbyAnswer, out);
    case MessageType::Snapshot: {
      SnapshotHeader header;
      // The header is read ahead of the full decode because its baseline tick decides which view
      // to fetch.
      if (const DecodeError e = PeekSnapshotHeader(message, header); e != DecodeError::None) return e;
      // An empty lookup is tested first, as calling an empty std::function throws; the decoder
      // then gets a null baseline.
      const ViewState* baseline = header.hasBaseline && baselines ? baselines(header.baselineTick) : nullptr;
      return DecodeSnapshot(message, baseline, out.emplace<DecodedSnapshot>());
    }
    default: return DecodeError::UnknownType;
  }
}

}  // namespace wl::protocol
