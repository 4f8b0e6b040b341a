// The small side screens and effects: the consent window, the rating link, the praise texts
// and the two decorative motions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/floater.h"
#include "menus/loading_circle.h"
#include "menus/open_link.h"
#include "menus/rate_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/services/url_opener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "progress/text_effect.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// Frame counts below read as tenths of a second: 10 frames are 1 s.
constexpr float kFrame = 0.1f;

// Stands in for the program that would open a link. It keeps the argument after the command name
// and reports success, so no process starts; at() throws if a command comes without an argument.
struct RecordingLauncher : UrlOpener::Launcher {
  std::vector<std::string> urls;
  bool Launch(const std::vector<std::string>& argv) override {
    urls.push_back(argv.at(1));
    return true;
  }
};

// Gives each test its own directory, preference store and random seed, and points the global
// PlayerPrefs and UrlOpener at members of the fixture. A test that swaps one of these globals for
// a local object has to put it back before that object dies.
class SideScreensTest : public ::testing::Test {
 protected:
  SideScreensTest() {
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, and
    // pattern afterwards holds the real directory.
    std::string pattern = ::testing::TempDir() + "wl_side_XXXXXX";
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // The directory is new, so there is no file yet and the store starts without keys. The
    // acceptance test later reads what was saved from this same path.
    prefs.Load(dir + "/prefs.txt");
    PlayerPrefs::Use(&prefs);
    UrlOpener::SetLauncher(&launcher);
    Random::InitState(3);
  }
  ~SideScreensTest() override {
    // The globals are cleared in the destructor's body, before the members they point to are
    // destroyed.
    UrlOpener::SetLauncher(nullptr);
    PlayerPrefs::Use(nullptr);
    fs::remove_all(dir);
  }

  // A consent window as the scene makes it: the component on the window, its content the first child.
  struct Consent {
    // Plain pointers to objects made in the caller's scene; use them only while that scene lives.
    GameObject* window;
    GameObject* content;
    OpenLink* link;
  };
  Consent MakeConsent(Scene& scene) {
    Consent c{};
    scene.Build([&] {
      c.window = scene.CreateGameObject("ConsentWindow");
      c.content = scene.CreateGameObject("Content", c.window->transform());
      c.link = c.window->AddComponent<OpenLink>();
      // 2 s is 20 frames of kFrame, the number the frame counts in the tests are built around.
      c.link->time = 2.0f;
    });
    return c;
  }
  void Frames(Scene& scene, int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }

  std::string dir;
  PreferenceStore prefs;
  RecordingLauncher launcher;
};

// After 1 + 18 frames the clock is at 1.9 s and the content is still hidden; three more make 2.2 s
// and it shows. Both checks stand clear of 2.0 s, so rounding in the summed 0.1 steps cannot
// decide them.
TEST_F(SideScreensTest, OnFirstLaunchTheConsentShowsAfterItsDelayAndStaysUntilAccepted) {
  Scene scene;
  Consent c = MakeConsent(scene);
  Frames(scene, 1);
  EXPECT_TRUE(c.window->activeSelf());
  EXPECT_FALSE(c.content->activeSelf());
  Frames(scene, 18);
  EXPECT_FALSE(c.content->activeSelf()) << "not before its delay";
  Frames(scene, 3);
  EXPECT_TRUE(c.content->activeSelf());
  EXPECT_EQ(c.link->terms, 0);
  Frames(scene, 100);
  EXPECT_TRUE(c.content->activeSelf());
}

TEST_F(SideScreensTest, AnAcceptanceIsOnDiskAtOnceSoTheWindowNeverShowsAgainEvenAfterAKill) {
  {
    Scene scene;
    Consent c = MakeConsent(scene);
    // 2.5 s, past the delay, so the acceptance comes while the content is up.
    Frames(scene, 25);
    c.link->AceptTerms();
    // The game is killed right after the click: nothing else saves the store.
    PreferenceStore fromDisk;
    // A second store reads the file, so the value cannot come from what prefs holds in memory.
    ASSERT_EQ(fromDisk.Load(dir + "/prefs.txt"), PrefsLoadResult::Loaded);
    EXPECT_EQ(fromDisk.GetInt("GDPR_Window"), 1);
  }
  PreferenceStore nextLaunch;
  nextLaunch.Load(dir + "/prefs.txt");
  // From here the scene sees only what was read back from disk, as a new process would.
  PlayerPrefs::Use(&nextLaunch);
  Scene scene;
  Consent c = MakeConsent(scene);
  Frames(scene, 1);
  EXPECT_FALSE(c.window->activeSelf()) << "gone at once";
  EXPECT_EQ(c.link->terms, 1);
  // 41 frames in all, 4.1 s: more than twice the delay, so a late showing would be caught.
  Frames(scene, 40);
  EXPECT_FALSE(c.content->activeSelf());
  // nextLaunch is a local and dies before the fixture's destructor runs, so the global goes back
  // to prefs first.
  PlayerPrefs::Use(&prefs);
}

