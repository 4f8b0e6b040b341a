// The menu tells the player when this run keeps nothing, in the player's words, and says
// nothing while saving works.
#include <gtest/gtest.h>

#include <string>

#include "menus/save_notice.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "support/scenario.h"

namespace wl {
namespace {

const Text* Notice(Scenario& s) {
  const SaveNotice* notice = s.scene().FindObjectOfType<SaveNotice>();
  EXPECT_NE(notice, nullptr);
  return notice != nullptr ? notice->label : nullptr;
}

TEST(SaveNoticeTest, TheMenuSaysWhySavingIsOffAndStaysQuietOtherwise) {
  {
    Scenario s;
    ASSERT_TRUE(s.StepUntilMenu());
    ASSERT_NE(Notice(s), nullptr);
    EXPECT_FALSE(Notice(s)->gameObject()->activeInHierarchy());
  }
  ScenarioOptions options;
  options.beforeBuild = [](PreferenceStore& prefs) { prefs.SwitchSavingOff("Saving is off: a reason"); };
  Scenario s(options);
  ASSERT_TRUE(s.StepUntilMenu());
  const Text* notice = Notice(s);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->gameObject()->activeInHierarchy());
  EXPECT_EQ(notice->text, "Saving is off: a reason");
}

}  // namespace
}  // namespace wl
