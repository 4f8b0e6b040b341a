#pragma once
// One blocking connection to Redis (hiredis), for the fleet's worker thread alone. Every call
// has a deadline: a Redis that is stopped, cut off or frozen costs a call at most the timeout,
// then the link counts as down and is opened again no sooner than the retry period, so a worker
// never spins on a dead address. The password is sent with AUTH and kept nowhere else; no line
// this writes names it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace wl::server {

struct RedisAddress {
  std::string host;
  uint16_t port = 6379;
};

// redis://HOST:PORT (a port is required; no user or password in it, nor a path). False with
// `error` set otherwise.
bool ParseRedisUrl(const std::string& url, RedisAddress& out, std::string& error);

struct RedisReplyDeleter {
  void operator()(redisReply* reply) const;
};
using RedisReply = std::unique_ptr<redisReply, RedisReplyDeleter>;

class RedisLink {
 public:
  RedisLink(RedisAddress address, std::string password, double timeoutSeconds, double retrySeconds);
  ~RedisLink();
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  // Connected, or connects when the retry period has passed; `now` on a steady clock.
  bool Ready(double now);
  // Sends every command, then reads every answer (a pipeline). nullptr entries never come
  // back: false (and the link down) when any answer failed to arrive; an error answer is an
  // answer, for the caller to read.
  bool Run(const std::vector<std::vector<std::string>>& commands, std::vector<RedisReply>& replies);
  bool up() const { return context_ != nullptr; }
  // The last call was answered (a connection a frozen Redis accepted but never answers is not).
  bool answering() const { return answering_.load(); }
  // Why it went down last (never the password).
  const std::string& problem() const { return problem_; }

 private:
  void Down(const std::string& why);

  RedisAddress address_;
  std::string password_;
  double timeout_;
  double retry_;
  double nextTry_ = 0;
  redisContext* context_ = nullptr;
  std::atomic<bool> answering_{false};  // read by the status line's thread
  std::string problem_;
};

}  // namespace wl::server
