// The wrenloop program: reads the command line, opens the save, builds the scene and hands
// it to a backend.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_loop.h"
#include "platform/backend/headless/headless_runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  wl::ParseResult parsed = wl::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "wrenloop: %s\n%s", parsed.error.c_str(), wl::UsageText().c_str());
    return 2;
  }
  const wl::Options& options = parsed.options;
  if (options.help) {
    std::fputs(wl::UsageText().c_str(), stdout);
    return 0;
  }
  wl::GameLoop game;
  if (!game.Open(options)) return 1;
  game.BuildScene([](wl::Scene&) {});
  if (!options.headless) {
    std::puts("wrenloop: the desktop window is not built yet; running the headless loop instead.");
  }
  int64_t frames = options.frames.value_or(600);
  int64_t ran = wl::RunHeadless(frames, wl::kHeadlessFrameTime, [&](float dt) {
    game.Frame(dt);
    return true;
  });
  std::printf("frames %lld, objects %zu\n", static_cast<long long>(ran), game.scene().objectCount());
  game.Close();
  return 0;
}
