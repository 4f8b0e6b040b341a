/*
 * Runs LocalGameServices and its LocalProfile against an in-memory preference store, a wall clock
 * moved by hand and a temporary directory. Requests change the service's state at once, but their
 * completions are queued and arrive when a later frame runs the scene, so most tests go through
 * Answer(), which steps frames until one comes. A restart is played by building a second service
 * on the same profile path, which loads the file in its constructor. The last tests use
 * LocalProfile directly, to reach its size limit and its quoting.
 */
#include "platform/services/local_game_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_text.h"
#include "platform/services/completion_queue.h"
#include "platform/services/service_pump.h"
#include "platform/services/wall_clock.h"
#include "population/player_name.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

const std::string kBoard = "CgkIboard000000001";
const std::string kFirst = "CgkIachieve0000001";
const std::string kSecond = "CgkIachieve0000002";

// Records what the platform asks the game's screens to show.
struct RecordingScreens : GameServices::Screens {
  std::vector<GameServices::ScoreEntry> best;
  std::string player;
  std::vector<GameServices::AchievementState> all;
  // The counts tell a screen that was never asked for from one that was shown an empty list.
  int leaderboards = 0, achievements = 0;
  void ShowLeaderboard(const std::vector<GameServices::ScoreEntry>& b, const std::string& p) override {
    ++leaderboards;
    best = b;
    player = p;
  }
  void ShowAchievements(const std::vector<GameServices::AchievementState>& a) override {
    ++achievements;
    all = a;
  }
};

class LocalGameServicesTest : public ::testing::Test {
 protected:
  LocalGameServicesTest() {
    // The preferences and the wall clock are installed globally, so this must happen before a test
    // builds its service.
    PlayerPrefs::Use(&prefs);
    WallClock::Install(&clock);
    scene.CreateGameObject("Services")->AddComponent<ServicePump>();
    std::string pattern = ::testing::TempDir() + "wl_profile_XXXXXX";
    // mkdtemp() writes the final name over the X's in place, so the pattern must be a writable
    // string and is copied to dir only afterwards.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    GameServices::SetScreens(&screens);
  }
  // Each global is reset here, while the members they point to still exist. The services are
  // locals of the test bodies, so they are already gone by now.
  ~LocalGameServicesTest() override {
    GameServices::SetScreens(nullptr);
    fs::remove_all(dir);
    WallClock::Install(nullptr);
    PlayerPrefs::Use(nullptr);
  }

  // In order: the profile path, the preference key of the player's name, the name used when none
  // is stored, the known leaderboards, the known achievements and the function that cleans names.
  LocalGameServices::Config Config(const std::string& path = {}) const {
    return {path,     "PlayerName",      "You",
            {kBoard}, {kFirst, kSecond}, [](std::string_view name) {
              return CleanPlayerName(name); }};
  }
  std::string ProfilePath() const { return dir + "/profile.txt"; }

  void Frame() { scene.Frame(1.0f / 60.0f); }

