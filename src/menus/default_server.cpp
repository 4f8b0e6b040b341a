/*
 * Builds a WebSocket address from the page's protocol and host and the local default's port.
 * OnlineServerForPage works on its arguments alone; DefaultOnlineServer feeds it the browser's
 * location, or returns the default unchanged on other platforms.
 */
#include "menus/default_server.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "match/game_utils.h"

namespace wl {

std::string OnlineServerForPage(std::string_view localDefault, std::string_view pageProtocol,
                                std::string_view pageHost) {
  // These characters would end the host part of an address or change its meaning, so such a host
  // falls back to the default.
  const bool hostUsable = !pageHost.empty() && pageHost.find_first_of(" /?#@\\") == std::string_view::npos;
  if (!hostUsable) return std::string(localDefault);
  // The local default's port: the one a wrenloop-server listens on unless told otherwise.
  const size_t colon = localDefault.rfind(':');
  // The colon stays in the piece: a default ending in :7000 gives ":7000", ready to append.
  const std::string_view port = colon != std::string_view::npos ? localDefault.substr(colon) : std::string_view{};
  // A colon within a host name marks an IPv6 address: ::1 becomes [::1], while [::1] is left
  // alone.
  const bool bracketNeeded = pageHost.find(':') != std::string_view::npos && pageHost.front() != '[';
  std::string address = pageProtocol == "https:" ? "wss://" : "ws://";
  address += bracketNeeded ? "[" + std::string(pageHost) + "]" : std::string(pageHost);
  address += port;
  return address;
}

std::string DefaultOnlineServer() {
#ifdef __EMSCRIPTEN__
  // Under node (the tests) there is no page and no location.
  const std::string protocol = emscripten_run_script_string("typeof location === 'undefined' ? '' : location.protocol");
  // The protocol is already copied into its own string, since this call may reuse the buffer
  // behind the previous result.
  const std::string host = emscripten_run_script_string("typeof location === 'undefined' ? '' : location.hostname");
  return OnlineServerForPage(GameUtils::kDefaultOnlineServer, protocol, host);
#else
  return std::string(GameUtils::kDefaultOnlineServer);
#endif
}

}  // namespace wl
