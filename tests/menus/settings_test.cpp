// The settings screen and the keeper of the sound, through the whole scene with the sound
// mixed by the null output: the stored defaults, the joystick choices reaching the steering
// controls, the music switch that keeps the volume, the volume's bounds, the one surviving
// AudioScript, the start-up sign-in and the reminder scheduled at quit.
#include "menus/settings_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controls/arrow_controller.h"
#include "debug/debugger.h"
#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "menus/audio_script.h"
#include "menus/main_menu_gui.h"
#include "menus/more_settings.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/input/joystick.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/screen.h"
#include "platform/services/game_services.h"
#include "platform/services/local_notifications.h"
#include "platform/services/wall_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scene/notification_toast.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// A clip of one unchanging value, 44100 stereo frames long with left and right interleaved. With
// it the mixed sample is simply the value times the gain: 0.5 at volume 0.6 is heard as 0.3.
ClipHandle Level(float value) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(44100 * 2, value);
  return clip;
}

// A platform whose sign-in succeeds or fails as the test says, counting the attempts.
class Platform : public GameServices::Backend {
 public:
  bool succeed = true;
  bool signedIn = false;
  int signIns = 0;
  bool IsSignedIn() const override { return signedIn; }
  // The completion is called before SignIn returns, so the result is known without waiting for a
  // frame.
  void SignIn(GameServices::Completion done) override {
    ++signIns;
    signedIn = succeed;
    done(succeed);
  }
  // Reports are answered with a failure at once, so a caller waiting for its completion is not
  // left hanging.
  void ReportScore(int64_t, const std::string&, GameServices::Completion done) override { done(false); }
  void ReportAchievementProgress(const std::string&, double, GameServices::Completion done) override { done(false); }
  void ShowAchievements() override {}
  void ShowLeaderboard() override {}
};

// Installs the output and the platform before the scene exists, and takes them away after.
struct SoundAndServices {
  explicit SoundAndServices(Platform& platform) {
    Audio::Install(&output);
    GameServices::Install(&platform);
  }
  // Both are only pointed to by the services, so they are taken out before the output, and the
  // platform that outlives this object, are destroyed.
  ~SoundAndServices() {
    GameServices::Install(nullptr);
    Audio::Install(nullptr);
  }
  // Keeps the last quarter of a second of what was mixed, which is where Heard reads from.
  NullAudioOutput output{0.25f};
};

class SettingsTest : public ::testing::Test {
 protected:
  // The platform and the output have to be in place before the scenario builds the scene, because
  // sign-ins happen at its start. The order in which the members are declared ensures this,
  // whatever order is written here.
  explicit SettingsTest(ScenarioOptions options = {}) : sound(platform), s(ReturningPlayer(std::move(options))), p(s) {
    // A level instead of the composed track: the gain is read straight off the mix.
    s.objects().bgMusic->clip = Level(0.5f);
  }
  void SetUp() override {
    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
    p.Frames(2);  // the menu starts
  }

  SettingsManager& settings() const { return *s.objects().settings.manager; }
  GameObject* screen() const { return GameManager::instance->settingsCanvas; }
  // Goes through the menu's own handler, so the main menu has to be showing. The two frames let
  // the screen start and update before a test reads it.
  void Open() {
    s.objects().mainMenu->OnSettingsButtonClicked();
    p.Frames(2);
  }
  // Leaves as a player would, by Escape, and checks that the screen really went, since several
  // tests open it again straight after.
  void Close() {
    p.PressKey(KeyCode::Escape);
    ASSERT_FALSE(On(screen()));
  }
  // What the last few frames sounded like: the mix's level, once any glide is over. The
  // output is pumped after each frame, as the game loop does.
  float Heard() {
    // Six frames mix a tenth of a second, long enough for a change of volume to finish gliding.
    for (int i = 0; i < 6; ++i) {
      p.Frame();
      sound.output.Pump(Audio::mixer(), 1.0f / 60.0f);
    }
    // With nothing mixed the answer is -1, which cannot be taken for silence. Otherwise it is the
    // size of the newest sample, so its sign is lost.
    return sound.output.recent().empty() ? -1.0f : std::fabs(sound.output.recent().back());
  }
  // Which choice is selected is shown by the button's picture, so the tests compare this with
  // OnButtonSprite.
  const std::string& SpriteOf(Button* b) const { return b->GetComponent<Image>()->sprite; }