  // Runs `request` with a completion that records its answer; returns the answer once it
  // arrives, checking it does not come inside the request or within the same frame.
  template <class Request>
  std::optional<bool> Answer(Request request) {
    std::optional<bool> answer;
    request([&answer](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "answered inside the request";
    // If no answer comes within three frames the result stays empty, which equals neither true nor
    // false, so a lost completion fails either kind of expectation.
    for (int i = 0; i < 3 && !answer; ++i) Frame();
    return answer;
  }

  PreferenceStore prefs;
  ManualClock clock{638'000'000'000'000'000};
  Scene scene;
  RecordingScreens screens;
  std::string dir;
};

TEST_F(LocalGameServicesTest, SignInAnswersOnALaterFrameUnderTheStoredName) {
  prefs.SetString("PlayerName", "Zoe");
  LocalGameServices services(Config());
  // A frame runs before the request, so the one pending completion counted below belongs to
  // SignIn().
  Frame();
  bool answered = false;
  services.SignIn([&](bool ok) {
    EXPECT_TRUE(ok);
    answered = true;
  });
  EXPECT_FALSE(answered);
  // The signed-in state is set inside the request; only the answer waits for the frame.
  EXPECT_TRUE(services.IsSignedIn());
  EXPECT_EQ(CompletionQueue::pending(), 1u);
  Frame();
  EXPECT_TRUE(answered);
  EXPECT_EQ(services.profile().player, "Zoe");
}

TEST_F(LocalGameServicesTest, OfflineSignInFailsAndLeavesThePlayerSignedOut) {
  LocalGameServices services(Config());
  services.offline = true;
  EXPECT_EQ(Answer([&](auto done) { services.SignIn(done); }), false);
  EXPECT_FALSE(services.IsSignedIn());
}

TEST_F(LocalGameServicesTest, ReportsFailWhileSignedOutOrForUnknownIdentifiersAndStoreNothing) {
  LocalGameServices services(Config(ProfilePath()));
  EXPECT_EQ(Answer([&](auto done) { services.ReportScore(500, kBoard, done); }), false);
  EXPECT_EQ(Answer([&](auto done) { services.ReportAchievementProgress(kFirst, 100.0, done); }), false);
  EXPECT_TRUE(services.profile().boards.empty());
  EXPECT_TRUE(services.profile().unlocked.empty());

  // Signing in removes the first reason to refuse, so the next two failures can only come from the
  // unknown identifiers.
  ASSERT_EQ(Answer([&](auto done) { services.SignIn(done); }), true);
  EXPECT_EQ(Answer([&](auto done) { services.ReportScore(500, "CgkIunknownboard01", done); }), false);
  EXPECT_EQ(Answer([&](auto done) { services.ReportAchievementProgress("CgkIunknownachiev1", 100.0, done); }), false);
  EXPECT_TRUE(services.profile().boards.empty());
  EXPECT_TRUE(services.profile().unlocked.empty());
}

TEST_F(LocalGameServicesTest, AnUnlockKeepsItsFirstDateAndSurvivesARestart) {
  {
    // The scope ends the first service before the second one loads, so the unlock can only come
    // back through the file.
    LocalGameServices services(Config(ProfilePath()));
    ASSERT_EQ(Answer([&](auto done) { services.SignIn(done); }), true);
    EXPECT_EQ(Answer([&](auto done) { services.ReportAchievementProgress(kSecond, 100.0, done); }), true);
    clock.AdvanceSeconds(3600);
    // Reporting again an hour later still succeeds, but the stored date must stay that of the
    // first report.
    EXPECT_EQ(Answer([&](auto done) { services.ReportAchievementProgress(kSecond, 100.0, done); }), true);
  }
  LocalGameServices again(Config(ProfilePath()));
  ASSERT_EQ(Answer([&](auto done) { again.SignIn(done); }), true);
  const std::vector<GameServices::AchievementState> all = again.Achievements();
  // The list follows the configured order and includes locked achievements, so there are two
  // entries though one was unlocked.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].id, kFirst);
  EXPECT_FALSE(all[0].unlocked);
  EXPECT_EQ(all[1].id, kSecond);
  EXPECT_TRUE(all[1].unlocked);
  EXPECT_EQ(all[1].dateTicks, 638'000'000'000'000'000);
}

TEST_F(LocalGameServicesTest, TheLeaderboardKeepsTheTenBestSortedBestFirst) {
  LocalGameServices services(Config(ProfilePath()));
  ASSERT_EQ(Answer([&](auto done) { services.SignIn(done); }), true);
  // Thirteen scores for ten places: 75, 60 and 55 drop out, while both 400s stay, because equal
  // scores are not merged.
  const int64_t scores[] = {120, 900, 55, 400, 400, 1000, 75, 300, 650, 80, 210, 60, 5000};
  for (int64_t s : scores) {
    // A score that misses the board still succeeds: the platform took it.
    EXPECT_EQ(Answer([&](auto done) { services.ReportScore(s, kBoard, done); }), true) << s;
  }
  // The first service is still alive here, so the scores must already be on disk and not wait for
  // its destructor.
  LocalGameServices reloaded(Config(ProfilePath()));
  const auto& board = reloaded.profile().boards.at(kBoard);
  std::vector<int64_t> kept;
  for (const auto& e : board) kept.push_back(e.score);
  EXPECT_EQ(kept, (std::vector<int64_t>{5000, 1000, 900, 650, 400, 400, 300, 210, 120, 80}));
  // No name was stored in the preferences, so the entries carry the configured default.
  EXPECT_EQ(board.front().name, "You");
}

TEST_F(LocalGameServicesTest, TheScreensGetTheBoardAndEveryAchievementOnlyWhenSignedIn) {
  LocalGameServices services(Config());
  services.ShowLeaderboard();
  services.ShowAchievements();
  // While signed out, neither call may reach the screens, not even with empty lists.
  EXPECT_EQ(screens.leaderboards + screens.achievements, 0);

  prefs.SetString("PlayerName", "Ada");
  ASSERT_EQ(Answer([&](auto done) { services.SignIn(done); }), true);
  ASSERT_EQ(Answer([&](auto done) { services.ReportScore(77, kBoard, done); }), true);
  services.ShowLeaderboard();
  services.ShowAchievements();
  EXPECT_EQ(screens.leaderboards, 1);
  ASSERT_EQ(screens.best.size(), 1u);
  EXPECT_EQ(screens.best[0].score, 77);
  EXPECT_EQ(screens.player, "Ada");
  EXPECT_EQ(screens.achievements, 1);
  // Both configured achievements are passed on, although none was unlocked.
  EXPECT_EQ(screens.all.size(), 2u);
}

TEST_F(LocalGameServicesTest, ADamagedProfileIsSetAsideAndAnEmptyOneStarts) {
  // Among the cases are a missing "end" line, a word where the score belongs, a wrong first line,
  // and a record after "end".
  const char* damaged[] = {"", "wrenloop-profile 1\nplayer \"A\"\n",  // cut short
                           "wrenloop-profile 1\nscore \"x\" many 1 \"A\"\nend\n", "not a profile\nend\n",
                           "wrenloop-profile 1\nend\nplayer \"late\"\n"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // The directory is emptied for each case so that the copy set aside is named .damaged-1 every
    // time.
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    // The stream is a temporary, destroyed at the end of the statement, so the text is written out
    // before the service opens the file.
    std::ofstream(ProfilePath()) << text;
    LocalGameServices services(Config(ProfilePath()));
    EXPECT_TRUE(services.profile().boards.empty());
    EXPECT_FALSE(fs::exists(ProfilePath()));
    std::ifstream aside(ProfilePath() + ".damaged-1");
    std::stringstream kept;
    kept << aside.rdbuf();
    EXPECT_EQ(kept.str(), text) << "the damaged file is kept whole";
  }
}

TEST_F(LocalGameServicesTest, ANameOfAnyLengthIsCleanedWhereItComesInAndTheProfileStaysSmall) {
  // Edited outside the game: 150 KB of name, with a control character and a line break in it.
  std::string stored = "Ada\x01\nLovelace";
  while (stored.size() < 150'000) stored += " the \xc3\xa9ngineer";
  prefs.SetString("PlayerName", stored);
  // The control character and the line break are dropped without leaving a space, which joins
  // "Ada" and "Lovelace".
  const std::string expected = CleanPlayerName(stored);
  ASSERT_TRUE(expected.starts_with("AdaLovelace the")) << expected;
  // And a profile whose own names are as long.
  const std::string quoted = QuotedPrefsText(stored);
  // The long name goes in twice, as the player and as the holder of a score, which puts the file
  // above 2 x 150,000 bytes.
  std::ofstream(ProfilePath()) << "wrenloop-profile 1\nplayer " << quoted << "\nscore \"" << kBoard << "\" 900 1 "
                               << quoted << "\nend\n";
  ASSERT_GT(fs::file_size(ProfilePath()), 300'000u);
  std::vector<std::string> lines;
  const int listener = Log::AddListener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });

  LocalGameServices services(Config(ProfilePath()));
  // Checked before signing in, so this is the name as cleaned while loading the file, not the one
  // from the preferences.
  EXPECT_EQ(services.profile().player, expected);
  ASSERT_EQ(services.profile().boards.at(kBoard).size(), 1u);
  EXPECT_EQ(services.profile().boards.at(kBoard)[0].name, expected);
  EXPECT_EQ(Answer([&](GameServices::Completion done) { services.SignIn(std::move(done)); }), true);
  EXPECT_EQ(Answer([&](GameServices::Completion done) { services.ReportScore(1200, kBoard, std::move(done)); }), true);
  Log::RemoveListener(listener);
  // One entry came from the file and the other from the report just made, so both ways in are
  // covered.
  for (const GameServices::ScoreEntry& entry : services.profile().boards.at(kBoard)) EXPECT_EQ(entry.name, expected);
  // Other lines may be logged as well, so the sign-in line is searched for and then compared
  // whole.
  const auto signedIn = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("signed in as") != std::string::npos;
  });
  ASSERT_NE(signedIn, lines.end());
  EXPECT_EQ(*signedIn, "Local game services: signed in as \"" + expected + "\"");

  // The file now holds the name three times, once for the player and once for each score, and is
  // still under 1000 bytes because each is the cleaned one.
  EXPECT_LT(fs::file_size(ProfilePath()), 1000u);
  LocalProfile read;
  ASSERT_EQ(read.Load(ProfilePath()), LocalProfile::LoadResult::Loaded);
  EXPECT_EQ(read.player, expected);
  EXPECT_EQ(read.boards.at(kBoard).size(), 2u);
}

TEST_F(LocalGameServicesTest, AStoredNameWithNothingLeftToShowSignsInUnderTheDefault) {
  // Control characters, a space, a line break and a byte that is not valid UTF-8: cleaning leaves
  // nothing, so the default name takes over.
  prefs.SetString("PlayerName", "\x01\x02 \n\xff");
  LocalGameServices services(Config());
  EXPECT_EQ(Answer([&](GameServices::Completion done) { services.SignIn(std::move(done)); }), true);
  EXPECT_EQ(services.profile().player, "You");
}

TEST_F(LocalGameServicesTest, ASaveTheNextStartWouldRefuseIsNotWrittenAndTheFileStillLoads) {
  LocalProfile profile;
  // Load() binds the path even when no file exists yet; Save() takes no path and writes to the one
  // bound here.
  ASSERT_EQ(profile.Load(ProfilePath()), LocalProfile::LoadResult::Missing);
  // Close to what the reader takes, in lines of "achievement", a quoted name and a date.
  size_t size = profile.Encode().size();
  for (int i = 0;; ++i) {
    const std::string id = std::string(1000, 'a') + std::to_string(i);
    // Besides the id, a line has 34 bytes: 11 for "achievement", 2 spaces, 2 quotes, 18 digits of
    // date and a line break. The ids need no escaping, so their length counts as it is.
    const size_t line = id.size() + 34;
    // Stopping at the last line that fits under 1,048,576 bytes leaves less room than one more
    // such line, a little over 1000 bytes.
    if (size + line > (size_t{1} << 20)) break;
    profile.unlocked[id] = 638'000'000'000'000'000;
    size += line;
  }
  // Confirms the arithmetic above against the real encoder, since the rest of the test depends on
  // being this close to the limit.
  ASSERT_EQ(profile.Encode().size(), size);
  ASSERT_TRUE(profile.Save());
  // A name of 2000 bytes cannot fit in the room left, so this one record takes the profile over
  // the limit.
  profile.AddScore(kBoard, {std::string(2000, 'z'), 1, 2});
  EXPECT_FALSE(profile.Save());
  // The refused save must leave the earlier file as it was, with the same size and still loadable.
  EXPECT_EQ(fs::file_size(ProfilePath()), size);
  LocalProfile read;
  EXPECT_EQ(read.Load(ProfilePath()), LocalProfile::LoadResult::Loaded);
}

TEST_F(LocalGameServicesTest, NamesOfAnyKindComeBackFromTheFile) {
  LocalProfile profile;
  ASSERT_EQ(profile.Load(ProfilePath()), LocalProfile::LoadResult::Missing);
  // Holds what quoting has to protect: a quote, a backslash, a line break, a control character and
  // a two-byte letter. LocalProfile keeps names exactly; cleaning them is the service's part.
  const std::string odd = "Zo\xc3\xab \"the\\quick\"\n\x01 end";
  profile.player = odd;
  // The board's id contains quotes and the score is negative, so ids and signs are tested along
  // with names.
  profile.AddScore("board \"1\"", {odd, -3, 42});
  profile.unlocked["a\nb"] = 7;
  ASSERT_TRUE(profile.Save());
  LocalProfile read;
  ASSERT_EQ(read.Load(ProfilePath()), LocalProfile::LoadResult::Loaded);
  EXPECT_EQ(read.player, odd);
  ASSERT_EQ(read.boards.at("board \"1\"").size(), 1u);
  EXPECT_EQ(read.boards.at("board \"1\"")[0].name, odd);
  EXPECT_EQ(read.boards.at("board \"1\"")[0].score, -3);
  EXPECT_EQ(read.unlocked.at("a\nb"), 7);
}

}  // namespace
}  // namespace wl
