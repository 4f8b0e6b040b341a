/*
 * Keeps the arena registry and the score boards in Redis over a single RedisLink. The public calls
 * go through Ready first, then send their commands in pipelines and check the replies' types
 * before using them. Arena hashes last only while Register renews them, and the script behind
 * WriteRuns relies on that: it takes a run only while the registered arena's key exists. So
 * Register has to succeed before runs can land.
 */
#include "server/fleet/redis_store.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace wl::server {
namespace {

constexpr char kAllTimeKey[] = "wl:lb:all";
constexpr char kDayKeyPrefix[] = "wl:lb:day:";
constexpr char kRunKeyPrefix[] = "wl:run:";
constexpr char kArenaPattern[] = "wl:arena:*";
constexpr int kRunKeptSeconds = 8 * 24 * 3600;  // longer than any write waits
// Renewed by each newly written run, so the three days count from the day's last one.
constexpr int kDayKeptSeconds = 3 * 24 * 3600;

// The run's score lands with its run id, or not at all; never from a server not listed.
constexpr char kWriteRunScript[] = R"(
if redis.call('EXISTS', KEYS[4]) == 0 then return -1 end
if not redis.call('SET', KEYS[1], ARGV[1], 'NX', 'EX', ARGV[3]) then return 0 end
redis.call('ZADD', KEYS[2], 'GT', ARGV[2], ARGV[1])
redis.call('ZADD', KEYS[3], 'GT', ARGV[2], ARGV[1])
redis.call('EXPIRE', KEYS[3], ARGV[4])
return 1
)";

double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Text that is no number, or one too large for the type, gives 0, as from_chars then leaves the
// value alone.
template <typename Number>
Number ToNumber(const std::string& text) {
  Number value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A null pointer, a nil or another reply type gives empty text.
std::string Text(const redisReply* reply) {
  return reply != nullptr && (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS)
             ? std::string(reply->str, reply->len)
             : std::string();
}

bool IsError(const RedisReply& reply) { return reply->type == REDIS_REPLY_ERROR; }

// HGETALL answers with fields and values in turn. Unknown fields are skipped and missing ones keep
// the record's defaults. The prefix cut from the key must match the one ArenaKey adds.
ArenaRecord FromHash(const std::string& key, const redisReply* hash) {
  ArenaRecord record;
  record.id = key.substr(std::string_view("wl:arena:").size());
  for (size_t i = 0; i + 1 < hash->elements; i += 2) {
    const std::string field = Text(hash->element[i]);
    const std::string value = Text(hash->element[i + 1]);
    if (field == "server") record.server = value;
    if (field == "address") record.address = value;
    if (field == "players") record.players = ToNumber<uint32_t>(value);
    if (field == "capacity") record.capacity = ToNumber<uint32_t>(value);
    if (field == "version") record.version = ToNumber<uint16_t>(value);
    if (field == "beat") record.beatMs = ToNumber<int64_t>(value);
  }
  return record;
}

}  // namespace

RedisStore::RedisStore(RedisAddress address, std::string password, double timeoutSeconds, double retrySeconds)
    : link_(std::move(address), std::move(password), timeoutSeconds, retrySeconds) {}

bool RedisStore::Ready() { return link_.Ready(SteadyNow()); }

bool RedisStore::Register(const std::vector<ArenaRecord>& arenas, double ttlSeconds) {
  if (!Ready()) return false;
  // Whole milliseconds for PEXPIRE: 2.5 seconds becomes 2500.
  const std::string ttlMs = std::to_string(static_cast<int64_t>(std::lround(ttlSeconds * 1000.0)));
  std::vector<std::vector<std::string>> commands;
  for (const ArenaRecord& a : arenas) {
    const std::string key = ArenaKey(a.id);
    commands.push_back({"HSET", key, "server", a.server, "address", a.address, "players", std::to_string(a.players),
                        "capacity", std::to_string(a.capacity), "version", std::to_string(a.version), "beat",
                        std::to_string(a.beatMs)});
    // HSET leaves a key's time to live as it was, and a new key has none, so without this a dead
    // server's arena would stay listed.
    commands.push_back({"PEXPIRE", key, ttlMs});
  }
  std::vector<RedisReply> replies;
  return link_.Run(commands, replies) && std::none_of(replies.begin(), replies.end(), IsError);
}

bool RedisStore::Unregister(const std::vector<ArenaRecord>& arenas) {
  // DEL without a key is an error in Redis, so an empty list stops here, and counts as false.
  if (arenas.empty() || !Ready()) return false;
  std::vector<std::string> del{"DEL"};
  for (const ArenaRecord& a : arenas) del.push_back(ArenaKey(a.id));
  std::vector<RedisReply> replies;
  return link_.Run({del}, replies) && !IsError(replies[0]);
}

