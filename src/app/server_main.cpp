// wrenloop-server: online arenas for the game, with no window and no sound. It prints the port
// it listens on, a status line every few seconds and one at exit, and stops on SIGTERM or
// SIGINT (or after --seconds), telling its players why.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/stop_signals.h"
#include "platform/prefs/data_folder.h"
#include "server/game_server.h"
#include "server/server_options.h"
#include "server/status_line.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
// How often the main thread looks for new connections and hellos.
constexpr auto kPollPeriod = std::chrono::milliseconds(2);

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The log's and the leaderboard's folder; empty when there is none to use.
std::string OpenLog(const std::string& dataDir) {
  wl::Log::SetStderrLevel(wl::LogLevel::Warning);
  const wl::DataFolder folder = wl::DataFolder::Open(dataDir);
  if (folder.status != wl::DataFolder::Status::Usable || !wl::Log::OpenFile(folder.path + "/wrenloop-server.log")) {
    wl::Log::Warning("No log file: " + (folder.problem.empty() ? folder.path : folder.problem));
  }
  if (folder.status != wl::DataFolder::Status::Usable) {
    wl::Log::Warning("The leaderboard is kept in memory only: no data folder to keep it in");
    return {};
  }
  return folder.path;
}

// The Redis password: the file's first line, else the environment's; never the command line,
// where every user of the machine could read it.
bool ReadRedisPassword(const std::string& file, std::string& password, std::string& error) {
  if (file.empty()) {
    const char* fromEnvironment = std::getenv(wl::server::kRedisPasswordVariable);
    password = fromEnvironment != nullptr ? fromEnvironment : "";
    return true;
  }
  std::ifstream in(file);
  if (!in || !std::getline(in, password)) {
    error = "cannot read the Redis password file " + file;
    return false;
  }
  if (password.ends_with('\r')) password.pop_back();
  return true;
}

void PrintStatus(const wl::server::GameServer& server, wl::server::ServerStatus& last) {
  const wl::server::ServerStatus status = server.Status();
  std::printf("%s\n%s\n", wl::server::StatusLine("status", last, status).c_str(),
              wl::server::FleetStatusLine(server.FleetState()).c_str());
  std::fflush(stdout);
  last = status;
}

}  // namespace

int main(int argc, char** argv) {
  wl::StopSignals::Install();
  wl::server::ServerCommandLine command;
  std::string error;
  if (!wl::server::ParseServerCommandLine({argv + 1, argv + argc}, command, error)) {
    std::fprintf(stderr, "wrenloop-server: %s\n%s", error.c_str(), wl::server::ServerUsageText().c_str());
    return 2;
  }
  if (command.help) {
    std::fputs(wl::server::ServerUsageText().c_str(), stdout);
    return 0;
  }
  command.server.fleet.dataDir = OpenLog(command.dataDir);
  if (!command.server.fleet.redisUrl.empty() &&
      !ReadRedisPassword(command.redisPasswordFile, command.server.fleet.redisPassword, error)) {
    std::fprintf(stderr, "wrenloop-server: %s\n", error.c_str());
    return 2;
  }
  wl::server::GameServer server(command.server);
  if (!server.Start(error)) {
    std::fprintf(stderr, "wrenloop-server: %s\n", error.c_str());
    return 1;
  }
  std::printf("listening on port %u (%s)\n", server.Port(), command.server.certificateFile.empty() ? "ws" : "wss");
  std::fflush(stdout);

  const SteadyClock::time_point start = SteadyClock::now();
  wl::server::ServerStatus lastStatus;
  double lastStatusAt = 0;
  while (wl::StopSignals::Received() == 0 && (command.seconds <= 0 || SecondsSince(start) < command.seconds)) {
    server.Poll(std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count());
    const double now = SecondsSince(start);
    if (command.statusSeconds > 0 && now - lastStatusAt >= command.statusSeconds) {
      PrintStatus(server, lastStatus);
      lastStatusAt = now;
    }
    std::this_thread::sleep_for(kPollPeriod);
  }
  const wl::server::ServerStatus final = server.Status();
  server.Stop();
  std::printf("%s\n%s\n", wl::server::StatusLine("stopped", {}, final).c_str(),
              wl::server::FleetStatusLine(server.FleetState()).c_str());
  return wl::StopSignals::ExitStatus();
}
