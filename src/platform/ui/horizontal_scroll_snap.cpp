/*
 * Turns the content's position into a page number after a drag and glides to that page.
 * DistributePages sizes and counts the pages; with none counted, GoToScreen and LateUpdate do
 * nothing. GoToScreen only sets a target, and LateUpdate moves the content there and reports a new
 * page on arrival. The content's x is minus the page times the view's width, so later pages make
 * it more negative.
 */
#include "platform/ui/horizontal_scroll_snap.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace wl {

ScrollRect* HorizontalScrollSnap::scroll() const { return GetComponent<ScrollRect>(); }

void HorizontalScrollSnap::DistributePages() {
  ScrollRect* s = scroll();
  pageCount_ = 0;
  if (!s || !s->content) return;
  RectTransform* view = s->viewport ? s->viewport : GetComponent<RectTransform>();
  if (!view) return;
  Rect v = view->rect();
  RectTransform* content = s->content;
  // Content grows rightwards from the view's left edge; each page fills the view.
  for (Transform* child : content->transform()->children()) {
    GameObject* page = child->gameObject();
    RectTransform* rt = page->GetComponent<RectTransform>();
    if (!page->activeSelf() || !rt) continue;
    rt->anchorMin = rt->anchorMax = {0, 0.5f};
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {v.width, v.height};
    rt->anchoredPosition = {v.width * static_cast<float>(pageCount_), 0};
    ++pageCount_;
  }
  content->anchorMin = content->anchorMax = {0, 0.5f};
  content->pivot = {0, 0.5f};
  content->sizeDelta = {v.width * static_cast<float>(std::max(pageCount_, 1)), v.height};
  // After pages were removed the current one may no longer exist, so it is pulled back to the
  // last; no event is sent for this.
  currentPage_ = Mathf::Clamp(currentPage_, 0, std::max(pageCount_ - 1, 0));
  targetPage_ = currentPage_;
  content->anchoredPosition = {-PagePosition(currentPage_), content->anchoredPosition.y};
  settling_ = false;
}

float HorizontalScrollSnap::PagePosition(int page) const {
  ScrollRect* s = scroll();
  RectTransform* view = s && s->viewport ? s->viewport : GetComponent<RectTransform>();
  return view ? view->rect().width * static_cast<float>(page) : 0.0f;
}

void HorizontalScrollSnap::GoToScreen(int page) {
  if (pageCount_ == 0) return;
  targetPage_ = Mathf::Clamp(page, 0, pageCount_ - 1);
  settling_ = true;
  if (ScrollRect* s = scroll()) s->StopMovement();
}

void HorizontalScrollSnap::OnEnable() {
  currentPage_ = 0;
  DistributePages();
}

void HorizontalScrollSnap::LateUpdate() {
  ScrollRect* s = scroll();
  if (!s || !s->content || pageCount_ == 0) return;
  float pageWidth = PagePosition(1);
  if (pageWidth <= 0.0f) return;
  RectTransform* content = s->content;
  if (s->isDragging()) {
    wasDragging_ = true;
    settling_ = false;
    return;
  }
  if (wasDragging_) {
    // Released: settle on the nearest page, or the next one after a flick.
    wasDragging_ = false;
    float at = -content->anchoredPosition.x / pageWidth;
    int nearest = Mathf::RoundToInt(at);
    // Read before GoToScreen, which stops the scroll rect's movement.
    float vx = s->velocity().x;
    // Leftward speed is negative and leads to later pages: on page 1, released at 1.2 with vx
    // -800, rounding gives 1 but the flick makes it 2. GoToScreen clamps the result at both ends.
    if (vx < -flickSpeed && at > static_cast<float>(currentPage_) - 0.5f) nearest = currentPage_ + 1;
    if (vx > flickSpeed && at < static_cast<float>(currentPage_) + 0.5f) nearest = currentPage_ - 1;
    GoToScreen(nearest);
  }
  if (!settling_) return;
  s->StopMovement();
  float goal = -PagePosition(targetPage_);
  float x = content->anchoredPosition.x;
  // The exponent is the frame's length in 1/60 s, so the glide does not depend on frame rate: with
  // 0.25, a 1/30 s frame covers 1 - 0.75^2 = 0.4375 of the way.
  float k = 1.0f - std::pow(1.0f - Mathf::Clamp01(snapSmoothing), Time::unscaledDeltaTime() * 60.0f);
  x += (goal - x) * k;
  if (std::fabs(goal - x) < 0.5f) {
    x = goal;
    settling_ = false;
  }
  content->anchoredPosition.x = x;
  // A glide back to the same page ends without an event.
  if (!settling_ && targetPage_ != currentPage_) {
    currentPage_ = targetPage_;
    onSelectionPageChanged.Invoke(currentPage_);
  }
}

}  // namespace wl
