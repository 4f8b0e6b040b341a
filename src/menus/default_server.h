#pragma once
// The online server a player joins before naming one in the settings.
#include <string>
#include <string_view>

namespace wl {

// On a desktop, the server on this machine (GameUtils::kDefaultOnlineServer). In a browser, the
// same port on the host the page came from: a page put on a server is played with that server,
// and a page that came over https may only open wss://.
std::string DefaultOnlineServer();

// That choice for a page from `pageProtocol` ("https:", "http:", "file:") and `pageHost` (as
// location.hostname gives it, an IPv6 address bracketed): the local default when the page has
// no host.
std::string OnlineServerForPage(std::string_view localDefault, std::string_view pageProtocol,
                                std::string_view pageHost);

}  // namespace wl
