#pragma once
// Where the game keeps its files between runs.
#include <string>

namespace wl {

// The preference store's file inside the data folder.
inline constexpr char kPrefsFileName[] = "prefs.txt";

// overrideDir when it is not empty (the command line's choice, so tests and several players can each
// have their own), else $XDG_DATA_HOME/wrenloop when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/wrenloop. Creates the folder and its parents when missing. Returns an empty
// text, with a logged error, when there is no usable folder.
std::string DataFolder(const std::string& overrideDir);

}  // namespace wl
