/*
 * Drives the heartbeat, placement and score writing around one worker thread and one mutex.
 * Callers leave arenas, finished runs and leaderboard questions in shared members under the lock;
 * the worker takes them out, talks to the store with the lock released, then puts the results
 * back. Start has to come before UpdateArenas, because arena ids are built from the server id it
 * sets. Runs stay queued until arenas have been given, and on stopping the worker does one last
 * beat, write and answer before it takes the arenas off the registry.
 */
#include "server/fleet/fleet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "online/protocol/protocol_limits.h"
#include "platform/core/log.h"
#include "server/fleet/local_store.h"
#if WRENLOOP_HAS_REDIS
#include "server/fleet/redis_store.h"
#endif

namespace wl::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
// How often the worker looks for runs and questions between heartbeats.
constexpr auto kWorkerPeriod = std::chrono::milliseconds(50);
constexpr int64_t kArrivalMs = 600;
// Leaderboard questions waiting for the worker at most; more are answered without the boards.
constexpr size_t kMostWaitingQuestions = 64;
// Runs written in one exchange with the store.
constexpr size_t kRunsABatch = 200;

std::string HexId(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

// options_ is declared before placer_, so it already holds the moved options when the heartbeat is
// read from it; the default 1.0 s gives the placer 2500 ms.
Fleet::Fleet(FleetOptions options, std::unique_ptr<FleetStore> store)
    : options_(std::move(options)),
      store_(std::move(store)),
      // A heartbeat missed twice over is a server gone; a client placed has arrived well
      // within 0.6 s, and a heartbeat after that counts it.
      placer_(static_cast<int64_t>(options_.heartbeatSeconds * 2500), kArrivalMs),
      runIds_(std::random_device{}()) {}

Fleet::~Fleet() { Stop(); }

int64_t Fleet::WallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string Fleet::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
  return day;
}

void Fleet::Start(const std::string& serverId, const std::string& publicAddress) {
  serverId_ = serverId;
  address_ = publicAddress;
  worker_ = std::thread([this] { Run(); });
}

void Fleet::Stop() {
  if (!worker_.joinable()) return;
  stop_ = true;
  wake_.notify_all();
  worker_.join();
}

void Fleet::RecordRun(const std::string& name, int64_t points) {
  const std::lock_guard lock(mutex_);
  if (runs_.size() >= options_.queueLimit) {
    ++status_.dropped;
    return;
  }
  // Two 64-bit draws make an id of 32 hex digits, kept through retries. The day is set now, so a
  // run still waiting at midnight counts for the day it ended.
  runs_.push_back({HexId(runIds_()) + HexId(runIds_()), name, points, Today()});
  wake_.notify_all();
}

void Fleet::UpdateArenas(std::vector<ArenaRecord> arenas) {
  for (size_t i = 0; i < arenas.size(); ++i) {
    arenas[i].id = serverId_ + "-" + std::to_string(i);
    arenas[i].server = serverId_;
    arenas[i].address = address_;
  }
  const std::lock_guard lock(mutex_);
  own_ = std::move(arenas);
}

std::vector<ArenaRecord> Fleet::KnownArenas() const {
  std::vector<ArenaRecord> known;
  const int64_t now = WallMs();
  for (ArenaRecord own : own_) {
    own.version = protocol::kProtocolVersion;
    // This server's own beat is never older than the registry reading, even if the wall clock has
    // stepped back since.
    own.beatMs = std::max(now, registryReadMs_);
    known.push_back(std::move(own));
  }
  for (const ArenaRecord& listed : registry_) {
    if (listed.server != serverId_) known.push_back(listed);
  }
  return known;
}

protocol::LobbyAnswer Fleet::Place(uint16_t version) {
  protocol::LobbyAnswer answer;
  const std::lock_guard lock(mutex_);
  ArenaRecord chosen;
  const std::vector<ArenaRecord> known = KnownArenas();
  answer.outcome = placer_.Place(known, version, WallMs(), registryReadMs_, chosen);
  if (answer.outcome == protocol::PlaceOutcome::Placed) {
    answer.address = chosen.address;
    ++status_.placed;
  }
  answer.lobbies = OtherLobbies(known, answer.address, protocol::kMaxOtherLobbies);
  return answer;
}

std::shared_ptr<BoardsQuery> Fleet::AskBoards(const std::string& name) {
  auto query = std::make_shared<BoardsQuery>(name);
  const std::lock_guard lock(mutex_);
  if (queries_.size() >= kMostWaitingQuestions) return nullptr;
  queries_.push_back(query);
  wake_.notify_all();
  return query;
}

