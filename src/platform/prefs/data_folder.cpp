#include "platform/prefs/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/prefs/prefs_text.h"

namespace wl {
namespace {

// The XDG rules say a relative path in these variables is invalid and must be ignored.
const char* AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

// Makes `folder` and its missing parents, each private to its owner, as the XDG rules ask of a
// data folder. Returns an empty text, or what went wrong.
std::string MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot make " + QuotedPrefsText(part) + ": " + std::strerror(errno);
    }
    if (slash == std::string::npos) return {};
  }
}

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Why others could plant files in the folder, or an empty text when only its owner can.
std::string WhyUnsafe(const struct stat& info) {
  if (info.st_uid != ::geteuid()) return "it belongs to another user (uid " + std::to_string(info.st_uid) + ")";
  if ((info.st_mode & S_IWOTH) != 0) return "every user may write in it (mode " + ModeText(info.st_mode) + ")";
  // A group of the player's own (one named after the user, as many systems give each user) is
  // the player; any other group is other people.
  if ((info.st_mode & S_IWGRP) != 0 && info.st_gid != ::getegid()) {
    return "the users of group " + std::to_string(info.st_gid) + " may write in it (mode " + ModeText(info.st_mode) +
           ")";
  }
  return {};
}

}  // namespace

DataFolder DataFolder::Open(const std::string& overrideDir) {
  DataFolder result;
  if (!overrideDir.empty()) {
    result.path = overrideDir;
  } else if (const char* dataHome = AbsoluteEnv("XDG_DATA_HOME")) {
    result.path = std::string(dataHome) + "/wrenloop";
  } else if (const char* home = AbsoluteEnv("HOME")) {
    result.path = std::string(home) + "/.local/share/wrenloop";
  } else {
    result.problem = "neither XDG_DATA_HOME nor HOME is an absolute path; name a folder on the command line";
    return result;
  }

  result.problem = MakeFolders(result.path);
  if (!result.problem.empty()) return result;
  struct stat info;
  if (::stat(result.path.c_str(), &info) != 0) {
    result.problem = "cannot inspect it: " + std::string(std::strerror(errno));
    return result;
  }
  if (!S_ISDIR(info.st_mode)) {
    result.problem = std::strerror(ENOTDIR);
    return result;
  }
  result.problem = WhyUnsafe(info);
  result.status = result.problem.empty() ? Status::Usable : Status::Unsafe;
  return result;
}

}  // namespace wl
