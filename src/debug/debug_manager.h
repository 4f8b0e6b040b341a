#pragma once
// The paged log viewer: every line the engine's log writes while `DebugMode` is on is kept
// (the last kMaxLines of them) and shown `debugLines` at a time, the newest page after each
// new line, with previous, next and stop buttons (PageUp, PageDown; F3 switches the viewer).
// A line longer than the viewer shows is kept cut, with an ellipsis (text_fit.h).
//
// The component sits on an object that stays active; its first child is the viewer itself,
// shown only while `DebugMode` is on, and holds the page's text.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"

namespace wl {

class Text;

class DebugManager : public Behaviour {
 public:
  // Older lines are dropped beyond this many, so a long session cannot fill the memory.
  static constexpr size_t kMaxLines = 5000;

  static constinit thread_local DebugManager* instance;
  int32_t debugLines = 30;
  bool DebugMode = false;
  bool bStopped = false;  // while true, new lines are ignored
  int32_t curStartNo = 0;
  Text* debugText = nullptr;  // taken from the first child when created
  std::deque<std::string> debugList;

  // Appends each line of `content` (empty ones too) and shows the last page.
  void report(std::string_view content);
  void OnBtxPrevClick();
  void OnBtnNextClick();
  void OnBtnStopClick();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int32_t LineCount() const { return static_cast<int32_t>(debugList.size()); }
  // The lines from `first` through `last`, inclusive, each with its newline.
  void ShowLines(int32_t first, int32_t last);

  int logListener_ = 0;
};

}  // namespace wl
