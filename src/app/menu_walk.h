#pragma once
// A scripted walk through every screen of the game, as a player would take it with synthetic
// clicks, touches, keys and gamepad buttons: menu, the look screens (colours, masks, colours,
// back), the gear's panel and the settings on each tab, the leaderboard, the achievements,
// the statistics, a duel to its end and home, a match to its game over, a continue, and home
// again; then it checks that nothing is left on screen that should have closed. The player's
// snake is steered by the gamepad's stick into the nearest part of another snake, so each run ends.
//
// It feeds one frame's input at a time: call BeforeFrame after the frame's input has begun
// and before the scene's frame (the window's frame callback, or a headless loop). It logs
// "Walk: NAME" as each step is done, and "Walk: every screen visited, nothing left open" or
// "Walk: failed at NAME (why)" at the end.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/gamepad_button.h"
#include "platform/input/key_code.h"
#include "scene/game_scene.h"

namespace wl {

class GameObject;
class Scene;

class MenuWalk {
 public:
  MenuWalk(Scene& scene, const GameSceneObjects& objects);

  void BeforeFrame();
  bool finished() const { return finished_; }
  bool passed() const { return finished_ && failure_.empty(); }
  const std::string& failure() const { return failure_; }
  // The steps done so far, in order.
  const std::vector<std::string>& done() const { return done_; }

 private:
  struct Step {
    std::string name;
    std::function<bool()> act;   // false: not yet possible, tried again next frame
    std::function<bool()> done;  // checked each frame once acted
    int maxFrames = 600;
    std::function<void()> during;  // each frame while waiting
  };

  void Build();
  void Add(std::string name, std::function<bool()> act, std::function<bool()> done, int maxFrames = 600,
           std::function<void()> during = {});
  bool Click(const GameObject* control, int pointerId = -1);
  void Key(KeyCode key, KeyCode with = KeyCode::None);
  void Pad(GamepadButton button);
  // Points the gamepad's stick from the player's head at the nearest part of another snake.
  void ChaseABody();
  void ReleaseStick();
  void Fail(const std::string& why);
  std::string LeftOpen() const;

  Scene& scene_;
  const GameSceneObjects& objects_;
  std::vector<Step> steps_;
  size_t current_ = 0;
  int framesInStep_ = 0;
  bool acted_ = false;
  bool finished_ = false;
  std::string failure_;
  std::vector<std::string> done_;
  std::deque<std::function<void()>> feeds_;
  bool chasing_ = false;
};

}  // namespace wl
