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
  };
  // Options come in pairs: a name, then its value.
  for (size_t i = 0; i < args.size(); i += 2) {
    const auto option = options.find(args[i]);
    if (option == options.end()) {
      error = "unknown option " + args[i];
      return false;
    }
    if (i + 1 >= args.size() || !option->second(args[i + 1])) {
      error = args[i] + " needs a valid value";
      return false;
    }
  }
  if (s.certificateFile.empty() != s.privateKeyFile.empty()) {
    error = "--cert and --key go together";
    return false;
  }
  s.port = static_cast<uint16_t>(port);
  return true;
}

}  // namespace wl::server
