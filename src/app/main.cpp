// The wrenloop program: reads the command line, opens the save, builds the scene and hands
// it to a backend: the desktop window, the offscreen screenshot renderer, or the headless runner.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/auto_pilot.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/game_loop.h"
#include "app/menu_walk.h"
#include "app/real_time_pacer.h"
#include "app/screen_stages.h"
#include "debug/debug_manager.h"
#include "online_play/online_match.h"
#include "platform/audio/audio.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/backend/web/main_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/stop_signals.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "scene/art/game_art.h"
#include "scene/game_scene.h"
#include "scene/run_summary.h"

#if WRENLOOP_HAS_SDL
#include "platform/backend/sdl/desktop_window.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/backend/sdl/sdl_audio_output.h"
#endif
#if defined(__EMSCRIPTEN__)
#include "platform/backend/web/browser_storage.h"
#include "platform/backend/web/browser_url_launcher.h"
#include "platform/prefs/player_prefs.h"
#endif

namespace {

// The exit status of a run that needed a window and could not have one.
constexpr int kNoDisplayStatus = 3;

// Frames a headless run plays when not told how many: a minute of simulated time.
constexpr int64_t kDefaultHeadlessFrames = 3600;

// --duel: presses the menu's duel control the first time the menu shows.
class DuelStarter {
 public:
  DuelStarter(const wl::Options& options, const wl::GameSceneObjects& objects)
      : wanted_(options.duel), objects_(objects) {}

  void BeforeFrame() {
    if (!wanted_ || objects_.menuUI == nullptr || !objects_.menuUI->activeInHierarchy()) return;
    wanted_ = false;
    if (objects_.duelButton != nullptr) objects_.duelButton->onClick.Invoke();
  }

