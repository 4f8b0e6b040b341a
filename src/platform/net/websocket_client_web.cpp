// The browser's WebSocket client, on the page's WebSocket through emscripten. Its events come
// from the browser's event loop between frames, on the game's own thread, and only fill the
// queue and the state the frame loop polls.
#include <emscripten/emscripten.h>
#include <emscripten/websocket.h>

#include <deque>
#include <string>
#include <utility>

#include "platform/net/websocket_client.h"
#include "platform/net/websocket_url.h"

namespace wl::net {

struct WebSocketClient::Impl {
  explicit Impl(ClientSettings s) : settings(std::move(s)) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() { Release(); }

  void Begin(std::string_view url);
  // Browsers may close only with 1000 or 3000-4999; the reason kept here has the real code.
  void CloseHere(uint16_t code, std::string_view text);
  void Ended(CloseReason ended);
  void CheckClocks();
  void Release();

  static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* user);
  static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* user);
  static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* user);

  const ClientSettings settings;
  EMSCRIPTEN_WEBSOCKET_T socket = 0;
  ConnectionState state = ConnectionState::Connecting;
  CloseReason reason;
  bool closing = false;
  CloseReason ownClose;
  std::deque<std::vector<uint8_t>> incoming;
  double connectDeadline = 0;  // emscripten_get_now() milliseconds
  double lastHeard = 0;
};

void WebSocketClient::Impl::Begin(std::string_view url) {
  const bool websocketUrl = ParseWebSocketUrl(url).has_value();
  if (!websocketUrl || !emscripten_websocket_is_supported()) {
    state = ConnectionState::Closed;
    reason = {CloseKind::Refused, 0, websocketUrl ? "this browser has no WebSocket" : "not a ws:// or wss:// address"};
    return;
  }
  EmscriptenWebSocketCreateAttributes attributes;
  emscripten_websocket_init_create_attributes(&attributes);
  const std::string address(url);
  attributes.url = address.c_str();
  attributes.createOnMainThread = EM_TRUE;
  const EMSCRIPTEN_WEBSOCKET_T created = emscripten_websocket_new(&attributes);
  if (created <= 0) {
    // The browser throws on a malformed address or a blocked port.
    state = ConnectionState::Closed;
    reason = {CloseKind::Refused, 0, "the browser refused the address"};
    return;
  }
  socket = created;
  connectDeadline = emscripten_get_now() + static_cast<double>(settings.connectTimeout.count());
  emscripten_websocket_set_onopen_callback(socket, this, &Impl::OnOpen);
  emscripten_websocket_set_onmessage_callback(socket, this, &Impl::OnMessage);
  emscripten_websocket_set_onclose_callback(socket, this, &Impl::OnClose);
}

EM_BOOL WebSocketClient::Impl::OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* user) {
  auto* self = static_cast<Impl*>(user);
  if (self->state != ConnectionState::Connecting) return EM_TRUE;
  self->state = ConnectionState::Open;
  self->lastHeard = emscripten_get_now();
  return EM_TRUE;
}

EM_BOOL WebSocketClient::Impl::OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* user) {
  auto* self = static_cast<Impl*>(user);
  if (self->state != ConnectionState::Open || self->closing) return EM_TRUE;
  self->lastHeard = emscripten_get_now();
  if (event->isText) {
    self->CloseHere(close_code::kUnsupportedData, "binary messages only");
  } else if (event->numBytes > self->settings.maxMessageBytes) {
    self->CloseHere(close_code::kMessageTooBig, "message too big");
  } else if (self->incoming.size() >= self->settings.incomingQueueMessages) {
    // A page cannot stop reading, so a backlog the game does not drain ends the connection.
    self->CloseHere(close_code::kPolicyViolation, "too slow: the receive queue is full");
  } else {
    self->incoming.emplace_back(event->data, event->data + event->numBytes);
  }
  return EM_TRUE;
}

