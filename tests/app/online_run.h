#pragma once
// The game program run to its end for an online test: what it printed, its log, and the
// snapshots its exit line counts.
#include <cstdio>
#include <string>

namespace wl {

// Runs the program and returns what it printed, standard error included.
inline std::string RunGame(const std::string& args, int& status) {
  const std::string run = std::string(WRENLOOP_BINARY) + " " + args + " 2>&1";
  FILE* out = popen(run.c_str(), "r");
  if (out == nullptr) return "";
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  status = pclose(out);
  return text;
}

// The game's log in its data folder.
inline std::string LogOf(const std::string& dir) {
  std::string text;
  if (FILE* log = std::fopen((dir + "/wrenloop.log").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, log) != nullptr) text += buffer;
    std::fclose(log);
  }
  return text;
}

inline int SnapshotsIn(const std::string& text) {
  const size_t at = text.find(", online, snapshots ");
  if (at == std::string::npos) return -1;
  int snapshots = -1;
  std::sscanf(text.c_str() + at, ", online, snapshots %d", &snapshots);
  return snapshots;
}

}  // namespace wl
