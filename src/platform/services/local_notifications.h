#pragma once
// Local notifications made local: a scheduled notification is written to a file in the data
// folder, and once it is due the game shows it at its next start, once, as an in-game toast
// (there is no phone to put it in a notification shade). A notification scheduled again under
// the same identifier replaces the earlier one.
//
//   wrenloop-notifications 1
//   notification 1 638500828000000000 "Wrenloop" "Come back" 255 68 68 255 1 1 1 "app_icon" inexact
//   end
//
// The fields after the identifier: the due date (universal time, WallClock ticks), title, text, colour
// (RGBA bytes), sound, vibration and lights (1 or 0), large icon and scheduling mode. Writes
// are atomic (DurableFile) and never larger than the reader takes; a damaged file is set aside
// and reported. Title, text and icon name are cut to what a phone's notification shows (64, 240
// and 64 characters) where they come in, from the file or from the game.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace wl {

struct Notification {
  enum class Mode { Inexact, Exact, ExactAndAllowWhileIdle };

  int32_t id = 0;
  int64_t delaySeconds = 0;
  std::string title;
  std::string text;
  Color color = Color::white();
  bool sound = true;
  bool vibration = true;
  bool lights = true;
  std::string largeIcon;
  Mode mode = Mode::Inexact;
};

class LocalNotifications {
 public:
  struct Scheduled {
    Notification notification;
    int64_t dueTicks = 0;
  };

  // Reads what was scheduled before; an empty path keeps everything in memory.
  explicit LocalNotifications(std::string path = {});

  // Due `delaySeconds` from now on the calendar. False (logged) when it could not be saved.
  bool Schedule(const Notification& notification);
  // The notifications due by now, oldest first, taken out of the store for good.
  std::vector<Scheduled> TakeDue();
  const std::vector<Scheduled>& scheduled() const { return scheduled_; }

  // The store the game reaches; not owned. nullptr goes back to an empty in-memory store.
  static void Install(LocalNotifications* store);
  static LocalNotifications& Current();

 private:
  std::string Encode() const;
  std::string Decode(const std::string& text);
  bool Save() const;

  std::string path_;
  std::vector<Scheduled> scheduled_;
};

}  // namespace wl
