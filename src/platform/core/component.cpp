/*
 * Answers scene and tag queries through the owning object, so they need an attached component, and
 * reports real changes of the enabled flag to the scene.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace wl {

Scene* Component::scene() const { return gameObject_->scene(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->scene()->Refresh(this);
}

}  // namespace wl
