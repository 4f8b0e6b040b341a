#pragma once
// One run of the game: the save, the log, the random seed, the local outside services and the
// scene, stepped one frame at a time by whichever backend drives it (a window's event loop, or
// the headless runner).
#include <functional>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/preference_store.h"
#include "platform/services/local_game_services.h"
#include "platform/services/local_notifications.h"

namespace wl {

class GameLoop {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  GameLoop() = default;
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;
  // Closes, if the caller did not: nothing it installed may outlive it.
  ~GameLoop() { Close(); }

  // Opens the data folder, the save, the log, the local services (game services profile,
  // scheduled notifications) and the game's clock; false (with the reason logged) if the data
  // folder cannot be made. In a folder that others could write in, or that another copy of the
  // game holds, nothing is read or written: the game plays without saving and says so.
  bool Open(const Options& options);
  void BuildScene(const SceneBuilder& build);
  // Durations (survival, time first) are game time from Open on: each frame's time added up,
  // in a window (whose frames are capped, FrameStepTimer) as in a headless run, so a run does
  // not count the time the process was stopped, nor depend on how fast the machine plays it.
  // Dates stay on the calendar clock (WallClock).
  void Frame(float deltaSeconds);
  // Quit callbacks, then the save; the services are uninstalled.
  void Close();

  Scene& scene() { return *scene_; }
  const std::string& dataFolder() const { return dataFolder_; }

 private:
  // Takes the folder's lock, then opens the log and the save; false when another copy of the
  // game holds the folder, which this one then leaves alone.
  bool OpenOwnedFolder();
  // `folder` empty: nothing of theirs is read or written.
  void OpenServices(const Options& options, const std::string& folder);

  std::string dataFolder_;
  FolderLock folderLock_;
  PreferenceStore prefs_;
  std::unique_ptr<LocalGameServices> gameServices_;
  std::unique_ptr<LocalNotifications> notifications_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<ManualClock> gameTime_;
  SystemClock realTime_;  // what a window's frame budgets count on
  bool closed_ = false;
};

}  // namespace wl
