/*
 * Picks the one sentence shown when an online connection ends. A close message from the server
 * decides the wording if there was one; otherwise the transport's reason does, and whether the
 * player had joined changes only the wording of a timeout.
 */
#include "online/client/end_message.h"

namespace wl {
namespace {

using protocol::CloseReason;

std::string ServerCloseMessage(const protocol::Close& close) {
  switch (close.reason) {
    case CloseReason::VersionMismatch:
      return "This server plays another version of Wrenloop. Update the game to play online.";
    case CloseReason::ArenaFull: return "The arena is full. Try again in a moment.";
    case CloseReason::TooManyConnections: return "The server has too many players right now. Try again later.";
    case CloseReason::ServerShutdown: return "The server was shut down.";
    case CloseReason::ReconnectRefused: return "Your snake is gone: the server could not take you back.";
    case CloseReason::Timeout: return "The server stopped waiting for this game.";
    case CloseReason::Normal: return "The server ended the game.";
    // Reasons without a sentence of their own get the general one with the server's text in
    // brackets: "busy" gives "The server closed the connection (busy)."
    default: break;
  }
  std::string message = "The server closed the connection";
  if (!close.text.empty()) message += " (" + close.text + ")";
  return message + ".";
}

std::string TransportMessage(const net::CloseReason& reason, bool joined) {
  switch (reason.kind) {
    case net::CloseKind::Refused: return "Could not reach the server. Is it running at this address?";
    case net::CloseKind::TimedOut:
      return joined ? "The server stopped answering." : "The server did not answer in time.";
    case net::CloseKind::Lost: return "The connection to the server was lost.";
    case net::CloseKind::ClosedByPeer:
      // A server can turn a client away with the socket's close code alone, so this says the same
      // as TooManyConnections above.
      if (reason.code == net::close_code::kTryAgainLater) {
        return "The server has too many players right now. Try again later.";
      }
      return "The server closed the connection.";
    // Closed on this side: the general sentence below carries the link's own text, if it has one.
    case net::CloseKind::ClosedHere: break;
  }
  std::string message = "The game closed the connection";
  if (!reason.text.empty()) message += " (" + reason.text + ")";
  return message + ".";
}

}  // namespace

std::string EndMessage(const SessionEnd& end) {
  if (end.serverClose) return ServerCloseMessage(*end.serverClose);
  return TransportMessage(end.transport, end.joined);
}

}  // namespace wl
