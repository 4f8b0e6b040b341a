#pragma once
// Pages for a horizontal ScrollRect on the same object: when enabled it lays the content's
// active children side by side, each the viewport's size, and after a drag it glides to the
// nearest page (or the next one, after a quick flick). Switching it off and on again takes up
// pages added or removed meanwhile.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_event.h"

namespace wl {

class ScrollRect;

class HorizontalScrollSnap : public Behaviour {
 public:
  // Units per second of release speed that count as a flick to the next page.
  float flickSpeed = 600.0f;
  // Fraction of the remaining way covered each 1/60 s while settling.
  float snapSmoothing = 0.25f;
  UiEvent<int> onSelectionPageChanged;

  int pageCount() const { return pageCount_; }
  int CurrentPage() const { return currentPage_; }
  void GoToScreen(int page);
  void NextScreen() { GoToScreen(currentPage_ + 1); }
  void PreviousScreen() { GoToScreen(currentPage_ - 1); }
  // Lays the pages out again (as enabling does).
  void DistributePages();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  ScrollRect* scroll() const;
  float PagePosition(int page) const;

  int pageCount_ = 0;
  int currentPage_ = 0;
  int targetPage_ = 0;
  bool wasDragging_ = false;
  bool settling_ = false;
};

}  // namespace wl
