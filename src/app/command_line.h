#pragma once
// What the command line asks of one run of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;  // stop after this many frames
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;  // empty: the user's data folder
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: the command line was wrong; say this and exit 2
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace wl