TEST_F(SideScreensTest, TheConsentLinksAndTheRatingOpenTheirAddresses) {
  Scene scene;
  Consent c = MakeConsent(scene);
  RateManager* rate = nullptr;
  scene.Build([&] { rate = scene.CreateGameObject("Rate")->AddComponent<RateManager>(); });
  rate->androidAppStoreUrl = "https://wrenloop.example/store/android";
  rate->iOSAppStoreUrl = "https://wrenloop.example/store/ios";
  c.link->Open("https://wrenloop.example/terms");
  EXPECT_EQ(RateManager::instance, rate);
  // Both store addresses are set, and the exact list below shows that the Android one is chosen
  // and that each call launches once.
  RateManager::instance->rateGame();
  EXPECT_EQ(launcher.urls,
            (std::vector<std::string>{"https://wrenloop.example/terms", "https://wrenloop.example/store/android"}));
  rate->androidAppStoreUrl.clear();
  rate->rateGame();
  EXPECT_EQ(launcher.urls.size(), 2u) << "a missing store address opens nothing";
}

// Holds four texts although the choice is made among the first three, so a draw that reached too
// far would show up as index 3. The scene is a member of the derived class and is therefore
// destroyed before the fixture takes down the preferences and the launcher.
class PraiseTextTest : public SideScreensTest {
 protected:
  PraiseTextTest() {
    scene.Build([&] {
      effect = scene.CreateGameObject("TextEffect")->AddComponent<TextEffect>();
      for (int i = 0; i < 4; ++i) {
        GameObject* text = scene.CreateGameObject("Praise" + std::to_string(i));
        text->SetActive(false);
        effect->textEffects.push_back(text);
      }
    });
  }
  // Returns indices rather than pointers, so a test can check both how many texts are up and
  // which.
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (size_t i = 0; i < effect->textEffects.size(); ++i) {
      if (effect->textEffects[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
  Scene scene;
  TextEffect* effect = nullptr;
};

TEST_F(PraiseTextTest, ATriggerWithinThreeSecondsSwitchesTextAndTheFirstHideCutsItShort) {
  bool sawTurn = false;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    effect->ShowAnEffect();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_LT(Shown()[0], 3) << "the choice is among the first three";
    Frames(scene, 10);  // 1 s
    effect->ShowAnEffect();
    ASSERT_EQ(Shown().size(), 1u) << "the second shows a newly drawn text and hides the others";
    const int second = Shown()[0];
    Frames(scene, 5);
    // Sampled once, half a second into the second text. A shaking text may be near upright at that
    // instant, so one clear turn in twenty rounds is enough.
    sawTurn = sawTurn || std::fabs(effect->textEffects[second]->transform()->localEulerAngles().z) > 1.0f;
    Frames(scene, 16);  // 3.1 s after the first
    EXPECT_TRUE(Shown().empty()) << "the first trigger's hide came 2 s into the second text";
    for (GameObject* text : effect->textEffects) {
      EXPECT_EQ(text->transform()->localRotation(), Quaternion::identity()) << "hidden upright";
    }
    Frames(scene, 10);  // the second's own hide finds nothing to hide
    EXPECT_TRUE(Shown().empty());
    Frames(scene, 25);
  }
  EXPECT_TRUE(sawTurn) << "a shown text shakes";
}

TEST_F(PraiseTextTest, WithFewerThanThreeTextsTheChoiceStaysAmongThoseThere) {
  for (size_t count : {size_t{2}, size_t{1}, size_t{0}}) {
    SCOPED_TRACE(count);
    // Shrinking drops pointers from the list only; the objects stay in the scene.
    effect->textEffects.resize(count);
    for (int i = 0; i < 30; ++i) {
      effect->ShowAnEffect();
      EXPECT_EQ(Shown().size(), count == 0 ? 0u : 1u);
    }
    // Hides the shown text while it is still in the list. After the next resize it might be out of
    // reach of both the effect and Shown().
    effect->DisableALlEffects();
  }
}

TEST_F(SideScreensTest, TheLoadingCircleTurnsClockwiseAndTheFloaterBobsBetweenItsPlaceAndMinusOne) {
  Scene scene;
  RectTransform* circle = nullptr;
  RectTransform* bob = nullptr;
  scene.Build([&] {
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* c = scene.CreateGameObject("Circle", canvas->transform());
    circle = c->AddComponent<RectTransform>();
    c->AddComponent<LoadingCircle>();
    GameObject* f = scene.CreateGameObject("Floater", canvas->transform());
    bob = f->AddComponent<RectTransform>();
    bob->anchoredPosition = {30, 14};
    f->AddComponent<Floater>();
  });
  Frames(scene, 1);
  // Measured after the first frame, so only the two frames that follow count.
  const float start = circle->transform()->localEulerAngles().z;
  Frames(scene, 2);
  // Two frames turn 40 degrees, which is 200 degrees a second. remainder brings the difference
  // into -180 to 180: from 20 to 340 the plain difference is 320, and it becomes -40.
  EXPECT_NEAR(std::remainder(circle->transform()->localEulerAngles().z - start, 360.0f), -40.0f, 0.01f);
  // Both start outside the range of the motion, so the first frame replaces them.
  float low = 100, high = -100;
  for (int i = 0; i < 30; ++i) {
    Frames(scene, 1);
    low = std::min(low, bob->anchoredPosition.y);
    high = std::max(high, bob->anchoredPosition.y);
    EXPECT_FLOAT_EQ(bob->anchoredPosition.x, 30.0f);
  }
  EXPECT_NEAR(low, -1.0f, 0.01f);
  EXPECT_NEAR(high, 14.0f, 0.01f);
}

}  // namespace
}  // namespace wl