FleetStatus Fleet::Status() const {
  const std::lock_guard lock(mutex_);
  FleetStatus status = status_;
  status.store = store_->Describe();
  status.listed = registry_.size();
  status.waiting = runs_.size();
  return status;
}

void Fleet::Run() {
  SteadyClock::time_point nextBeat = SteadyClock::now();
  while (!stop_) {
    if (SteadyClock::now() >= nextBeat) {
      // Counted from now rather than from the missed time, so a beat delayed by a slow store is
      // not followed by a burst of catch-up beats.
      nextBeat = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                          std::chrono::duration<double>(options_.heartbeatSeconds));
      Beat();
    }
    WriteRuns();
    AnswerQueries();
    std::unique_lock lock(mutex_);
    // A recorded run notifies too, but the condition looks only at stop_ and queries_, so a run
    // may wait out the 50 ms while a question ends the wait early.
    wake_.wait_for(lock, kWorkerPeriod, [&] { return stop_.load() || !queries_.empty(); });
  }
  // A clean stop: what can be written is, and the arenas leave the registry at once.
  Beat();
  // Between the beat and Unregister, because a store may take scores only while this server's
  // arena is listed.
  WriteRuns();
  AnswerQueries();
  std::vector<ArenaRecord> own;
  {
    const std::lock_guard lock(mutex_);
    own = own_;
  }
  store_->Unregister(own);
}

void Fleet::Beat() {
  std::vector<ArenaRecord> own;
  {
    const std::lock_guard lock(mutex_);
    own = own_;
  }
  // Taken before the store is asked, so a slow exchange makes the registry look older, not newer,
  // than it is.
  const int64_t now = WallMs();
  for (ArenaRecord& arena : own) {
    arena.version = protocol::kProtocolVersion;
    arena.beatMs = now;
  }
  if (!own.empty()) store_->Register(own, options_.ttlSeconds);
  std::vector<ArenaRecord> registry;
  // The store away: the lobby goes on placing from the registry it last read.
  if (!store_->ReadRegistry(registry)) return;
  const std::lock_guard lock(mutex_);
  registry_ = std::move(registry);
  registryReadMs_ = now;
}

void Fleet::WriteRuns() {
  std::string registered;
  {
    const std::lock_guard lock(mutex_);
    if (runs_.empty() || own_.empty()) return;
    // Matches the id UpdateArenas gives the first arena, which exists because own_ is not empty.
    registered = serverId_ + "-0";
  }
  for (;;) {
    std::vector<RunScore> batch;
    {
      const std::lock_guard lock(mutex_);
      const size_t n = std::min(runs_.size(), kRunsABatch);
      // Copied, not moved out, so runs that fail to land keep their place in the queue; 450
      // waiting runs go as 200, 200 and 50.
      batch.assign(runs_.begin(), runs_.begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (batch.empty()) return;
    const std::vector<FleetStore::WriteResult> results = store_->WriteRuns(batch, registered);
    // Only the arena threads push, at the back: the batch is still the queue's front.
    size_t landed = 0;
    // Counts only the unbroken row of successes at the front: Written, AlreadyWritten, Unreachable
    // gives 2, so two runs leave the queue and the third is sent again under the same id.
    while (landed < results.size() && (results[landed] == FleetStore::WriteResult::Written ||
                                       results[landed] == FleetStore::WriteResult::AlreadyWritten)) {
      ++landed;
    }
    {
      const std::lock_guard lock(mutex_);
      runs_.erase(runs_.begin(), runs_.begin() + static_cast<std::ptrdiff_t>(landed));
      status_.written += landed;
    }
    if (landed < batch.size()) return;  // the rest waits for the next round
  }
}

void Fleet::AnswerQueries() {
  std::vector<std::shared_ptr<BoardsQuery>> queries;
  {
    const std::lock_guard lock(mutex_);
    queries.swap(queries_);
  }
  const std::string today = Today();
  for (const auto& query : queries) {
    query->answered_ = store_->ReadBoards(query->name_, today, query->allTime_, query->today_);
    // Set last: the asking thread reads the plain fields without a lock once this atomic flag
    // shows true.
    query->ready_ = true;
  }
}

std::unique_ptr<Fleet> MakeFleet(const FleetOptions& options, std::string& error) {
  if (options.redisUrl.empty()) return std::make_unique<Fleet>(options, std::make_unique<LocalStore>(options.dataDir));
#if WRENLOOP_HAS_REDIS
  RedisAddress address;
  if (!ParseRedisUrl(options.redisUrl, address, error)) return nullptr;
  return std::make_unique<Fleet>(options, std::make_unique<RedisStore>(address, options.redisPassword));
#else
  error = "this server was built without Redis (hiredis)";
  return nullptr;
#endif
}

}  // namespace wl::server
