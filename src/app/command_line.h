#pragma once
// What the command line asks of one run of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/screen.h"

namespace wl {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;  // stop after this many frames
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;               // empty: the user's data folder
  bool autoplay = false;             // a built-in pilot plays the player's snake
  bool duel = false;                 // a duel starts as soon as the menu is up
  std::optional<float> duelSeconds;  // --duel-seconds: how long a duel lasts
  std::optional<int32_t> bots;       // --bots: computer snakes in an arena scaled to them
  bool walk = false;                 // a scripted walk through every screen, then exit (0: it passed)
  std::string screenshot;            // render offscreen after the frames into this PNG, then exit
  std::string screen;                // --screen: the named screen the screenshot opens first
  int width = 0, height = 0;         // --size: the screenshot's (or the window's) size in pixels
  bool software = false;             // the window draws without the accelerated renderer
  bool fullscreen = false;
  bool offline = false;  // the game services refuse every sign-in, as with no network
  bool debug = false;    // the debug log viewer starts switched on
  std::string connect;   // --connect: play online in the arena at this ws:// or wss:// address
  bool help = false;
  std::string open;                       // --open: the named screen a window (or run) opens first
  std::optional<SafeInsets> safeArea;     // --safe-area: the screen's edges kept clear, in pixels
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: the command line was wrong; say this and exit 2
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace wl
