#include "debug/debug_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"

namespace wl {

constinit thread_local DebugManager* DebugManager::instance = nullptr;

void DebugManager::Awake() {
  instance = this;
  if (transform()->childCount() > 0) {
    debugText = transform()->GetChild(0)->gameObject()->GetComponentInChildren<Text>(true);
  }
  logListener_ = Log::AddListener([this](LogLevel, std::string_view line) { report(line); });
}

void DebugManager::OnDestroy() {
  // The listener captured this object, so it must not outlive it.
  Log::RemoveListener(logListener_);
  if (instance == this) instance = nullptr;
}

void DebugManager::Update() {
  if (Input::GetKeyDown(KeyCode::F3)) DebugMode = !DebugMode;
  if (DebugMode && Input::GetKeyDown(KeyCode::PageUp)) OnBtxPrevClick();
  if (DebugMode && Input::GetKeyDown(KeyCode::PageDown)) OnBtnNextClick();
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(DebugMode);
}

// The indices are not checked here, so callers clamp them to the list. A last below first, as with
// an empty list, gives an empty page.
void DebugManager::ShowLines(int32_t first, int32_t last) {
  if (debugText == nullptr) return;
  std::string page;
  for (int32_t i = first; i <= last; ++i) {
    page += debugList[static_cast<size_t>(i)];
    page += '\n';
  }
  debugText->text = std::move(page);
}

void DebugManager::report(std::string_view content) {
  if (!DebugMode || bStopped) return;
  for (;;) {
    const size_t newline = content.find('\n');
    // A line of any length (a stored name, a damaged file's bytes) is cut to what the viewer
    // can show before it is kept, so no page takes long to lay out.
    debugList.push_back(CutForShowing(content.substr(0, newline)));
    if (newline == std::string_view::npos) break;
    content.remove_prefix(newline + 1);
  }
  while (debugList.size() > kMaxLines) debugList.pop_front();
  if (debugText != nullptr) debugText->text.clear();
  curStartNo = std::max(0, LineCount() - debugLines);
  ShowLines(curStartNo, LineCount() - 1);
}

void DebugManager::OnBtxPrevClick() {
  if (debugText != nullptr) debugText->text.clear();
  curStartNo = std::max(0, curStartNo - debugLines);
  // From the page's first line through debugLines more: a page turned back holds one line
  // over the page length.
  ShowLines(curStartNo, std::min(LineCount() - 1, curStartNo + debugLines));
}

void DebugManager::OnBtnNextClick() {
  if (debugText != nullptr) debugText->text.clear();
  // Without this, an empty list would clamp the start to -1.
  if (debugList.empty()) return;
  // Stops at the last line: from 90 of 100 lines the start becomes 99, not 120.
  curStartNo = std::min(std::max(0, curStartNo + debugLines), LineCount() - 1);
  ShowLines(curStartNo, std::min(LineCount() - 1, curStartNo + debugLines));
}

void DebugManager::OnBtnStopClick() { bStopped = !bStopped; }

}  // namespace wl
