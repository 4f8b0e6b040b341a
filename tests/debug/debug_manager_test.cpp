/*
 * Checks an on-screen log viewer and a one-line status text in small scenes built by hand.
 * Reported text is split at line breaks into a capped list, and the viewer shows a page of it
 * starting at curStartNo. The buttons move that start or stop the intake, and F3 turns the viewer
 * on and off. Log lines reach the same list while the viewer is on, so a test can feed it directly
 * or through Log. Input is static and is reset around each viewer test.
 */
#include "debug/debug_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "debug/debugger.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/text_wrap.h"

namespace wl {
namespace {

// The object tree matters: the panel is the root's first child and holds the page text, and the
// manager finds that text by itself, as no test assigns debugText.
class DebugManagerTest : public ::testing::Test {
 protected:
  DebugManagerTest() {
    Input::Reset();
    scene.Build([&] {
      GameObject* root = scene.CreateGameObject("DebugViewer");
      panel = scene.CreateGameObject("Panel", root->transform());
      page = scene.CreateGameObject("Page", panel->transform())->AddComponent<Text>();
      manager = root->AddComponent<DebugManager>();
      manager->DebugMode = true;
    });
  }
  ~DebugManagerTest() override { Input::Reset(); }

  void ReportLines(int from, int to) {
    for (int i = from; i < to; ++i) manager->report("line " + std::to_string(i));
  }
  // The page's lines as "first..last (count)".
  std::string Page() const {
    const std::string& t = page->text;
    if (t.empty()) return "empty";
    int count = 0;
    // Each shown line ends in a line break, so counting breaks counts lines, empty ones included.
    for (char c : t) count += c == '\n' ? 1 : 0;
    const std::string first = t.substr(0, t.find('\n'));
    const std::string trimmed = t.substr(0, t.size() - 1);
    // With the final break cut off, the last one left stands before the last line. For a single
    // line there is none: rfind gives npos, npos + 1 wraps to 0, and the whole text is taken.
    const std::string last = trimmed.substr(trimmed.rfind('\n') + 1);
    return first + ".." + last + " (" + std::to_string(count) + ")";
  }

