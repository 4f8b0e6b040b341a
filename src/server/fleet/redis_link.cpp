/*
 * Opens one hiredis connection and runs batches of commands over it. Callers ask Ready first,
 * which connects and authenticates once the retry time has come, then Run, which sends a whole
 * batch and reads one reply per command. Failures go through Down, which frees the context; a null
 * context_ is what marks the link as down and lets a later Ready connect afresh.
 */
#include "server/fleet/redis_link.h"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <charconv>
#include <cmath>

#include "platform/core/log.h"

namespace wl::server {
namespace {

timeval Timeval(double seconds) {
  timeval t{};
  t.tv_sec = static_cast<time_t>(seconds);
  t.tv_usec = static_cast<suseconds_t>((seconds - std::floor(seconds)) * 1e6);
  return t;
}

std::string Where(const RedisAddress& a) { return "Redis at " + a.host + ":" + std::to_string(a.port); }

}  // namespace

bool ParseRedisUrl(const std::string& url, RedisAddress& out, std::string& error) {
  constexpr std::string_view kScheme = "redis://";
  // Set before the checks so that each early return leaves it in place; only success clears it.
  error =
      "--redis takes redis://HOST:PORT (the password comes from WRENLOOP_REDIS_PASSWORD or "
      "--redis-password-file, never the address)";
  if (!url.starts_with(kScheme)) return false;
  std::string rest = url.substr(kScheme.size());
  if (rest.ends_with('/')) rest.pop_back();
  if (rest.find_first_of("@/?#") != std::string::npos) return false;
  const size_t colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = rest.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string port = rest.substr(colon + 1);
  int value = 0;
  const auto [end, problem] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The end check refuses a port with trailing characters, such as 6379x, which from_chars alone
  // would read as 6379.
  if (problem != std::errc{} || end != port.data() + port.size() || value < 1 || value > 65535) return false;
  out = {host, static_cast<uint16_t>(value)};
  error.clear();
  return true;
}

void RedisReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }

RedisLink::RedisLink(RedisAddress address, std::string password, double timeoutSeconds, double retrySeconds)
    : address_(std::move(address)), password_(std::move(password)), timeout_(timeoutSeconds), retry_(retrySeconds) {}

RedisLink::~RedisLink() {
  if (context_ != nullptr) redisFree(context_);
}

// `why` must not point into the context, which is freed here; callers passing errstr get a string
// copy made first. Failed reconnects are logged only when the reason changes, so retries do not
// repeat the line.
void RedisLink::Down(const std::string& why) {
  answering_ = false;
  if (context_ != nullptr) {
    redisFree(context_);
    context_ = nullptr;
    Log::Warning(Where(address_) + " lost: " + why);
  } else if (why != problem_) {
    Log::Warning(Where(address_) + " cannot be reached: " + why);
  }
  problem_ = why;
}

bool RedisLink::Ready(double now) {
  if (context_ != nullptr) return true;
  if (now < nextTry_) return false;
  // Set before the attempt, so a failed one also waits: with retry_ 0.5, a try at 10.0 holds off
  // the next until 10.5.
  nextTry_ = now + retry_;
  redisContext* context = redisConnectWithTimeout(address_.host.c_str(), address_.port, Timeval(timeout_));
  if (context == nullptr || context->err != 0) {
    const std::string why = context != nullptr ? context->errstr : "no memory for a connection";
    if (context != nullptr) redisFree(context);
    Down(why);
    return false;
  }
  redisSetTimeout(context, Timeval(timeout_));
  // Stored before AUTH, since Run works on context_. If Run fails there, it has already called
  // Down.
  context_ = context;
  if (!password_.empty()) {
    std::vector<RedisReply> replies;
    if (!Run({{"AUTH", password_}}, replies)) return false;
    if (replies[0]->type == REDIS_REPLY_ERROR) {
      Down("the password was refused");
      return false;
    }
  }
  Log::Info(Where(address_) + ": connected");
  problem_.clear();
  return true;
}

bool RedisLink::Run(const std::vector<std::vector<std::string>>& commands, std::vector<RedisReply>& replies) {
  replies.clear();
  if (context_ == nullptr) return false;
  for (const std::vector<std::string>& command : commands) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& part : command) {
      argv.push_back(part.data());
      lengths.push_back(part.size());
    }
    // This only queues the command in hiredis; the first redisGetReply sends the queue. Explicit
    // lengths let a part hold spaces or zero bytes.
    if (redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK) {
      Down(context_->errstr);
      return false;
    }
  }
  for (size_t i = 0; i < commands.size(); ++i) {
    void* reply = nullptr;
    // One missing reply drops the whole batch, so replies[i] answers commands[i] whenever Run
    // returns true. Redis may still have carried out the commands.
    if (redisGetReply(context_, &reply) != REDIS_OK || reply == nullptr) {
      Down(context_->err != 0 ? context_->errstr : "no answer");
      replies.clear();
      return false;
    }
    replies.emplace_back(static_cast<redisReply*>(reply));
  }
  answering_ = true;
  return true;
}

}  // namespace wl::server