  // Keep this order: the platform must exist before it is installed, both services before the
  // scenario, and the scenario before the player that drives it. Destruction runs backwards, so
  // the scene is gone before its services are.
  Platform platform;
  SoundAndServices sound;
  Scenario s;
  DesktopPlayer p;
};

TEST_F(SettingsTest, TheFirstShowingStoresTheFourDefaults) {
  // Without a stored toggle this counts as the first showing; a key left over from elsewhere would
  // make the checks below meaningless.
  ASSERT_FALSE(PlayerPrefs::HasKey("PREFS_SOUND_TOGGLE"));
  Open();
  // The fallback of -1 is no valid setting, so a key that was never written fails here and in the
  // reads below.
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_SOUND_TOGGLE", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("PREFS_SOUND_VOLUME", -1.0f), 1.0f);
  // Mode 1 is the fixed joystick and hand 0 the right hand, as the highlighted choices below
  // confirm.
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_JOYSTICK_CONTROL_MODE", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_JOYSTICK_CONTROL_HAND", -1), 0);
  const SettingsScreen& ui = s.objects().settings;
  EXPECT_TRUE(On(settings().soundsElement)) << "the sound tab first";
  EXPECT_EQ(SpriteOf(ui.musicOn), settings().OnButtonSprite);
  EXPECT_EQ(SpriteOf(ui.fixedJoystick), settings().OnButtonSprite);
  EXPECT_TRUE(settings().rightHandSelected->activeSelf());
  EXPECT_FALSE(settings().leftHandSelected->activeSelf());
  // The clip's level of 0.5 times a volume of 1 gives 0.5.
  EXPECT_NEAR(Heard(), 0.5f, 1e-4f) << "music on at volume 1";
}

TEST_F(SettingsTest, TheHandAndSteeringChosenAreStoredAndTheNextMatchUsesThem) {
  const SettingsScreen& ui = s.objects().settings;
  const MatchSceneObjects& m = s.objects().match;
  // One row is a pair of buttons to press, the two numbers they must store, and the one control
  // that must then be visible in the match.
  struct Case {
    Button* hand;
    Button* steering;
    int storedHand, storedMode;
    const GameObject* shown;
  } cases[] = {
      {ui.leftHand, ui.fixedJoystick, 1, 1, m.rightJoyStick->gameObject()},  // the left hand's stick is the right one
      {ui.rightHand, ui.fixedJoystick, 0, 1, m.leftJoyStick->gameObject()},
      {ui.leftHand, ui.freeSteering, 1, 0, m.rightArrowController->gameObject()},
  };
  for (const Case& c : cases) {
    // Hand and mode make a two-digit label, so a failure names its row: 11 for left and fixed, 1
    // for right and fixed, 10 for left and free.
    SCOPED_TRACE(c.storedHand * 10 + c.storedMode);
    Open();
    // The screen opens on the sound tab, so the control tab has to be brought up before its
    // buttons can be clicked.
    settings().ControlSettingsButtonClicked();
    p.Frame();
    p.Click(c.hand->gameObject());
    p.Click(c.steering->gameObject());
    EXPECT_EQ(PlayerPrefs::GetInt("PREFS_JOYSTICK_CONTROL_HAND", -1), c.storedHand);
    EXPECT_EQ(PlayerPrefs::GetInt("PREFS_JOYSTICK_CONTROL_MODE", -1), c.storedMode);
    Close();
    // One frame is enough: the control is chosen when the match begins, not once the snake has
    // loaded.
    GameManager::instance->OnPlayButton();
    p.Frame();
    EXPECT_TRUE(On(c.shown));
    // Returns to the main menu for the next row, which opens the settings from there. The wait
    // includes the loading screen, which would otherwise still lie over the menu.
    GameManager::instance->OnGameOverPlayButton();
    ASSERT_TRUE(p.FramesUntil(
        [] { return On(GameManager::instance->mainMenuCanvas) && !On(GameManager::instance->loadingGUI); }, 60 * 20));
  }
}

