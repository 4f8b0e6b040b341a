#include "server/server_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace wl::server {
namespace {

template <typename Number>
bool ReadNumber(const std::string& text, Number low, Number high, Number& out) {
  Number value{};
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc{} || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// An origin as a browser sends it: a scheme, "://", a host and maybe a port; no path, no
// spaces (it is matched whole against the Origin header).
bool AddOrigin(const std::string& origin, std::vector<std::string>& into) {
  const bool web = origin.starts_with("http://") || origin.starts_with("https://");
  const size_t host = origin.find("://") + 3;
  if (!web || host >= origin.size() || origin.find_first_of(" /?#", host) != std::string::npos) return false;
  into.push_back(origin);
  return true;
}

}  // namespace

bool ParseServerCommandLine(const std::vector<std::string>& args, ServerCommandLine& out, std::string& error) {
  GameServerOptions& s = out.server;
  int port = s.port;
  const std::map<std::string, std::function<bool(const std::string&)>> options = {
      {"--port", [&](const std::string& v) { return ReadNumber(v, 0, 65535, port); }},
      {"--bots", [&](const std::string& v) { return ReadNumber(v, 1, 5000, s.population); }},
      {"--arenas", [&](const std::string& v) { return ReadNumber(v, 1, 64, s.arenas); }},
      {"--max-players", [&](const std::string& v) { return ReadNumber(v, 1, 2000, s.maxPlayers); }},
      {"--max-per-address", [&](const std::string& v) { return ReadNumber(v, 1, 100000, s.maxPerAddress); }},
      {"--data-dir", [&](const std::string& v) { return out.dataDir = v, !v.empty(); }},
      {"--cert", [&](const std::string& v) { return s.certificateFile = v, !v.empty(); }},
      {"--key", [&](const std::string& v) { return s.privateKeyFile = v, !v.empty(); }},
      {"--seconds", [&](const std::string& v) { return ReadNumber(v, 0.0, 1e9, out.seconds); }},
      {"--status-seconds", [&](const std::string& v) { return ReadNumber(v, 0.0, 1e6, out.statusSeconds); }},
      {"--allow-origin", [&](const std::string& v) { return AddOrigin(v, s.allowedOrigins); }},
  };
  // Options come in pairs: a name, then its value; only --help stands alone.
  size_t i = 0;
  while (i < args.size()) {
    if (args[i] == "--help") {
      out.help = true;
      ++i;
      continue;
    }
    const auto option = options.find(args[i]);
    if (option == options.end()) {
      error = "unknown option " + args[i];
      return false;
    }
    if (i + 1 >= args.size() || !option->second(args[i + 1])) {
      error = args[i] + " needs a valid value";
      return false;
    }
    i += 2;
  }
  if (s.certificateFile.empty() != s.privateKeyFile.empty()) {
    error = "--cert and --key go together";
    return false;
  }
  s.port = static_cast<uint16_t>(port);
  return true;
}

std::string ServerUsageText() {
  return "usage: wrenloop-server [options]\n"
         "  --port P             listen on port P (7400; 0: any free port, printed)\n"
         "  --bots N             each arena's population, topped up with computer snakes\n"
         "  --arenas K           arenas, each on its own thread (1)\n"
         "  --max-players M      people an arena takes (256)\n"
         "  --max-per-address A  connections from one address (an arena's players)\n"
         "  --data-dir DIR       the log's folder\n"
         "  --cert FILE --key FILE  wss:// with this certificate chain and private key\n"
         "  --allow-origin O     only pages from origin O (https://host[:port]) may join from a\n"
         "                       browser; may be given again; none: every page may\n"
         "  --seconds S          stop after S seconds (0: at SIGTERM or SIGINT)\n"
         "  --status-seconds T   a status line every T seconds (10; 0: none)\n"
         "  --help               this text\n";
}

}  // namespace wl::server
