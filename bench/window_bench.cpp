// The game in a real window, measured as a player's machine would run it: frames a second,
// the processor time the whole program takes (all its threads, in cores), and the frame time's
// median and 99th percentile, over a stretch of the idle main menu and of a busy match with
// the built-in pilot at the controls.
//
// It needs a display; scripts/bench.sh runs it under Xvfb, held to two processors:
//   xvfb-run -a -s '-screen 0 1920x1080x24' taskset -c 0,1 build/release/window_bench --size 1920x1080
// Options: --size WxH (1280x720), --seconds S per stretch (30), --software (skip the GPU even
// when there is one), --only menu|match.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/auto_pilot.h"
#include "app/command_line.h"
#include "app/game_loop.h"
#include "match/game_manager.h"
#include "platform/backend/sdl/desktop_window.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "scene/art/game_art.h"
#include "scene/game_scene.h"
#include "snake/snake.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double ProcessorSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

bool Shown(const wl::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

struct Stretch {
  int frames = 0;
  double wall = 0.0, processor = 0.0;
  std::vector<double> frameMs;
};

// Runs window frames until `ready` holds (at most `limitSeconds`), then measures `seconds`.
bool Measure(wl::DesktopWindow& window, wl::GameLoop& game, const std::function<bool()>& ready, double limitSeconds,
             double seconds, Stretch& out) {
  auto frame = [&](float dt) { game.Frame(dt); };
  const auto start = SteadyClock::now();
  while (!ready()) {
    if (!window.RunFrame(frame)) return false;
    if (std::chrono::duration<double>(SteadyClock::now() - start).count() > limitSeconds) return false;
  }
  const double cpu0 = ProcessorSeconds();
  const auto t0 = SteadyClock::now();
  auto last = t0;
  for (;;) {
    if (!window.RunFrame(frame)) return false;
    const auto now = SteadyClock::now();
    out.frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    ++out.frames;
    out.wall = std::chrono::duration<double>(now - t0).count();
    if (out.wall >= seconds) break;
  }
  out.processor = ProcessorSeconds() - cpu0;
  return true;
}

void Report(const char* what, int width, int height, const Stretch& s) {
  std::printf("%-6s %4dx%-4d  %6.1f fps  %5.2f cores  frame p50 %6.2f ms  p99 %6.2f ms  (%d frames, %.1f s)\n", what,
              width, height, s.frames / std::max(s.wall, 1e-9), s.processor / std::max(s.wall, 1e-9),
              Percentile(s.frameMs, 0.5), Percentile(s.frameMs, 0.99), s.frames, s.wall);
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1280, height = 720;
  double seconds = 30.0;
  bool software = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    } else if (a == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (a == "--software") {
      software = true;
    } else if (a == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: window_bench [--size WxH] [--seconds S] [--software] [--only menu|match]\n");
      return 2;
    }
  }
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    std::puts("window_bench: no display; run it under xvfb-run (scripts/bench.sh does)");
    return 0;
  }

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "wrenloop-window-bench";
  std::filesystem::remove_all(dir);
  wl::Options options;
  options.dataDir = dir.string();
  options.seed = 7;
  options.seedGiven = true;
  wl::GameLoop game;
  if (!game.Open(options)) return 1;
  wl::DesktopWindow window;
  wl::WindowOptions w;
  w.width = width;
  w.height = height;
  w.forceSoftware = software;
  w.art = wl::PaintGameArt;
  if (!window.Open(w)) return 1;
  wl::GameSceneObjects objects;
  wl::AutoPilot* pilot = nullptr;
  game.BuildScene([&](wl::Scene& s) {
    objects = wl::BuildGameScene(s);
    wl::GameObject* o = s.CreateGameObject("AutoPilot");
    pilot = o->AddComponent<wl::AutoPilot>();
    pilot->Drive(objects.playerSnake);
    pilot->playDelay = 1e9f;  // the menu stays until the match is measured
  });
  window.Attach(game.scene());
  std::printf("window_bench: renderer %s\n", window.rendererName().c_str());

  int status = 0;
  if (only.empty() || only == "menu") {
    Stretch menu;
    // The menu with the bots roaming behind it, once the start-up has settled.
    auto settled = SteadyClock::now();
    bool menuUp = false;
    bool ok = Measure(
        window, game,
        [&] {
          if (!menuUp && Shown(objects.menuUI)) {
            menuUp = true;
            settled = SteadyClock::now() + std::chrono::seconds(3);
          }
          return menuUp && SteadyClock::now() >= settled;
        },
        60.0, seconds, menu);
    if (ok)
      Report("menu", width, height, menu);
    else
      status = 1;
  }
  if (status == 0 && (only.empty() || only == "match")) {
    pilot->playDelay = 0.0f;
    Stretch match;
    bool ok = Measure(
        window, game, [] { return wl::Snake::player != nullptr && wl::Snake::player->isLoaded; }, 60.0, seconds, match);
    if (ok)
      Report("match", width, height, match);
    else
      status = 1;
  }
  game.Close();
  window.Close();
  std::filesystem::remove_all(dir);
  if (status != 0) std::fputs("window_bench: the game did not reach the screen to measure\n", stderr);
  return status;
}