TEST_F(SettingsTest, SwitchingTheMusicOffKeepsTheVolumeForSwitchingItOnAgain) {
  const SettingsScreen& ui = s.objects().settings;
  Open();
  Close();
  Open();  // the second showing: the slider's listener is attached by now
  // SetValue tells the listener, which stores the new volume; the clip's 0.5 times 0.6 is the 0.3
  // heard next.
  ui.volumeSlider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PREFS_SOUND_VOLUME", -1.0f), 0.6f);
  EXPECT_NEAR(Heard(), 0.3f, 1e-4f);
  p.Click(ui.musicOff->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_SOUND_TOGGLE", -1), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PREFS_SOUND_VOLUME", -1.0f), 0.6f) << "muting stores no 0";
  EXPECT_EQ(ui.volumeSlider->value(), 0.0f) << "the slider rests at 0 while off";
  EXPECT_EQ(Heard(), 0.0f);
  // Closing and opening again while the music is off must not bring it back, although a volume of
  // 0.6 is still stored.
  Close();
  EXPECT_EQ(Heard(), 0.0f) << "still off behind the menu";
  Open();
  EXPECT_EQ(Heard(), 0.0f);
  // The slider stands at 0 by now, so the 0.6 that returns has to come from the volume that was
  // kept and not from the slider.
  p.Click(ui.musicToggle->gameObject());
  EXPECT_FLOAT_EQ(ui.volumeSlider->value(), 0.6f) << "on again at the player's volume";
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PREFS_SOUND_VOLUME", -1.0f), 0.6f);
  EXPECT_NEAR(Heard(), 0.3f, 1e-4f);
}

