#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "app/screen_stages.h"
#if WRENLOOP_HAS_NET
#include "platform/net/websocket_url.h"
#endif

namespace wl {
namespace {

// Beyond this an arena outgrows what one machine steps at a playable rate.
constexpr int32_t kMostBots = 20000;

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// for "12x" end points at the x and the result is false. It takes no leading space or plus sign,
// no minus for an unsigned type, and reports a value too large for T as an error.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "T,R,B,L": four whole numbers of pixels.
std::optional<SafeInsets> ParseInsets(const std::string& text) {
  constexpr int kMostPixels = 2000;
  int values[4] = {0, 0, 0, 0};
  size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = i < 3 ? text.find(',', from) : text.size();
    if (comma == std::string::npos) return std::nullopt;
    if (!ParseNumber(text.substr(from, comma - from), values[i]) || values[i] < 0 || values[i] > kMostPixels) {
      return std::nullopt;
    }
    from = comma + 1;
  }
  return SafeInsets{static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
                    static_cast<float>(values[3])};
}

}  // namespace

std::string UsageText() {
  std::string screens;
  for (const ScreenStage& stage : ScreenStages()) {
    std::string name(stage.name);
    name.resize(18, ' ');
    screens += "      " + name + std::string(stage.what) + "\n";
  }
  return "usage: wrenloop [options]\n"
         "  --headless          run without a window\n"
         "  --frames N          stop after N frames (N >= 0)\n"
         "  --seed S            seed of the random source (0 to 2^64-1)\n"
         "  --data-dir DIR      keep saves and the log in DIR instead of the user's data folder\n"
         "  --autoplay          a built-in pilot plays your snake (and replays after each game over)\n"
         "  --duel              start a duel as soon as the menu is up; with --headless the exit line\n"
         "                      also tells how the duels ended (won, lost or tie-won, time and points)\n"
         "  --duel-seconds N    a duel lasts N seconds instead of 60\n"
         "  --bots N            N computer snakes (1 to 20000) instead of 31, in an arena and a food field\n"
         "                      scaled to them, as crowded as the usual one (for headless runs and benchmarks)\n"
         "  --walk              walk through every screen with synthetic clicks, keys and gamepad presses,\n"
         "                      then exit: 0 when every screen opened and closed as it should\n"
         "  --screenshot FILE   draw the scene after the frames into FILE (PNG) without a display, then exit\n"
         "  --screen NAME       with --screenshot: open this screen first, then draw it; one of\n" +
         screens +
         "  --size WxH          size of the screenshot or the window, in pixels (e.g. 1920x1080)\n"
         "  --fullscreen        start the window in fullscreen (F11 or Alt+Enter toggles it)\n"
         "  --software          draw the window without the graphics card\n"
         "  --offline           the game services cannot be reached: every sign-in fails\n"
         "  --debug             show the debug log viewer from the start (F3 switches it while playing)\n"
         "  --connect URL       play online in the arena of the server at URL (ws://HOST:PORT or wss://...);\n"
         "                      with --headless the run goes at real time and its exit line says \"online\"\n"
         "                      and counts the snapshots received\n"
         "  --open NAME         open this screen first (one of the --screen names) and play on from there,\n"
         "                      in a window too: what a screenshot of a real window starts with\n"
         "  --safe-area T,R,B,L keep the interface this many pixels clear of the top, right, bottom and left\n"
         "                      edges, as of a phone's notch and home bar (a browser page reads its own)\n"
         "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "--frames needs a whole number of frames, 0 or more (got '" + v + "')";
        return r;
      }
      o.frames = n;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, s)) {
        r.error = "--seed needs a whole number from 0 to 18446744073709551615 (got '" + v + "')";
        return r;
      }
      o.seed = s;
      o.seedGiven = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--duel") {
      o.duel = true;
    } else if (a == "--walk") {
      o.walk = true;
    } else if (a == "--duel-seconds") {
      if (!value(v)) return r;
      char* end = nullptr;
      const float seconds = std::strtof(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(seconds >= 2.0f && seconds <= 3600.0f)) {
        r.error = "--duel-seconds needs a number of seconds from 2 to 3600";
        return r;
      }
      o.duelSeconds = seconds;
    } else if (a == "--bots") {
      int32_t n = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, n) || n < 1 || n > kMostBots) {
        r.error = "--bots needs a whole number of snakes from 1 to " + std::to_string(kMostBots) + " (got '" + v + "')";
        return r;
      }
      o.bots = n;
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--screenshot needs a file name";
        return r;
      }
      o.screenshot = v;
    } else if (a == "--screen") {
      if (!value(v)) return r;
      if (FindScreenStage(v) == nullptr) {
        r.error = "--screen needs one of " + ScreenStageNames() + " (got '" + v + "')";
        return r;
      }
      o.screen = v;
    } else if (a == "--size") {
      if (!value(v)) return r;
      size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 8192 || h > 8192) {
        r.error = "--size needs WIDTHxHEIGHT, each from 64 to 8192 (got '" + v + "')";
        return r;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--connect") {
      if (!value(v)) return r;
#if WRENLOOP_HAS_NET
      if (!net::ParseWebSocketUrl(v)) {
        r.error = "--connect needs a ws://HOST:PORT or wss://HOST:PORT address (got '" + v + "')";
        return r;
      }
#else
      r.error = "--connect: this build has no online play (it was built without the network)";
      return r;
#endif
      o.connect = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--data-dir needs a folder";
        return r;
      }
      o.dataDir = v;
    } else if (a == "--open") {
      if (!value(v)) return r;
      if (FindScreenStage(v) == nullptr) {
        r.error = "--open needs one of " + ScreenStageNames() + " (got '" + v + "')";
        return r;
      }
      o.open = v;
    } else if (a == "--safe-area") {
      if (!value(v)) return r;
      o.safeArea = ParseInsets(v);
      if (!o.safeArea) {
        r.error = "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in whole pixels, each from 0 to 2000 (got '" + v + "')";
        return r;
      }
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  if (!o.screen.empty() && o.screenshot.empty()) r.error = "--screen is used with --screenshot FILE";
  if (!o.connect.empty() && (o.duel || o.walk)) r.error = "--connect plays online: it takes no --duel or --walk";
  if (!o.open.empty() && (!o.screenshot.empty() || o.walk))
    r.error = "--open starts a run on a screen; a screenshot takes --screen, and a walk opens every screen itself";
  if (o.duel && !o.screenshot.empty())
    r.error = "--duel does not take screenshots; use --screenshot FILE --screen duel";
  return r;
}

}  // namespace wl
