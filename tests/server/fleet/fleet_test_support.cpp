/*
 * Runs a Redis and game servers as child processes for tests and turns what they say into plain
 * strings and yes-or-no answers. Redis is questioned over a link that starting opens and stopping
 * drops, and the key listing goes through the same text-returning call as any other command. A
 * game server is watched through its output file: its port has to be read from there before its
 * address or registry id mean anything. Waits poll with a bound and give up early when the child
 * has ended.
 */
#include "server/fleet/fleet_test_support.h"

#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace wl::server::testing {
namespace {

// With Pause between rounds this comes to at least 30 seconds before Start or WaitForLine gives
// up.
constexpr int kWaitRounds = 3000;  // of 10 ms: far beyond any start on a loaded machine

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

// Flattens a reply by recursion, so an array of "a" and "b" becomes "a b". An error's text comes
// back like any other answer, and a nil reply falls to the default and becomes "", the same as no
// reply.
std::string ReplyText(const redisReply* r) {
  if (r == nullptr) return {};
  switch (r->type) {
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
    case REDIS_REPLY_ERROR: return std::string(r->str, r->len);
    case REDIS_REPLY_INTEGER: return std::to_string(r->integer);
    case REDIS_REPLY_ARRAY: {
      std::string joined;
      for (size_t i = 0; i < r->elements; ++i) joined += (i > 0 ? " " : "") + ReplyText(r->element[i]);
      return joined;
    }
    default: return {};
  }
}

}  // namespace

std::string FindRedisServer() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/usr/sbin");
  // The first match in PATH order wins. Empty entries, as in "/a::/b", are skipped, otherwise the
  // candidate would be "/redis-server" at the root.
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::string candidate = folder + "/redis-server";
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Binds with port 0, so the kernel picks a free one, and reads the choice back with getsockname.
// The socket never listens and is closed again, which leaves the port for the process started
// next. A failure gives 0.
uint16_t FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(s);
  return port;
}

// The port is chosen here, not in Start, so the url() handed to servers stays right when Redis is
// stopped and started again.
RedisProcess::RedisProcess(std::string program, std::string folder)
    : program_(std::move(program)), folder_(std::move(folder)), port_(FreeLoopbackPort()) {}

bool RedisProcess::Start() {
  std::filesystem::create_directories(folder_);
  // Snapshots and the append-only file are both turned off, so nothing is on disk to load and a
  // restart begins empty.
  process_ = std::make_unique<GameProcess>(std::vector<std::string>{"--port", std::to_string(port_), "--bind",
                                                                    "127.0.0.1", "--save", "", "--appendonly", "no",
                                                                    "--dir", folder_, "--requirepass", kPassword},
                                           folder_ + "/redis.out", std::vector<std::string>{}, program_);
  link_ = std::make_unique<RedisLink>(RedisAddress{"127.0.0.1", port_}, kPassword, 1.0, 0.0);
  // A child that exits at once, for instance because its port was taken, ends the wait without
  // using up the rounds.
  for (int i = 0; i < kWaitRounds && !process_->Ended(); ++i) {
    if (Ask({"PING"}) == "PONG") return true;
    Pause();
  }
  return false;
}

// Does nothing when there is no process, so TearDown may call it whatever the test did. Wait
// returns once the child has ended, which frees the port for the next Start.
void RedisProcess::Stop() {
  if (!process_) return;
  link_.reset();
  process_->Signal(SIGTERM);
  process_->Wait();
  process_.reset();
}

std::string RedisProcess::Ask(const std::vector<std::string>& command) {
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::vector<RedisReply> replies;
  // No link, a link not ready and a failed run all give "", which a caller can't tell from a
  // missing key. One command goes in, so its reply is the first.
  if (!link_ || !link_->Ready(now) || !link_->Run({command}, replies)) return {};
  return ReplyText(replies[0].get());
}

std::vector<std::string> RedisProcess::Keys(const std::string& pattern) {
  std::vector<std::string> keys;
  // Splits the joined reply at whitespace again, which holds as long as the keys asked for contain
  // none.
  std::stringstream words(Ask({"KEYS", pattern}));
  for (std::string key; words >> key;) keys.push_back(key);
  return keys;
}

ServerProcess::ServerProcess(const std::string& redisUrl, const std::string& folder) {
  std::filesystem::create_directories(folder);
  output_ = folder + "/server.out";
  lines_ = std::make_unique<LogFollower>(output_);
  // Port 0 lets the system choose, so two servers never clash. A heartbeat each 0.5 s against a
  // life of 2 s leaves room for a few late beats before an entry expires.
  process_ = std::make_unique<GameProcess>(std::vector<std::string>{"--port", "0", "--bots", "10", "--redis", redisUrl,
                                                                    "--registry-ttl", "2", "--heartbeat", "0.5",
                                                                    "--status-seconds", "0.5", "--data-dir", folder},
                                           output_,
                                           std::vector<std::string>{std::string("WRENLOOP_REDIS_PASSWORD=") +
                                                                    RedisProcess::kPassword},
                                           WRENLOOP_SERVER_BINARY);
}

uint16_t ServerProcess::WaitForPort() {
  const std::string line =
      lines_->WaitFor([](std::string_view l) { return l.starts_with("listening on port "); }, *process_);
  if (line.empty()) return 0;
  // atoi starts just past the prefix and stops at the first character that is no digit.
  port_ = static_cast<uint16_t>(std::atoi(line.c_str() + std::string_view("listening on port ").size()));
  return port_;
}

bool ServerProcess::WaitForLine(const std::string& text) {
  for (int i = 0; i < kWaitRounds; ++i) {
    // Asked before the lines are read: a process that ends in between still has its last lines
    // looked at in the next round.
    const bool ended = process_->Ended();
    for (const std::string& line : lines_->NewLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    if (ended) return false;
    Pause();
  }
  return false;
}

void ServerProcess::Kill() {
  process_->Signal(SIGKILL);
  process_->Wait();
}

}  // namespace wl::server::testing
