// How soon a player sees the game in a desktop window: the time from starting the program to
// its first window frame, to the main menu free of the loading screen, and to the music, with
// the peak memory of the run. Each run is a fresh process (this program starting itself), as
// a player's start is, so nothing is warm that a player's would not be.
//
// "before" runs the start-up as it was: the music composed on the main thread ahead of the
// first frame and the pool made one snake a frame; "now" is the game as it is. It needs a
// display; run it under xvfb-run, held to two processors as scripts/bench.sh does:
//   xvfb-run -a -s '-screen 0 1920x1080x24' taskset -c 0,1 build/release/startup_bench
// Options: --runs N of each (5), --size WxH (1280x720), --software.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/sdl/desktop_window.h"
#include "platform/backend/sdl/sdl_audio_output.h"
#include "platform/core/game_object.h"
#include "scene/art/game_art.h"
#include "scene/game_scene.h"
#include "scene/sound/theme_music.h"

extern char** environ;

namespace {

double MonotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Shown(const wl::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

struct Run {
  double firstFrame = 0, menu = 0, music = 0;  // seconds from the program's start
  long peakKb = 0;
};

struct Config {
  int width = 1280, height = 720;
  bool software = false;
  bool before = false;
};

// One start of the game, in this process; `started` is when the parent started it.
int MeasureOnce(const Config& c, double started) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a sound device, so the music is composed as for a player
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("wrenloop-startup-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  wl::Options options;
  options.dataDir = dir.string();
  options.seed = 7;
  options.seedGiven = true;
  wl::GameLoop game;
  if (!game.Open(options)) return 1;
  wl::DesktopWindow window;
  wl::WindowOptions w;
  w.width = c.width;
  w.height = c.height;
  w.forceSoftware = c.software;
  w.art = wl::PaintGameArt;
  if (!window.Open(w)) return 1;
  wl::SdlAudioOutput sound;
  if (sound.Open(wl::Audio::mixer().sampleRate())) wl::Audio::Install(&sound);
  wl::GameSceneObjects objects;
  game.BuildScene([&](wl::Scene& s) {
    wl::Tuning tuning;
    if (c.before) tuning.poolFrameBudgetSeconds = 0.0f;
    objects = wl::BuildGameScene(s, tuning);
  });
  // As it was: the track composed whole when the music started, in the first frame.
  if (c.before && wl::Audio::output() != nullptr) {
    objects.bgMusic->clip = wl::ThemeMusic::Theme(wl::Audio::mixer().sampleRate());
  }
  window.Attach(game.scene());
  Run r;
  auto frame = [&](float dt) { game.Frame(dt); };
  const double limit = MonotonicSeconds() + 30.0;
  while (r.menu == 0 || r.music == 0) {
    if (!window.RunFrame(frame) || MonotonicSeconds() > limit) break;
    const double now = MonotonicSeconds() - started;
    if (r.firstFrame == 0) r.firstFrame = now;
    if (r.menu == 0 && Shown(objects.menuUI) && !Shown(objects.loadingUI)) r.menu = now;
    if (r.music == 0 && wl::Audio::mixer().musicPlaying()) r.music = now;
  }
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  std::printf("%.4f %.4f %.4f %ld\n", r.firstFrame, r.menu, r.music, use.ru_maxrss);
  game.Close();
  wl::Audio::Install(nullptr);
  sound.Close();
  window.Close();
  std::filesystem::remove_all(dir);
  return r.menu > 0 ? 0 : 1;
}

// Starts this program for one measured run and reads its line.
bool SpawnRun(const std::string& self, const Config& c, Run& out) {
  char path[] = "/tmp/wrenloop-startup-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  close(fd);
  const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
  std::vector<std::string> args = {self, "--child", "", "--size", size, "--out", path};
  if (c.before) args.emplace_back("--before");
  if (c.software) args.emplace_back("--software");
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The start is stamped as late as possible: the child reads it back as its zero.
  args[2] = std::to_string(MonotonicSeconds());
  argv[2] = args[2].data();
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  FILE* f = std::fopen(path, "r");
  bool ok = f != nullptr && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
            std::fscanf(f, "%lf %lf %lf %ld", &out.firstFrame, &out.menu, &out.music, &out.peakKb) == 4;
  if (f != nullptr) std::fclose(f);
  std::remove(path);
  return ok;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void Report(const char* what, const Config& c, const std::vector<Run>& runs) {
  std::vector<double> first, menu, music, peak;
  for (const Run& r : runs) {
    first.push_back(r.firstFrame);
    menu.push_back(r.menu);
    music.push_back(r.music);
    peak.push_back(static_cast<double>(r.peakKb) / 1024.0);
  }
  auto range = [](const std::vector<double>& v) {
    return std::make_pair(*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
  };
  const auto [f0, f1] = range(first);
  const auto [m0, m1] = range(menu);
  std::printf(
      "%-6s %4dx%-4d  first frame %.3f s (%.3f-%.3f)  menu %.3f s (%.3f-%.3f), %.3f s after the first frame  "
      "music %.3f s  peak %.0f MB  (%zu runs)\n",
      what, c.width, c.height, Median(first), f0, f1, Median(menu), m0, m1, Median(menu) - Median(first), Median(music),
      Median(peak), runs.size());
}

}  // namespace

int main(int argc, char** argv) {
  Config c;
  int runs = 5;
  double started = 0;
  std::string out;
  bool child = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &c.width, &c.height) != 2) return 2;
    } else if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--software") {
      c.software = true;
    } else if (a == "--before") {
      c.before = true;
    } else if (a == "--child" && i + 1 < argc) {
      child = true;
      started = std::atof(argv[++i]);
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: startup_bench [--runs N] [--size WxH] [--software]\n");
      return 2;
    }
  }
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    std::puts("startup_bench: no display; run it under xvfb-run (scripts/bench.sh does)");
    return 0;
  }
  if (child) {
    if (!out.empty() && std::freopen(out.c_str(), "w", stdout) == nullptr) return 1;
    return MeasureOnce(c, started);
  }
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  for (const bool before : {true, false}) {
    Config mode = c;
    mode.before = before;
    std::vector<Run> measured;
    for (int i = 0; i < runs; ++i) {
      Run r;
      if (!SpawnRun(self, mode, r)) {
        std::fprintf(stderr, "startup_bench: a run did not reach the menu\n");
        return 1;
      }
      measured.push_back(r);
    }
    Report(before ? "before" : "now", mode, measured);
  }
  return 0;
}