 private:
  bool wanted_;
  const wl::GameSceneObjects& objects_;
};

// False once a stop signal came: the frame that was running has finished, and the game is
// closed (and saved) as when its window is closed.
bool KeepPlaying() {
  const int signal = wl::StopSignals::Received();
  if (signal == 0) return true;
  wl::Log::Info(std::string("Stopping on ") + wl::StopSignals::Name(signal) + ": closing the game and saving");
  return false;
}

int64_t RunHeadlessFrames(wl::GameLoop& game, int64_t frames, DuelStarter* duel = nullptr, wl::MenuWalk* walk = nullptr,
                          bool realTime = false) {
  const wl::RealTimePacer pacer(wl::kHeadlessFrameTime);
  int64_t frame = 0;
  return wl::RunHeadless(frames, wl::kHeadlessFrameTime, [&](float dt) {
    if (realTime) pacer.WaitForFrame(frame++);
    wl::Input::BeginFrame();
    if (duel != nullptr) duel->BeforeFrame();
    if (walk != nullptr) walk->BeforeFrame();
    game.Frame(dt);
    return KeepPlaying() && (walk == nullptr || !walk->finished());
  });
}

// The walk's verdict as the exit status, and on stderr when it failed.
int WalkStatus(const wl::MenuWalk& walk) {
  if (walk.passed()) return 0;
  std::fprintf(stderr, "wrenloop: the walk failed at %s\n",
               walk.finished() ? walk.failure().c_str() : "its end (it ran out of frames)");
  return 1;
}

void PrintSummary(wl::GameLoop& game, int64_t frames) {
  std::printf("%s\n", wl::RunSummary::Line(game.scene(), frames).c_str());
}

wl::GameSceneObjects BuildScene(wl::GameLoop& game, const wl::Options& options) {
  wl::GameSceneObjects objects;
  game.BuildScene([&](wl::Scene& s) {
    wl::Tuning tuning;
    if (options.bots) tuning = wl::ScaledForPopulation(tuning, *options.bots);
    if (options.duelSeconds) tuning.duelSeconds = *options.duelSeconds;
    objects = wl::BuildGameScene(s, tuning);
    if (objects.services.debugManager != nullptr) objects.services.debugManager->DebugMode = options.debug;
    if (options.autoplay) s.CreateGameObject("AutoPilot")->AddComponent<wl::AutoPilot>()->Drive(objects.playerSnake);
  });
  if (!options.connect.empty() && objects.online.match != nullptr) objects.online.match->Join(options.connect);
  return objects;
}

// --open: the named screen, reached as a player would, before the run goes on from there.
void OpenFirstScreen(wl::GameLoop& game, const wl::GameSceneObjects& objects, const wl::Options& options) {
  const wl::ScreenStage* stage = wl::FindScreenStage(options.open);
  if (stage == nullptr) return;
  wl::StageDriver driver(game, objects);
  if (!stage->open(driver)) {
    std::fprintf(stderr, "wrenloop: the %s screen did not open\n", options.open.c_str());
    return;
  }
  // What a script taking a window's picture waits for.
  wl::Log::Info("Opened the " + options.open + " screen");
}

// Frames a screenshot runs before it is drawn: after its named screen opened, a few so the
// screen settles; otherwise three seconds of start-up.
[[maybe_unused]] constexpr int64_t kFramesAfterStage = 20;
[[maybe_unused]] constexpr int64_t kFramesWithoutStage = 180;

int RunScreenshot(wl::GameLoop& game, const wl::Options& options) {
#if WRENLOOP_HAS_SDL
  wl::OffscreenRenderer shot;
  if (!shot.Open(options.width > 0 ? options.width : 1920, options.height > 0 ? options.height : 1080,
                 wl::PaintGameArt)) {
    return 1;
  }
  const wl::GameSceneObjects objects = BuildScene(game, options);
  int64_t ran = 0;
  if (const wl::ScreenStage* stage = wl::FindScreenStage(options.screen)) {
    wl::StageDriver driver(game, objects);
    if (!stage->open(driver)) {
      std::fprintf(stderr, "wrenloop: the %s screen did not open\n", options.screen.c_str());
      game.Close();
      return 1;
    }
    ran = wl::Time::frameCount();
  }
  ran += RunHeadlessFrames(game,
                           options.frames.value_or(options.screen.empty() ? kFramesWithoutStage : kFramesAfterStage));
  bool saved = shot.SavePng(options.screenshot);
  PrintSummary(game, ran);
  game.Close();
  return saved ? 0 : 1;
#else
  (void)game;
  (void)options;
  std::fputs("wrenloop: this build has no renderer (SDL2 was not found), so it cannot take screenshots\n", stderr);
  return 1;
#endif
}

// False when no window could be opened (said on stderr).
bool RunWindow(wl::GameLoop& game, const wl::Options& options, int& status) {
#if WRENLOOP_HAS_SDL
  wl::DesktopWindow window;
  wl::WindowOptions w;
  if (options.width > 0) {
    w.width = options.width;
    w.height = options.height;
  }
  w.fullscreen = options.fullscreen;
  w.forceSoftware = options.software;
  w.art = wl::PaintGameArt;
  if (!window.Open(w)) return false;
    // Only a player at a window gets web pages opened; every other run just logs the address.
#if defined(__EMSCRIPTEN__)
  wl::BrowserUrlLauncher opener;
#else
  wl::UrlOpener::SpawnLauncher opener;
#endif
  wl::UrlOpener::SetLauncher(&opener);
  // Before the scene: the music is composed only for a game that can be heard.
  wl::SdlAudioOutput sound;
  if (sound.Open(wl::Audio::mixer().sampleRate())) wl::Audio::Install(&sound);
  const wl::GameSceneObjects objects = BuildScene(game, options);
  OpenFirstScreen(game, objects, options);
  DuelStarter duel(options, objects);
  std::unique_ptr<wl::MenuWalk> walk;
  if (options.walk) walk = std::make_unique<wl::MenuWalk>(game.scene(), objects);
  window.Attach(game.scene());
#if defined(__EMSCRIPTEN__)
  // A hidden page runs no frames and may be closed without another: keep what the player has.
  wl::OnPageHidden([] {
    wl::PlayerPrefs::Save();
    wl::PushFilesToBrowserStorage();
    wl::Input::ReleaseAll();
  });
#endif
  int64_t frames = 0;
  auto frame = [&](float dt) {
    duel.BeforeFrame();
    if (walk) walk->BeforeFrame();
    game.Frame(dt);
  };
  wl::RunMainLoop([&] {
    if (options.frames && frames >= *options.frames) return false;
    if (walk && walk->finished()) return false;
    if (!window.RunFrame(frame) || !KeepPlaying()) return false;
    ++frames;
    return true;
  });
  game.Close();
  wl::Audio::Install(nullptr);
  sound.Close();
  wl::UrlOpener::SetLauncher(nullptr);
  window.Close();
  if (walk) status = WalkStatus(*walk);
  return true;
#else
  (void)game;
  (void)options;
  (void)status;
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  wl::StopSignals::Install();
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
  // A run that needs a window and has nowhere to show one stops before it opens anything.
  if (const std::string noDisplay = wl::NoDisplayMessage();
      !options.headless && options.screenshot.empty() && !noDisplay.empty()) {
    std::fprintf(stderr, "wrenloop: %s", noDisplay.c_str());
    return kNoDisplayStatus;
  }
  if (options.safeArea) wl::Screen::ForceSafeInsets(*options.safeArea);
  wl::GameLoop game;
  if (!game.Open(options)) return 1;
  if (!options.screenshot.empty()) return RunScreenshot(game, options);
  if (!options.headless) {
    int status = 0;
    if (RunWindow(game, options, status)) return status != 0 ? status : wl::StopSignals::ExitStatus();
    // Playing on unseen would only spend the processor and save games nobody played.
    std::fputs("wrenloop: no window could be opened (the log says why); to play without one: wrenloop --headless\n",
               stderr);
    game.Close();
    return kNoDisplayStatus;
  }
  const wl::GameSceneObjects objects = BuildScene(game, options);
  OpenFirstScreen(game, objects, options);
  DuelStarter duel(options, objects);
  std::unique_ptr<wl::MenuWalk> walk;
  if (options.walk) walk = std::make_unique<wl::MenuWalk>(game.scene(), objects);
  // A walk goes on until it is done, or a generous half hour of play.
  const int64_t frames = options.frames.value_or(walk ? 30 * 60 * 60 : kDefaultHeadlessFrames);
  int64_t ran = RunHeadlessFrames(game, frames, &duel, walk.get(), !options.connect.empty());
  PrintSummary(game, ran);
  game.Close();
  if (walk) return WalkStatus(*walk);
  return wl::StopSignals::ExitStatus();
}
