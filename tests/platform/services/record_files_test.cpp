// The local services' record files (the profile, the scheduled notifications) as people and
// other systems leave them: with CR LF line ends, or edited into something large and strange.
// Whatever loads must save to a file that loads again, with everything the load kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/services/local_notifications.h"
#include "platform/services/local_profile.h"
#include "platform/services/wall_clock.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

constexpr size_t kReaderLimit = size_t{1} << 20;

// One kind of record file: an example of what the game writes, and how to load it (an empty
// text when it was not loaded as it is, else its contents in words) and save it again.
struct RecordFile {
  const char* name;
  const char* fileName;
  std::string example;
  std::function<std::string(const std::string& path)> load;
  std::function<bool(const std::string& path)> loadAndSave;
};

void PrintTo(const RecordFile& file, std::ostream* out) { *out << file.name; }

std::string ProfileContents(const std::string& path) {
  LocalProfile profile;
  return profile.Load(path) == LocalProfile::LoadResult::Loaded ? profile.Encode() : std::string();
}

bool SaveProfile(const std::string& path) {
  LocalProfile profile;
  return profile.Load(path) == LocalProfile::LoadResult::Loaded && profile.Save();
}

// Scheduled to make the store save; left out of what is compared.
constexpr int32_t kProbeId = 2'000'000'000;

std::string NotificationContents(const std::string& path) {
  const LocalNotifications store(path);
  if (!fs::exists(path)) return {};
  std::string described;
  for (const LocalNotifications::Scheduled& s : store.scheduled()) {
    const Notification& n = s.notification;
    if (n.id == kProbeId) continue;
    described += std::to_string(n.id) + "|" + std::to_string(s.dueTicks) + "|" + n.title + "|" + n.text + "|" +
                 n.largeIcon + "|" + std::to_string(n.color.r) + "|" + std::to_string(n.sound) +
                 std::to_string(n.vibration) + std::to_string(n.lights) + std::to_string(static_cast<int>(n.mode)) +
                 "\n";
  }
  return described.empty() ? "none" : described;
}

bool SaveNotifications(const std::string& path) {
  LocalNotifications store(path);
  Notification probe;
  probe.id = kProbeId;
  probe.title = "probe";
  return store.Schedule(probe);
}

std::vector<RecordFile> RecordFiles() {
  return {
      {"Profile", "profile.txt",
       "wrenloop-profile 1\nplayer \"Zo\xc3\xab\"\nscore \"board\" 1234 638500000000000000 \"Zo\\\"e\\n\"\n"
       "achievement \"first\" 638500000000000001\nend\n",
       ProfileContents, SaveProfile},
      {"Notifications", "notifications.txt",
       "wrenloop-notifications 1\nnotification 1 638500828000000000 \"Wrenloop\" \"Come \\\"back\\\"\" 255 68 68 "
       "255 1 0 1 \"app_icon\" exact\nend\n",
       NotificationContents, SaveNotifications},
  };
}

class RecordFilesTest : public ::testing::TestWithParam<RecordFile> {
 protected:
  void SetUp() override {
    WallClock::Install(&clock_);
    std::string pattern = ::testing::TempDir() + "wl_records_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/" + GetParam().fileName;
  }
  void TearDown() override {
    fs::remove_all(dir_);
    WallClock::Install(nullptr);
  }

  void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes; }
  bool NothingSetAside() const {
    return std::none_of(fs::directory_iterator(dir_), fs::directory_iterator(), [](const fs::directory_entry& e) {
      return e.path().filename().string().find(".damaged") != std::string::npos;
    });
  }

  ManualClock clock_{638'000'000'000'000'000};
  std::string dir_, path_;
};

TEST_P(RecordFilesTest, CrLfLineEndsLoadAsTheGamesOwnLfOnes) {
  const RecordFile& file = GetParam();
  Write(file.example);
  const std::string asWritten = file.load(path_);
  ASSERT_NE(asWritten, "");
  std::string crlf;
  for (const char c : file.example) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Write(crlf);
  EXPECT_EQ(file.load(path_), asWritten);
  EXPECT_TRUE(NothingSetAside());
  // Saved again, it has the game's own line ends.
  ASSERT_TRUE(file.loadAndSave(path_));
  std::ifstream in(path_, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).find('\r'), std::string::npos);
}

// Raw bytes inside quotes that the writer escapes (broken UTF-8, control characters) would
// come out four times as long: such a file loaded, and saved past what the reader takes.
std::string HostileText(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text +=
        "\xff\xfe\x01\t\x7f"
        "ab\xc3\xa9\xe2\x82";
  return text;
}

std::string HostileFile(const RecordFile& file) {
  std::string out = file.example.substr(0, file.example.find('\n') + 1);
  const std::string junk = HostileText(12);
  const bool profile = std::string(file.name) == "Profile";
  if (profile) out += "player \"" + HostileText(20'000) + "\"\n";
  for (int i = 0; out.size() < 900'000; ++i) {
    const std::string n = std::to_string(i);
    out += profile ? "score \"" + junk + n + "\" 7 1 \"" + junk + "\"\nachievement \"" + junk + n + "\" 2\n"
                   : "notification " + n + " 1 \"" + junk + "\" \"" + junk + "\\n" + junk + "\" 1 2 3 4 1 1 1 \"" +
                         junk + "\" inexact\n";
  }
  return out + "end\n";
}

TEST_P(RecordFilesTest, AHostileFileThatLoadsSavesNoLargerAndLoadsAgainWithAllItKept) {
  const RecordFile& file = GetParam();
  const std::string hostile = HostileFile(file);
  ASSERT_LT(hostile.size(), kReaderLimit);
  Write(hostile);
  const std::string loaded = file.load(path_);
  ASSERT_NE(loaded, "") << "it loads";
  ASSERT_TRUE(file.loadAndSave(path_));
  const uintmax_t saved = fs::file_size(path_);
  EXPECT_LE(saved, hostile.size() + 200) << "only the probe's record added";
  EXPECT_LT(saved, kReaderLimit);
  EXPECT_EQ(file.load(path_), loaded);
  EXPECT_TRUE(NothingSetAside());
}

INSTANTIATE_TEST_SUITE_P(Files, RecordFilesTest, ::testing::ValuesIn(RecordFiles()),
                         [](const ::testing::TestParamInfo<RecordFile>& info) { return info.param.name; });

}  // namespace
}  // namespace wl
