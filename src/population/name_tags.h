#pragma once
// Names under the heads of the computer snakes near the player, so a player knows who is
// about to cut them off. Each snake carries its own tag (its txtName: a small canvas of its
// own holding one label); this places every tag under its snake's head, on screen, each
// frame after the camera has followed, and shows it only while the snake is near the
// player's head and the tag covers none of the interface the player reads or touches (the
// hud list). It lives on the in-game screen: while that is hidden, so are the tags.
#include <vector>

#include "platform/core/behaviour.h"

namespace wl {

class Camera;
class GameObject;
class RectTransform;
class Snake;
class Text;

class NameTags : public Behaviour {
 public:
  // The interface a tag must never cover, each while it shows.
  std::vector<RectTransform*> hud;
  float range = 22.0f;      // world units from the player's head to a tagged head
  float maxWidth = 340.0f;  // canvas units: a longer name is cut with an ellipsis
  float headRadius = 0.5f;  // world units at scale 1: the tag hangs below the head's rim
  float gap = 0.25f;        // world units from the head's rim to the tag

  // The label inside a snake's tag, or nullptr when it has none.
  static Text* Label(const Snake& snake);

  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Places the snake's tag; false when it should not show.
  bool Place(const Snake& snake, const Snake& player, const Camera& camera) const;
  bool CoversHud(const RectTransform& label) const;
  void HideAll();

  std::vector<GameObject*> shown_;
};

}  // namespace wl
