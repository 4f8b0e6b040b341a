#pragma once
// Where the game keeps its files between runs.
//
// The folder must be the player's alone: anyone else who can write in it can plant a link under
// the name of a file the game writes, and make the game overwrite a file of the player's outside
// it. So a missing folder is made readable by its owner only, and a folder that belongs to someone
// else, or that others may write in, is not used at all: the game then plays without saving.
#include <string>

namespace wl {

// The preference store's file inside the data folder.
inline constexpr char kPrefsFileName[] = "prefs.txt";

struct DataFolder {
  enum class Status {
    Usable,
    Unsafe,       // it exists, but another user owns it or may write in it: `problem` says which
    Unavailable,  // there is none: no place to put it, or it cannot be made
  };
  Status status = Status::Unavailable;
  std::string path;
  std::string problem;  // for a message, when not Usable

  // overrideDir when it is not empty (the command line's choice, so tests and several players can
  // each have their own), else $XDG_DATA_HOME/wrenloop when XDG_DATA_HOME is an absolute path, else
  // $HOME/.local/share/wrenloop. Makes the folder and any missing parents with mode 0700.
  static DataFolder Open(const std::string& overrideDir);
};

}  // namespace wl
