/*
 * Turns the command line into a ServerCommandLine. A table maps each option's name to a small
 * function that checks its value and stores it, and one loop walks the arguments and runs the
 * function for each name. Rules that tie two options together are tested after the loop, because
 * options may come in any order. On failure `out` may already hold the values read so far, so it
 * is complete only when the result is true.
 */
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
  // from_chars stops at the first character it can't use, so the end must be reached as well:
  // "80x" fails, as do "" and " 80". `out` is written only on success, so a refused number leaves
  // the earlier value.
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
  // An int, to match the type of ReadNumber's bounds; s.port itself is set only once everything
  // has passed.
  int port = s.port;
  // Text options store the value, then return the check after the comma, so a refused text is
  // already in place when parsing stops. A repeated option overwrites the earlier value, except
  // --allow-origin, which adds to the list.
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
      {"--redis", [&](const std::string& v) { return s.fleet.redisUrl = v, v.starts_with("redis://"); }},
      {"--redis-password-file", [&](const std::string& v) { return out.redisPasswordFile = v, !v.empty(); }},
      {"--public-address",
       [&](const std::string& v) {
         return s.fleet.publicAddress = v, v.starts_with("ws://") || v.starts_with("wss://");
       }},
      {"--registry-ttl", [&](const std::string& v) { return ReadNumber(v, 0.5, 60.0, s.fleet.ttlSeconds); }},
      {"--heartbeat", [&](const std::string& v) { return ReadNumber(v, 0.1, 30.0, s.fleet.heartbeatSeconds); }},
  };
  // Options come in pairs: a name, then its value; only --help stands alone.
  size_t i = 0;
  while (i < args.size()) {
    if (args[i] == "--help") {
      // Parsing goes on, so a bad option after --help still fails.
      out.help = true;
      ++i;
      continue;
    }
    const auto option = options.find(args[i]);
    if (option == options.end()) {
      error = "unknown option " + args[i];
      return false;
    }
    // The size test comes first, so a name at the very end fails without reading past args.
    // Whatever follows a name is its value: "--port --help" fails as a bad number.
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
  // A heartbeat of 3 with a ttl of 5 is refused, as 6 > 5; 2.5 would pass.
  if (s.fleet.heartbeatSeconds * 2 > s.fleet.ttlSeconds) {
    error = "--heartbeat must be at most half of --registry-ttl, so an entry outlives a missed beat";
    return false;
  }
  // Fits: ReadNumber held it to 0..65535, or it is still the value it started from.
  s.port = static_cast<uint16_t>(port);
  return true;
}

// The defaults in brackets are typed by hand: 7400 and 10 repeat those of ServerCommandLine and
// must be changed with them.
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
         "  --redis redis://HOST:PORT  the fleet's registry, lobby and leaderboards in Redis; the\n"
         "                       password from WRENLOOP_REDIS_PASSWORD or --redis-password-file\n"
         "  --redis-password-file FILE  the Redis password (the file's first line)\n"
         "  --public-address URL where clients reach this server (ws://127.0.0.1:PORT)\n"
         "  --registry-ttl S     a registry entry's time to live in seconds (5)\n"
         "  --heartbeat S        how often the entries are refreshed (1; at most half the ttl)\n"
         "  --help               this text\n";
}

}  // namespace wl::server