EM_BOOL WebSocketClient::Impl::OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* user) {
  auto* self = static_cast<Impl*>(user);
  if (self->closing) {
    self->Ended(self->ownClose);
  } else if (self->state == ConnectionState::Connecting) {
    // A browser tells nothing more of a failed connect (refused, unknown host, TLS).
    self->Ended({CloseKind::Refused, 0, "could not connect"});
  } else if (event->code == 1006 || !event->wasClean) {
    self->Ended({CloseKind::Lost, 0, "the connection broke"});
  } else {
    self->Ended({CloseKind::ClosedByPeer, event->code, event->reason});
  }
  return EM_TRUE;
}

void WebSocketClient::Impl::CloseHere(uint16_t code, std::string_view text) {
  if (state == ConnectionState::Closed || closing) return;
  closing = true;
  ownClose = {CloseKind::ClosedHere, SendableCloseCode(code), CloseText(text)};
  const bool browserMaySend = ownClose.code == close_code::kNormal || (ownClose.code >= 3000 && ownClose.code <= 4999);
  emscripten_websocket_close(socket, browserMaySend ? ownClose.code : close_code::kNormal, ownClose.text.c_str());
}

void WebSocketClient::Impl::Ended(CloseReason ended) {
  if (state == ConnectionState::Closed) return;
  state = ConnectionState::Closed;
  reason = std::move(ended);
  Release();
}

// The browser has no deadline on a connect and no watch on silence: the frame loop's polls
// keep both.
void WebSocketClient::Impl::CheckClocks() {
  if (socket <= 0 || state == ConnectionState::Closed) return;
  const double now = emscripten_get_now();
  if (state == ConnectionState::Connecting && now > connectDeadline) {
    Ended({CloseKind::TimedOut, 0, "the handshake took too long"});
  } else if (state == ConnectionState::Open && now - lastHeard > static_cast<double>(settings.idleTimeout.count())) {
    Ended(closing ? ownClose : CloseReason{CloseKind::TimedOut, 0, "the peer fell silent"});
  }
}

void WebSocketClient::Impl::Release() {
  if (socket <= 0) return;
  unsigned short readyState = 0;
  emscripten_websocket_get_ready_state(socket, &readyState);
  if (readyState <= 1) emscripten_websocket_close(socket, close_code::kNormal, "");  // CONNECTING or OPEN
  // Drops the callbacks too, so none reaches this object after it is gone.
  emscripten_websocket_delete(socket);
  socket = 0;
}

WebSocketClient::WebSocketClient(std::string_view url, ClientSettings settings)
    : impl_(std::make_unique<Impl>(std::move(settings))) {
  impl_->Begin(url);
}

WebSocketClient::~WebSocketClient() {
  if (impl_->state == ConnectionState::Open) impl_->CloseHere(close_code::kGoingAway, "going away");
}

ConnectionState WebSocketClient::State() const {
  impl_->CheckClocks();
  return impl_->state;
}

CloseReason WebSocketClient::Reason() const { return impl_->reason; }

bool WebSocketClient::Receive(std::vector<uint8_t>& message) {
  impl_->CheckClocks();
  if (impl_->incoming.empty()) return false;
  message = std::move(impl_->incoming.front());
  impl_->incoming.pop_front();
  return true;
}

bool WebSocketClient::Send(std::span<const uint8_t> message) {
  Impl& s = *impl_;
  if (s.state != ConnectionState::Open || s.closing) return false;
  unsigned long long buffered = 0;
  emscripten_websocket_get_buffered_amount(s.socket, &buffered);
  if (buffered + message.size() > s.settings.outgoingQueueBytes) {
    s.CloseHere(close_code::kPolicyViolation, "too slow: the send queue is full");
    return false;
  }
  // The browser copies the bytes before the call returns.
  return emscripten_websocket_send_binary(s.socket, const_cast<uint8_t*>(message.data()),
                                          static_cast<uint32_t>(message.size())) == EMSCRIPTEN_RESULT_SUCCESS;
}

void WebSocketClient::Close(uint16_t code, std::string_view text) { impl_->CloseHere(code, text); }

}  // namespace wl::net
