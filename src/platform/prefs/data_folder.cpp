#include "platform/prefs/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace wl {
namespace {

// The XDG rules say a relative path in these variables is invalid and must be ignored.
const char* AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::string DataFolder(const std::string& overrideDir) {
  std::string folder;
  if (!overrideDir.empty()) {
    folder = overrideDir;
  } else if (const char* dataHome = AbsoluteEnv("XDG_DATA_HOME")) {
    folder = std::string(dataHome) + "/wrenloop";
  } else if (const char* home = AbsoluteEnv("HOME")) {
    folder = std::string(home) + "/.local/share/wrenloop";
  } else {
    Log::Error("No data folder: neither XDG_DATA_HOME nor HOME is an absolute path; name a folder on the command line");
    return {};
  }

  std::error_code error;
  // Also fails, with "Not a directory", when a file already sits at the path.
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("Cannot use \"" + folder + "\" as the data folder: " + error.message());
    return {};
  }
  return folder;
}

}  // namespace wl