  Scene scene;
  GameObject* panel = nullptr;
  Text* page = nullptr;
  DebugManager* manager = nullptr;
};

// A stored name of 150 KB reaches the log: the viewer keeps it cut, so its page is laid out in
// a handful of lines (here at the estimated advance, 12 px a character at 20 px, in a page
// 900 px wide: 75 characters a line).
TEST_F(DebugManagerTest, AVeryLongLineIsKeptCutAndItsPageLaysOutInAFewLines) {
  manager->report("before");
  manager->report("signed in as " + std::string(150'000, 'N'));
  ASSERT_EQ(manager->debugList.size(), 2u);
  const std::string& kept = manager->debugList[1];
  // "signed in as " is 13 characters, so prefix and Ns together fill the limit exactly and the
  // ellipsis comes on top of it.
  EXPECT_EQ(kept, "signed in as " + std::string(kLongestShownText - 13, 'N') + std::string(kEllipsis));
  const auto measure = [](std::string_view s) { return TextPixelWidth(s, 20, false); };
  // At 75 characters a line, 301 need five lines, as four hold just 300; "before" makes the sixth.
  EXPECT_EQ(WrapTextLines(page->text, 900.0f, measure).size(), 6u) << "one line, then 301 characters in five";
}

TEST_F(DebugManagerTest, ANewReportShowsTheLastPageAndThePagesTurnAsTheirButtonsSay) {
  EXPECT_EQ(manager->debugText, page) << "the page text comes from the first child";
  ReportLines(0, 40);
  // Split into two entries, which makes 42; the last page of 30 then starts at 42 - 30 = 12.
  manager->report("a\nb");
  EXPECT_EQ(manager->debugList.size(), 42u);
  EXPECT_EQ(manager->curStartNo, 12);
  EXPECT_EQ(Page(), "line 12..b (30)");

  // 12 - 30 would fall below zero, so the start stops at 0.
  manager->OnBtxPrevClick();
  EXPECT_EQ(manager->curStartNo, 0);
  EXPECT_EQ(Page(), "line 0..line 30 (31)") << "a page turned back holds one line over the page length";

  manager->OnBtnNextClick();
  EXPECT_EQ(manager->curStartNo, 30);
  EXPECT_EQ(Page(), "line 30..b (12)");
  // 30 + 30 = 60 lies past the end, so the start is held at 41, the index of the last of the 42
  // entries.
  manager->OnBtnNextClick();
  EXPECT_EQ(manager->curStartNo, 41);
  EXPECT_EQ(Page(), "b..b (1)") << "at the last page the start stops at the last line";
  manager->OnBtnNextClick();
  EXPECT_EQ(manager->curStartNo, 41);
}

TEST_F(DebugManagerTest, EmptyPiecesCountAsLinesAndNextOnAnEmptyListShowsNothing) {
  manager->OnBtnNextClick();
  EXPECT_EQ(Page(), "empty");
  // Three breaks give four pieces: "x", "", "y" and "". The page adds a break after each, hence
  // the two at its end.
  manager->report("x\n\ny\n");
  EXPECT_EQ(manager->debugList.size(), 4u);
  EXPECT_EQ(page->text, "x\n\ny\n\n");
}

TEST_F(DebugManagerTest, WhileStoppedReportsChangeNothingAndStopAgainResumes) {
  ReportLines(0, 5);
  manager->OnBtnStopClick();
  EXPECT_TRUE(manager->bStopped);
  const std::string before = page->text;
  ReportLines(5, 50);
  EXPECT_EQ(manager->debugList.size(), 5u);
  EXPECT_EQ(page->text, before);
  manager->OnBtnStopClick();
  manager->report("after");
  EXPECT_EQ(manager->debugList.size(), 6u);
  EXPECT_EQ(Page(), "line 0..after (6)");
}

TEST_F(DebugManagerTest, TheListKeepsOnlyTheLastFiveThousandLines) {
  ReportLines(0, 5200);
  ASSERT_EQ(manager->debugList.size(), DebugManager::kMaxLines);
  EXPECT_EQ(manager->debugList.front(), "line 200");
  EXPECT_EQ(manager->curStartNo, 4970);
  EXPECT_EQ(Page(), "line 5170..line 5199 (30)");
}

TEST_F(DebugManagerTest, TheLogFeedsTheViewerOnlyWhileItIsOnAndF3SwitchesIt) {
  Log::Info("fed from the log");
  EXPECT_EQ(manager->debugList.back(), "fed from the log");
  scene.Frame(1.0f / 60.0f);
  EXPECT_TRUE(panel->activeSelf());

  // Starts a new input frame, so that F3 counts as pressed in the scene frame that follows.
  Input::BeginFrame();
  Input::KeyDown(KeyCode::F3);
  scene.Frame(1.0f / 60.0f);
  Input::KeyUp(KeyCode::F3);
  EXPECT_FALSE(manager->DebugMode);
  EXPECT_FALSE(panel->activeSelf()) << "hidden while off";
  // Counted after the switch, so the check shows that a log line adds nothing while the viewer is
  // off.
  const size_t lines = manager->debugList.size();
  Log::Info("not kept");
  EXPECT_EQ(manager->debugList.size(), lines);
}

TEST(DebuggerTest, TheStatusLineShowsTheLastMessage) {
  Scene scene;
  Debugger* debugger = nullptr;
  Text* line = nullptr;
  scene.Build([&] {
    GameObject* o = scene.CreateGameObject("DebugLine");
    line = o->AddComponent<Text>();
    debugger = o->AddComponent<Debugger>();
    debugger->debug = line;
  });
  ASSERT_EQ(Debugger::instance, debugger);
  // The second message replaces the first instead of being added to it.
  Debugger::instance->DebugLog("first");
  Debugger::instance->DebugLog("Authentication failed");
  EXPECT_EQ(line->text, "Authentication failed");
}

}  // namespace
}  // namespace wl