bool RedisStore::ReadRegistry(std::vector<ArenaRecord>& out) {
  if (!Ready()) return false;
  std::vector<std::string> keys;
  std::string cursor = "0";
  std::vector<RedisReply> replies;
  // Each SCAN needs the cursor from the one before, so these cannot share a pipeline. Cursor 0
  // both starts and ends the walk. SCAN may return a key twice, hence the sort and unique below.
  do {
    if (!link_.Run({{"SCAN", cursor, "MATCH", kArenaPattern, "COUNT", "1000"}}, replies)) return false;
    const redisReply* scan = replies[0].get();
    if (scan->type != REDIS_REPLY_ARRAY || scan->elements != 2) return false;
    cursor = Text(scan->element[0]);
    const redisReply* found = scan->element[1];
    for (size_t i = 0; i < found->elements; ++i) keys.push_back(Text(found->element[i]));
  } while (cursor != "0");
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<std::vector<std::string>> commands;
  commands.reserve(keys.size());
  for (const std::string& key : keys) commands.push_back({"HGETALL", key});
  if (!link_.Run(commands, replies)) return false;
  // Cleared only once the replies are in, so a failed read leaves the caller's list as it was.
  // With no keys the batch is empty and the result is an empty list.
  out.clear();
  for (size_t i = 0; i < keys.size(); ++i) {
    // A key that expired between the scan and the read comes back empty.
    if (replies[i]->type == REDIS_REPLY_ARRAY && replies[i]->elements > 0)
      out.push_back(FromHash(keys[i], replies[i].get()));
  }
  return true;
}

std::vector<FleetStore::WriteResult> RedisStore::WriteRuns(const std::vector<RunScore>& runs,
                                                           const std::string& registeredArena) {
  // Unreachable until a reply says otherwise, so the early returns need not fill anything in.
  std::vector<WriteResult> results(runs.size(), WriteResult::Unreachable);
  if (!Ready()) return results;
  // The run's key names its server, so each server's runs can be counted.
  const std::string server = registeredArena.substr(0, registeredArena.rfind('-'));
  std::vector<std::vector<std::string>> commands;
  commands.reserve(runs.size());
  for (const RunScore& run : runs) {
    // The 4 is the number of keys; the order must match the script. KEYS are the run, the all-time
    // board, the day's board and the arena; ARGV are the name, the points and the two lifetimes.
    commands.push_back({"EVAL", kWriteRunScript, "4", kRunKeyPrefix + server + ":" + run.runId, kAllTimeKey,
                        kDayKeyPrefix + run.day, ArenaKey(registeredArena), run.name, std::to_string(run.points),
                        std::to_string(kRunKeptSeconds), std::to_string(kDayKeptSeconds)});
  }
  // One pipeline: a slow link costs a round trip for the lot, not one a run.
  std::vector<RedisReply> replies;
  if (!link_.Run(commands, replies)) return results;
  for (size_t i = 0; i < runs.size(); ++i) {
    // An error reply leaves just this run Unreachable. Sending it again is harmless: if it did
    // land, its run key makes the script return 0.
    if (replies[i]->type != REDIS_REPLY_INTEGER) continue;
    results[i] = replies[i]->integer < 0    ? WriteResult::NotRegistered
                 : replies[i]->integer == 0 ? WriteResult::AlreadyWritten
                                            : WriteResult::Written;
  }
  return results;
}

bool RedisStore::ReadBoard(const std::string& key, const std::string& name, protocol::ScoreBoard& out) {
  std::vector<RedisReply> replies;
  // ZREVRANGE includes both ends, hence the minus one.
  if (!link_.Run({{"ZREVRANGE", key, "0", std::to_string(protocol::kLeaderboardRows - 1), "WITHSCORES"},
                  {"ZREVRANK", key, name},
                  {"ZCARD", key}},
                 replies)) {
    return false;
  }
  if (replies[0]->type != REDIS_REPLY_ARRAY || replies[2]->type != REDIS_REPLY_INTEGER) return false;
  out = {};
  for (size_t i = 0; i + 1 < replies[0]->elements; i += 2) {
    // Redis sends scores as text that may hold a fraction or exponent, so they are read as double,
    // then clamped, since converting an out-of-range double to uint32_t is undefined.
    const double points = ToNumber<double>(Text(replies[0]->element[i + 1]));
    out.rows.push_back({Text(replies[0]->element[i]), static_cast<uint32_t>(std::clamp(points, 0.0, 4294967295.0))});
  }
  out.ranked = static_cast<uint32_t>(std::clamp<long long>(replies[2]->integer, 0, UINT32_MAX));
  // ZREVRANK counts from 0, so the leader's 0 becomes rank 1. A name not on the board gets nil and
  // keeps the default.
  if (replies[1]->type == REDIS_REPLY_INTEGER) out.ownRank = static_cast<uint32_t>(replies[1]->integer + 1);
  // The pipeline is no transaction: a day's key may expire between the commands, leaving rank 5
  // beside a count of 0.
  out.ownRank = std::min(out.ownRank, out.ranked);
  return true;
}

bool RedisStore::ReadBoards(const std::string& name, const std::string& day, protocol::ScoreBoard& allTime,
                            protocol::ScoreBoard& today) {
  // When the second read fails, allTime has already been overwritten, so on false neither board
  // should be used.
  return Ready() && ReadBoard(kAllTimeKey, name, allTime) && ReadBoard(kDayKeyPrefix + day, name, today);
}

}  // namespace wl::server
