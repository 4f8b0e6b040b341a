// libFuzzer target over every decoder of the online protocol: any bytes, from either side.
//
// An input is two messages: a 2-byte length (little-endian) of the first, the first, then the
// second. Each is decoded as a client's message and as a server's; a snapshot keyframe that
// decodes in the first is the baseline the second may be coded against, so deltas are reached.
//
// What must hold for every input:
// - nothing crashes, overflows, leaks or hits undefined behaviour (AddressSanitizer, UBSan);
// - a message that decodes, encoded again, decodes to the same message; a decoded view is well
//   formed (ids rising, fields in range);
// - a snapshot that decodes, coded again against the same baseline with the snakes it brought,
//   rebuilds the same view.
//
//   cmake --preset fuzz && cmake --build --preset fuzz --target protocol_decoder_fuzz
//   build/fuzz/protocol_decoder_fuzz NEW_DIR fuzz/corpus/protocol
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>

#include "online/protocol/any_message.h"
#include "online/protocol/lobby_codec.h"
#include "online/protocol/message_codec.h"

namespace {

using namespace wl::protocol;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "protocol decoder property broken: %s\n", what);
  std::abort();
}

template <typename M>
Bytes Encode(const M& m) {
  if constexpr (std::is_same_v<M, Hello>) return EncodeHello(m);
  if constexpr (std::is_same_v<M, Welcome>) return EncodeWelcome(m);
  if constexpr (std::is_same_v<M, Input>) return EncodeInput(m);
  if constexpr (std::is_same_v<M, ViewChange>) return EncodeViewChange(m);
  if constexpr (std::is_same_v<M, Ping>) return EncodePing(m);
  if constexpr (std::is_same_v<M, Pong>) return EncodePong(m);
  if constexpr (std::is_same_v<M, Close>) return EncodeClose(m);
  if constexpr (std::is_same_v<M, Events>) return EncodeEvents(m);
  if constexpr (std::is_same_v<M, LobbyAsk>) return EncodeLobbyAsk(m);
  if constexpr (std::is_same_v<M, LobbyAnswer>) return EncodeLobbyAnswer(m);
}

void CheckClient(std::span<const uint8_t> bytes) {
  ClientMessage m;
  if (DecodeClientMessage(bytes, m) != DecodeError::None) return;
  const Bytes again = std::visit([](const auto& v) { return Encode(v); }, m);
  ClientMessage back;
  Require(DecodeClientMessage(again, back) == DecodeError::None, "a client message encoded again decodes");
  Require(back == m, "a client message encoded again decodes the same");
}

void CheckSnapshot(const DecodedSnapshot& got, const ViewState* baseline) {
  Require(IsWellFormed(got.state), "a decoded view is well formed");
  SnapshotSource source;
  source.baseline = got.header.hasBaseline ? baseline : nullptr;
  source.current = &got.state;
  source.byteBudget = kMaxServerMessageBytes;
  source.details = [&got](uint32_t id, SnakeDetails& out) {
    for (const EnteredSnake& e : got.entered) {
      if (e.id == id) out = e.details;
    }
  };
  const EncodedSnapshot again = EncodeSnapshot(source);
  DecodedSnapshot back;
  Require(DecodeSnapshot(again.bytes, baseline, back) == DecodeError::None, "a snapshot coded again decodes");
  Require(back.state == got.state && back.entered == got.entered, "a snapshot coded again rebuilds the same view");
}

// Returns the snapshot's view when the bytes are a server's snapshot that decodes.
std::optional<ViewState> CheckServer(std::span<const uint8_t> bytes, const ViewState* baseline) {
  ServerMessage m;
  const BaselineLookup lookup = [baseline](uint32_t tick) {
    return baseline != nullptr && baseline->tick == tick ? baseline : nullptr;
  };
  if (DecodeServerMessage(bytes, lookup, m) != DecodeError::None) return std::nullopt;
  if (const auto* snapshot = std::get_if<DecodedSnapshot>(&m)) {
    CheckSnapshot(*snapshot, baseline);
    return snapshot->state;
  }
  const Bytes again = std::visit(
      [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, DecodedSnapshot>) {
          return Bytes{};
        } else {
          return Encode(v);
        }
      },
      m);
  ServerMessage back;
  Require(DecodeServerMessage(again, {}, back) == DecodeError::None, "a server message encoded again decodes");
  Require(back == m, "a server message encoded again decodes the same");
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  if (size < 2) {
    CheckClient(input);
    CheckServer(input, nullptr);
    return 0;
  }
  const size_t firstLength = std::min<size_t>(data[0] | (size_t{data[1]} << 8), size - 2);
  const std::span<const uint8_t> first = input.subspan(2, firstLength);
  const std::span<const uint8_t> second = input.subspan(2 + firstLength);
  CheckClient(first);
  const std::optional<ViewState> baseline = CheckServer(first, nullptr);
  CheckClient(second);
  CheckServer(second, baseline ? &*baseline : nullptr);
  return 0;
}