TEST_F(SettingsTest, WhileTheScreenIsUpTheMusicPlaysAtTheSlidersValue) {
  Open();
  // No listener hears this change, so 0.2 reaches the music only if the open screen reads the
  // slider as frames pass. The clip's 0.5 times 0.2 gives 0.1.
  s.objects().settings.volumeSlider->SetValueWithoutNotify(0.2f);  // as a drag shows it, before its event
  EXPECT_NEAR(Heard(), 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(s.objects().bgMusic->volume(), 0.2f);
}

TEST_F(SettingsTest, OneAudioScriptSurvivesAndSignsInOnce) {
  // Both sign-ins have happened by the time the menu is up, so this is the number the late script
  // must leave unchanged.
  EXPECT_EQ(platform.signIns, 2) << "the audio keeper's and the menu's";
  AudioScript* first = AudioScript::instance;
  ASSERT_NE(first, nullptr);
  GameObject* late = s.scene().CreateGameObject("LateAudioScript");
  // The component wakes as it is added, finds the instance taken and asks for its own object to be
  // destroyed. The object itself goes only as frames run, hence the two checks.
  late->AddComponent<AudioScript>();
  EXPECT_TRUE(late->destroyRequested()) << "at once, when it wakes";
  p.Frames(2);
  EXPECT_EQ(s.scene().Find("LateAudioScript"), nullptr);
  EXPECT_EQ(AudioScript::instance, first);
  EXPECT_EQ(platform.signIns, 2) << "the second signs nothing in";
}

TEST_F(SettingsTest, TheMoreTabSwitchesFullscreenWhereTheWindowCanAndTellsWhereTheDataIs) {
  const SettingsScreen& ui = s.objects().settings;
  Open();
  ui.moreTab->onClick.Invoke();
  p.Frame();
  EXPECT_FALSE(On(ui.fullscreenOn->gameObject())) << "no window to change: no row for it";
  std::vector<bool> asked;
  // Acts as a window that obeys: it notes each request and answers with the state asked for.
  Screen::InstallFullScreenSwitch([&asked](bool on) {
    asked.push_back(on);
    return on;
  });
  // Whether the row is shown is settled when the screen opens, so it is closed and opened again
  // after the switch has been installed.
  Close();
  Open();
  ui.moreTab->onClick.Invoke();
  p.Frame();
  ASSERT_TRUE(On(ui.fullscreenOn->gameObject()));
  EXPECT_EQ(SpriteOf(ui.fullscreenOff), settings().OnButtonSprite);
  p.Click(ui.fullscreenOn->gameObject());
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_EQ(SpriteOf(ui.fullscreenOn), settings().OnButtonSprite);
  // Reports a change made outside the settings screen; it does not pass through the switch, so the
  // tab has to pick up the new state by itself.
  Screen::NoteFullScreen(false);  // F11 in the window
  p.Frame();
  EXPECT_EQ(SpriteOf(ui.fullscreenOff), settings().OnButtonSprite) << "the tab follows the window";
  // The switch outlives this test if left in place, and it refers to a local vector, so it is
  // removed before that vector goes.
  Screen::InstallFullScreenSwitch(nullptr);
  EXPECT_EQ(MoreSettings::DataFolderLine(), "This run keeps nothing on disk.") << "the tests' store is in memory";
}

// One stored state and what must come of it. The two flags tell whether a key is written at all;
// when one is false, the value beside it is not used.
struct StoredSound {
  const char* name;
  bool toggleStored;
  int toggle;
  bool volumeStored;
  float volume;
  float heardVolume;  // what AudioScript sets at start
  float slider;       // what the settings screen then shows
};

class StoredVolumeTest : public ::testing::TestWithParam<StoredSound> {};

TEST_P(StoredVolumeTest, TheStartAndTheScreenReadTheStoredVolumeWithinItsBounds) {
  const StoredSound c = GetParam();
  Platform platform;
  SoundAndServices sound(platform);
  ScenarioOptions options;
  // The row is copied into the function, which writes the keys before the scene is built, so the
  // start-up code already finds them.
  options.beforeBuild = [c](PreferenceStore& prefs) {
    if (c.toggleStored) prefs.SetInt("PREFS_SOUND_TOGGLE", c.toggle);
    if (c.volumeStored) prefs.SetFloat("PREFS_SOUND_VOLUME", c.volume);
  };
  Scenario s(ReturningPlayer(options));
  s.objects().bgMusic->clip = Level(0.5f);
  DesktopPlayer p(s);
  p.Frames(2);
  // Checked before the settings screen has ever been shown, so this is the volume AudioScript
  // chose by itself.
  EXPECT_FLOAT_EQ(s.objects().bgMusic->volume(), c.heardVolume);
  GameManager::instance->settingsCanvas->SetActive(true);
  p.Frame();
  EXPECT_FLOAT_EQ(s.objects().settings.volumeSlider->value(), c.slider);
  if (c.toggleStored) {
    // The fallback of -1 makes a missing key fail too: after a showing with a stored toggle, a
    // volume must be in the store even if none was there before.
    EXPECT_GE(PlayerPrefs::GetFloat("PREFS_SOUND_VOLUME", -1.0f), 0.0f);
    EXPECT_LE(PlayerPrefs::GetFloat("PREFS_SOUND_VOLUME", -1.0f), 1.0f) << "stored back within bounds";
  }
}

// 3.5 is brought down to 1 and -2 up to 0, while a switched-off sound rests at 0 whatever its
// stored volume. With the toggle on and no volume stored, the two readers differ: the start plays
// at 1 and the slider shows 0. The names become part of the test names, so they must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(Stores, StoredVolumeTest,
                         ::testing::Values(StoredSound{"Nothing", false, 0, false, 0, 1.0f, 1.0f},
                                           StoredSound{"OnAtPointFour", true, 1, true, 0.4f, 0.4f, 0.4f},
                                           StoredSound{"Off", true, 0, true, 0.4f, 0.0f, 0.0f},
                                           StoredSound{"OnWithoutVolume", true, 1, false, 0, 1.0f, 0.0f},
                                           StoredSound{"TooLoud", true, 1, true, 3.5f, 1.0f, 1.0f},
                                           StoredSound{"BelowZero", true, 1, true, -2.0f, 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<StoredSound>& info) { return info.param.name; });

TEST(SettingsStoreTest, AStoredToggleWithoutAModeMeansTheFixedJoystick) {
  Platform platform;
  SoundAndServices sound(platform);
  ScenarioOptions options;
  options.beforeBuild = [](PreferenceStore& prefs) {
    // A stored toggle means the screen has been shown before, so the first-showing defaults do not
    // apply and the missing mode has to be dealt with separately.
    prefs.SetInt("PREFS_SOUND_TOGGLE", 1);
    prefs.SetFloat("PREFS_SOUND_VOLUME", 0.5f);
  };
  Scenario s(ReturningPlayer(options));
  s.objects().bgMusic->clip = Level(0.5f);
  DesktopPlayer p(s);
  GameManager::instance->settingsCanvas->SetActive(true);
  p.Frame();
  EXPECT_FALSE(s.objects().settings.manager->ifFreeJoyStickControlMode);
  // The mode is also written back, so whatever reads the store later finds 1 and not a missing
  // key.
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_JOYSTICK_CONTROL_MODE", -1), 1);
}

TEST(AudioScriptTest, AFailedStartUpSignInShowsAuthenticationFailed) {
  Platform platform;
  // Has to be set before the scenario exists, since the sign-in is made as the scene starts.
  platform.succeed = false;
  SoundAndServices sound(platform);
  Scenario s(ReturningPlayer());
  s.objects().bgMusic->clip = Level(0.5f);
  DesktopPlayer p(s);
  p.Frames(2);
  EXPECT_EQ(s.objects().services.debugger->debug->text, "Authentication failed");
}

TEST(AudioScriptTest, QuittingSchedulesTheReminderShownOnceAtTheNextStartAfterADay) {
  // The store and the clock live outside the scenarios, so a reminder scheduled by one run is
  // still there for the next, as on a real device.
  LocalNotifications store;
  LocalNotifications::Install(&store);
  ManualClock calendar(639'000'000'000'000'000);
  WallClock::Install(&calendar);
  {
    Scenario s(ReturningPlayer());
    DesktopPlayer p(s);
    p.Frames(2);
    // Quitting is what schedules the reminder. The block then ends this run completely before a
    // later start is played.
    s.scene().Quit();
  }
  ASSERT_EQ(store.scheduled().size(), 1u);
  const LocalNotifications::Scheduled due = store.scheduled().front();  // a copy: showing it takes it out
  const Notification& n = due.notification;
  EXPECT_EQ(n.id, 1);
  // 82800 seconds are 23 hours. The clock counts ten million ticks to the second, so the reminder
  // is due 828,000,000,000 ticks after the quit.
  EXPECT_EQ(n.delaySeconds, 82800);
  EXPECT_EQ(due.dueTicks, calendar.NowTicks() + 82800LL * 10'000'000LL);
  EXPECT_EQ(n.title, "Wrenloop");
  EXPECT_EQ(n.text, "Hi there, come back and beat your record");
  EXPECT_EQ(n.color, Color::FromBytes(255, 68, 68, 255));
  EXPECT_TRUE(n.sound && n.vibration && n.lights);
  EXPECT_EQ(n.largeIcon, "app_icon");
  EXPECT_EQ(n.mode, Notification::Mode::Inexact);

  // 22 hours is an hour too early and must leave the reminder in the store; 23.5 hours is half an
  // hour past due and must show it. The order matters, as showing it takes it out.
  for (const double hoursLater : {22.0, 23.5}) {
    SCOPED_TRACE(hoursLater);
    // Sets the clock back to the moment of quitting, so each pass counts its hours from there and
    // not from the pass before.
    calendar.Set(due.dueTicks - 82800LL * 10'000'000LL);
    calendar.AdvanceSeconds(hoursLater * 3600.0);
    Scenario s(ReturningPlayer());
    DesktopPlayer p(s);
    NotificationToast* toast = s.objects().services.toast;
    const bool shown = p.FramesUntil([&] { return On(toast->toast); }, 60 * 20);
    EXPECT_EQ(shown, hoursLater > 23.0);
    if (shown) { EXPECT_EQ(toast->text->text, "Hi there, come back and beat your record"); }
  }
  // Neither pass quits its scene, which would have scheduled another, so an empty store means the
  // one reminder was used up.
  EXPECT_TRUE(store.scheduled().empty()) << "shown once, then gone";
  WallClock::Install(nullptr);
  LocalNotifications::Install(nullptr);
}

}  // namespace
}  // namespace wl
