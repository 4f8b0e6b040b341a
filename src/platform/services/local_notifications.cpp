/*
 * Keeps a list of scheduled notifications in memory and mirrors it to a text file, one record per
 * line. The constructor decodes the file; Schedule and TakeDue change the list and then rewrite
 * the whole file through Save. Relative delays become absolute due ticks when scheduled, which is
 * what lets them carry over between runs. An empty path turns saving into a successful no-op, and
 * the same state serves when the file exists but cannot be read.
 */
#include "platform/services/local_notifications.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/durable_file.h"
#include "platform/prefs/prefs_text.h"
#include "platform/services/record_text.h"
#include "platform/services/wall_clock.h"
#include "platform/ui/text_fit.h"

namespace wl {
namespace {

constexpr std::string_view kHeader = "wrenloop-notifications 1";
constexpr size_t kMaxFileBytes = size_t{1} << 20;
// What a reminder may carry, as a phone's notification shows it: a line of title, a few of
// text. Longer texts are cut where they come in, from the file or from the game, so a title
// edited to any length is never laid out on the screen nor written to the log whole.
constexpr size_t kTitleCharacters = 64;
constexpr size_t kTextCharacters = 240;
constexpr size_t kIconNameCharacters = 64;

// Thread-local, so a store installed on one thread is not seen by another. The pointer does not
// own the store, which must outlive its installation.
constinit thread_local LocalNotifications* gInstalled = nullptr;

const char* ModeName(Notification::Mode mode) {
  switch (mode) {
    case Notification::Mode::Exact: return "exact";
    case Notification::Mode::ExactAndAllowWhileIdle: return "exact-while-idle";
    case Notification::Mode::Inexact: break;
  }
  return "inexact";
}

// Searches through ModeName so that the words written and the words read cannot drift apart. A new
// mode has to be added to this list as well as to that switch, or its records will be rejected on
// load.
std::optional<Notification::Mode> ModeFromName(std::string_view name) {
  for (Notification::Mode mode :
       {Notification::Mode::Inexact, Notification::Mode::Exact, Notification::Mode::ExactAndAllowWhileIdle}) {
    if (name == ModeName(mode)) return mode;
  }
  return std::nullopt;
}

int ToByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// Out-of-range values are refused, not clamped: a 256 here makes the whole record invalid.
std::optional<int> ReadByte(RecordText::Reader& r) {
  const auto v = r.Integer();
  if (!v || *v < 0 || *v > 255) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<bool> ReadFlag(RecordText::Reader& r) {
  const auto v = r.Integer();
  if (!v || (*v != 0 && *v != 1)) return std::nullopt;
  return *v == 1;
}

void CutToFit(Notification& n) {
  n.title = std::string(FirstCharacters(n.title, kTitleCharacters));
  n.text = std::string(FirstCharacters(n.text, kTextCharacters));
  n.largeIcon = std::string(FirstCharacters(n.largeIcon, kIconNameCharacters));
}

// Reads every field in file order and judges them together afterwards. A failed read leaves its
// optional empty, so whatever the later reads then make of the line, the record is rejected.
std::optional<LocalNotifications::Scheduled> DecodeRecord(std::string_view line) {
  RecordText::Reader r(line);
  if (r.Word() != "notification") return std::nullopt;
  LocalNotifications::Scheduled s;
  Notification& n = s.notification;
  const auto id = r.Integer();
  const auto due = r.Integer();
  auto title = r.Quoted();
  auto text = r.Quoted();
  // Declarators in one declaration are evaluated left to right, so the channels are taken in file
  // order. As arguments of a single call their order would not be guaranteed.
  const auto red = ReadByte(r), green = ReadByte(r), blue = ReadByte(r), alpha = ReadByte(r);
  const auto sound = ReadFlag(r), vibration = ReadFlag(r), lights = ReadFlag(r);
  auto icon = r.Quoted();
  const auto modeWord = r.Word();
  const auto mode = modeWord ? ModeFromName(*modeWord) : std::nullopt;
  // The identifier is range-checked here because it is narrowed to 32 bits below, where a larger
  // value would turn into another notification's identifier. AtEnd rejects a line with extra
  // fields.
  if (!id || *id < INT32_MIN || *id > INT32_MAX || !due || !title || !text || !red || !green || !blue || !alpha ||
      !sound || !vibration || !lights || !icon || !mode || !r.AtEnd()) {
    return std::nullopt;
  }
  n.id = static_cast<int32_t>(*id);
  // The file holds only the due date, so delaySeconds stays 0 in a notification read back.
  s.dueTicks = *due;
  n.title = std::move(*title);
  n.text = std::move(*text);
  n.color = Color::FromBytes(*red, *green, *blue, *alpha);
  n.sound = *sound;
  n.vibration = *vibration;
  n.lights = *lights;
  n.largeIcon = std::move(*icon);
  n.mode = *mode;
  CutToFit(n);
  return s;
}

}  // namespace

LocalNotifications::LocalNotifications(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  const DurableFile file(path_);
  file.RemoveLeftoverTemporaries();
  DurableFile::ReadResult read = file.Read(kMaxFileBytes);
  if (read.status == DurableFile::ReadStatus::Missing) return;
  if (read.status == DurableFile::ReadStatus::Unreadable) {
    Log::Error("Scheduled notifications " + QuotedPrefsText(path_) + " cannot be read (" + read.problem +
               "); they are left as they are and this run schedules in memory only");
    // With the path cleared, later calls to Save succeed without touching the file, which may
    // still be whole.
    path_.clear();
    return;
  }
  std::string problem = std::move(read.problem);
  // Decode runs only on bytes that were really read; for the remaining statuses the reader's own
  // problem text is kept and handled as damage.
  if (read.status == DurableFile::ReadStatus::Read) problem = Decode(read.bytes);
  if (problem.empty()) return;
  std::string moveProblem;
  const std::string aside = file.MoveAside(".damaged-", moveProblem);
  Log::Warning("Scheduled notifications " + QuotedPrefsText(path_) + " are damaged (" + problem + "); " +
               (aside.empty() ? "the next schedule replaces them" : "moved them to " + QuotedPrefsText(aside)) +
               " and starting with none");
}

// The field order must match DecodeRecord exactly, since fields are recognised by position alone.
// Texts are quoted because they may hold spaces; the mode word has none.
std::string LocalNotifications::Encode() const {
  std::string out(kHeader);
  out += '\n';
  for (const Scheduled& s : scheduled_) {
    const Notification& n = s.notification;
    out += "notification " + std::to_string(n.id) + " " + std::to_string(s.dueTicks) + " " + QuotedPrefsText(n.title) +
           " " + QuotedPrefsText(n.text) + " " + std::to_string(ToByte(n.color.r)) + " " +
           std::to_string(ToByte(n.color.g)) + " " + std::to_string(ToByte(n.color.b)) + " " +
           std::to_string(ToByte(n.color.a)) + " " + (n.sound ? "1" : "0") + " " + (n.vibration ? "1" : "0") + " " +
           (n.lights ? "1" : "0") + " " + QuotedPrefsText(n.largeIcon) + " " + ModeName(n.mode) + "\n";
  }
  out += RecordText::kEnd;
  out += '\n';
  return out;
}

// Records collect in a local list that replaces the store's only when the whole text is valid, so
// one bad line leaves the store as it was.
std::string LocalNotifications::Decode(const std::string& text) {
  std::vector<Scheduled> read;
  std::string problem = RecordText::ReadLines(text, kHeader, "notifications", [&](std::string_view line) {
    auto s = DecodeRecord(line);
    if (!s) return std::string("not a notification record");
    read.push_back(std::move(*s));
    return std::string();
  });
  if (!problem.empty()) return problem;
  scheduled_ = std::move(read);
  return {};
}

bool LocalNotifications::Save() const {
  if (path_.empty()) return true;
  const std::string problem = DurableFile(path_).Replace(Encode(), kMaxFileBytes);
  if (problem.empty()) return true;
  Log::Error("Could not save the scheduled notifications to " + QuotedPrefsText(path_) + ": " + problem);
  return false;
}

bool LocalNotifications::Schedule(const Notification& notification) {
  // Erasing first keeps identifiers unique among those scheduled in this run, and moves a
  // rescheduled one to the back of the list.
  std::erase_if(scheduled_, [&](const Scheduled& s) { return s.notification.id == notification.id; });
  // Kept within a century, so the due date cannot overflow.
  const int64_t delay = std::clamp<int64_t>(notification.delaySeconds, 0, int64_t{100} * 366 * 24 * 3600);
  // A negative delay was clamped to 0, so it is due at once. At the upper limit the delay is
  // 36,600 days, or 3,162,240,000 seconds.
  scheduled_.push_back({notification, WallClock::UtcTicks() + delay * kTicksPerSecond});
  // The caller's notification is const, so the stored copy is cut, and before Save so that the
  // file gets the short texts too.
  CutToFit(scheduled_.back().notification);
  return Save();
}

std::vector<LocalNotifications::Scheduled> LocalNotifications::TakeDue() {
  const int64_t now = WallClock::UtcTicks();
  std::vector<Scheduled> due;
  std::vector<Scheduled> later;
  // Each entry is moved to one of two lists, both keeping the store's order; the store is then
  // replaced, so no moved-from entry is left in it.
  for (Scheduled& s : scheduled_) (s.dueTicks <= now ? due : later).push_back(std::move(s));
  scheduled_ = std::move(later);
  // Saved before the caller gets the list, so a restart does not show them again once the save has
  // succeeded. When nothing is due the file is not rewritten.
  if (!due.empty()) Save();
  // Stable, so notifications with the same due date come out in the order the store held them.
  std::stable_sort(due.begin(), due.end(),
                   [](const Scheduled& a, const Scheduled& b) { return a.dueTicks < b.dueTicks; });
  return due;
}

void LocalNotifications::Install(LocalNotifications* store) {
  gInstalled = store;
  // The pointer has to be cleared first: Current then resolves to this thread's in-memory store,
  // and that is what gets emptied. In the other order the assignment would wipe the store still
  // installed.
  if (store == nullptr) Current() = LocalNotifications();
}

LocalNotifications& LocalNotifications::Current() {
  static thread_local LocalNotifications inMemory;
  return gInstalled != nullptr ? *gInstalled : inMemory;
}

}  // namespace wl
