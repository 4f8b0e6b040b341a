/*
 * Keeps a per-thread list of the enabled renderers, each remembering its own slot in it so that
 * leaving needs no search.
 */
#include "platform/render/sprite_renderer.h"

namespace wl {
namespace {

std::vector<SpriteRenderer*>& List() {
  static thread_local std::vector<SpriteRenderer*> list;
  return list;
}
constinit thread_local uint64_t g_nextOrder = 0;

}  // namespace

SpriteRenderer::SpriteRenderer() : order_(g_nextOrder++) {}

const std::vector<SpriteRenderer*>& SpriteRenderer::Enabled() { return List(); }

void SpriteRenderer::OnEnable() {
  if (listIndex_ >= 0) return;
  listIndex_ = static_cast<int>(List().size());
  List().push_back(this);
}

void SpriteRenderer::OnDisable() {
  if (listIndex_ < 0) return;
  // Swap-remove: thousands of pieces come and go, so keep this O(1).
  auto& list = List();
  SpriteRenderer* last = list.back();
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  // Comes last: when this renderer is itself the back entry, the move above has just written its
  // old slot into listIndex_.
  listIndex_ = -1;
}

}  // namespace wl
