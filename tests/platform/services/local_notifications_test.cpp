/*
 * Runs the notification store through its file: one store schedules, and another opened on the
 * same path reads back what was saved, as a new start of the game would. Due times follow a
 * hand-driven clock, so a test decides when a notification falls due. The last two tests also
 * write the file directly, to see what loading does with a broken or oversized record.
 */
#include "platform/services/local_notifications.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/clock.h"
#include "platform/services/wall_clock.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

class LocalNotificationsTest : public ::testing::Test {
 protected:
  LocalNotificationsTest() {
    WallClock::Install(&clock);
    std::string pattern = ::testing::TempDir() + "wl_notes_XXXXXX";
    // mkdtemp writes the real directory name over the X's in place, so the pattern can be used as
    // the path afterwards.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = dir + "/notifications.txt";
  }
  ~LocalNotificationsTest() override {
    fs::remove_all(dir);
    // The clock is a member, so it is uninstalled here, before it is destroyed with the fixture.
    WallClock::Install(nullptr);
  }

  static Notification Reminder(int32_t id, int64_t delay, std::string text) {
    Notification n;
    n.id = id;
    n.delaySeconds = delay;
    n.title = "Wrenloop";
    n.text = std::move(text);
    n.color = Color::FromBytes(255, 68, 68, 255);
    // Unlike sound and lights, which keep their defaults, so flags mixed up in the file would
    // show.
    n.vibration = false;
    n.largeIcon = "app_icon";
    n.mode = Notification::Mode::ExactAndAllowWhileIdle;
    return n;
  }

  ManualClock clock{638'000'000'000'000'000};
  std::string dir, path;
};

TEST_F(LocalNotificationsTest, ADueNotificationIsGivenOnceAtTheNextStartAndKeepsEveryField) {
  {
    LocalNotifications store(path);
    ASSERT_TRUE(store.Schedule(Reminder(1, 82800, "Hi there, \"come back\"\n")));
  }
  // One second short of the 82800 delay; the further second below lands exactly on the due time,
  // which already counts as due.
  clock.AdvanceSeconds(82799);
  {
    LocalNotifications early(path);
    EXPECT_TRUE(early.TakeDue().empty());
  }
  clock.AdvanceSeconds(1);
  {
    LocalNotifications start(path);
    const auto due = start.TakeDue();
    ASSERT_EQ(due.size(), 1u);
    const Notification& n = due[0].notification;
    EXPECT_EQ(n.id, 1);
    EXPECT_EQ(n.title, "Wrenloop");
    EXPECT_EQ(n.text, "Hi there, \"come back\"\n");
    EXPECT_EQ(n.color, Color::FromBytes(255, 68, 68, 255));
    EXPECT_TRUE(n.sound);
    EXPECT_FALSE(n.vibration);
    EXPECT_TRUE(n.lights);
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_EQ(n.mode, Notification::Mode::ExactAndAllowWhileIdle);
  }
  // The clock has not moved, so an empty result means that taking the notification also removed it
  // from the file.
  LocalNotifications next(path);
  EXPECT_TRUE(next.TakeDue().empty()) << "shown once";
}

TEST_F(LocalNotificationsTest, SchedulingTheSameIdentifierAgainReplacesTheEarlierOne) {
  LocalNotifications store(path);
  store.Schedule(Reminder(1, 10, "first"));
  store.Schedule(Reminder(2, 5, "other"));
  store.Schedule(Reminder(1, 20, "second"));
  LocalNotifications read(path);
  ASSERT_EQ(read.scheduled().size(), 2u);
  clock.AdvanceSeconds(30);
  const auto due = read.TakeDue();
  ASSERT_EQ(due.size(), 2u);
  // Due after 5 seconds, so it comes ahead of the one due after 20, despite its higher identifier.
  EXPECT_EQ(due[0].notification.text, "other");
  EXPECT_EQ(due[1].notification.text, "second");
}

TEST_F(LocalNotificationsTest, ADamagedFileIsSetAsideAndNothingIsShown) {
  // The record stops after its title. The temporary stream closes at the end of the statement, so
  // the store below reads a complete write.
  std::ofstream(path) << "wrenloop-notifications 1\nnotification 1 5 \"t\"\nend\n";
  LocalNotifications store(path);
  EXPECT_TRUE(store.scheduled().empty());
  EXPECT_TRUE(fs::exists(path + ".damaged-1"));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(LocalNotificationsTest, TextsOfAnyLengthAreCutWhereTheyComeIn) {
  std::string title;
  while (title.size() < 150'000) title += "Wr\xc3\xa9nloop ";
  {
    LocalNotifications store(path);
    Notification n = Reminder(1, 0, std::string(100'000, 't'));
    n.title = title;
    n.largeIcon = std::string(5'000, 'i');
    ASSERT_TRUE(store.Schedule(n));
    // 64 characters: seven times "Wrénloop " (nine characters, ten bytes) and a "W".
    EXPECT_EQ(store.scheduled().at(0).notification.title, title.substr(0, 71));
  }
  // About 71 bytes of title, 240 of text and 64 of icon name remain, 375 in all.
  EXPECT_LT(fs::file_size(path), 1'000u);
  // And from a file edited outside the game.
  std::ofstream(path) << "wrenloop-notifications 1\nnotification 1 5 \"" << title << "\" \"" << title
                      << "\" 1 2 3 4 1 1 1 \"" << title << "\" inexact\nend\n";
  LocalNotifications read(path);
  // A due time of 5 is far behind the clock's start, so the record is due at once.
  const auto due = read.TakeDue();
  ASSERT_EQ(due.size(), 1u);
  const Notification& n = due[0].notification;
  EXPECT_EQ(n.title, title.substr(0, 71));
  // 26 whole repeats give 234 characters in 260 bytes, and "Wrénlo" adds 6 in 7, hence 267.
  EXPECT_EQ(n.text, title.substr(0, 267));  // 240 characters
  EXPECT_EQ(n.largeIcon, title.substr(0, 71));
}

}  // namespace
}  // namespace wl
