/*
 * Screens a web address and hands it to xdg-open as a child process, logging each outcome. Open
 * runs IsAllowed first, then looks for the launcher installed on the calling thread, and only then
 * launches. SpawnLauncher keeps the ids of the children it started and reaps the finished ones at
 * the next launch and on destruction, so the game does not wait for the opener to end.
 */
#include "platform/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string_view>
#include <utility>

#include "platform/core/log.h"

extern char** environ;

namespace wl {
namespace {

// One per thread: a launcher installed on one thread is not seen by Open on another.
constinit thread_local UrlOpener::Launcher* gLauncher = nullptr;

constexpr std::string_view kRefused = "`$;|&<>(){}[]\\'\"*!";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Printable, shown safely in the log even when refused.
std::string ForLog(std::string_view url) {
  // At most 200 bytes are kept, and control or non-ASCII bytes become '?', so an address cannot
  // break the log line.
  std::string out;
  for (const char ch : url.substr(0, 200)) {
    const auto c = static_cast<unsigned char>(ch);
    out += c >= 0x20 && c < 0x7F ? ch : '?';
  }
  return out;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  // A host must follow: "https://" alone, or "https:///path", opens nothing sensible.
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || kRefused.find(ch) != std::string_view::npos) return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning("URL opener: refused \"" + ForLog(url) + "\" (only plain http and https addresses are opened)");
    return false;
  }
  if (gLauncher == nullptr) {
    Log::Info("URL opener: would open " + std::string(url) + " (no desktop opener in this run)");
    return false;
  }
  // Success means the child was started, not that a page was shown.
  if (!gLauncher->Launch({"xdg-open", std::string(url)})) {
    Log::Warning("URL opener: could not start the desktop opener for " + std::string(url));
    return false;
  }
  Log::Info("URL opener: opened " + std::string(url));
  return true;
}

void UrlOpener::SetLauncher(Launcher* launcher) { gLauncher = launcher; }

// Children still running then are left to the system, which collects them once the game exits.
UrlOpener::SpawnLauncher::~SpawnLauncher() { Reap(); }

bool UrlOpener::SpawnLauncher::Launch(const std::vector<std::string>& argv) {
  Reap();
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // These pointers borrow the strings of `argv`, which outlive the call; the list must end in a
  // null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  children_.push_back(child);
  return true;
}

void UrlOpener::SpawnLauncher::Reap() {
  std::vector<int> running;
  for (const int child : children_) {
    int status = 0;
    // With WNOHANG, 0 means still running. A reaped child or an error drops the id, which the
    // system may then give to another process.
    if (::waitpid(child, &status, WNOHANG) == 0) running.push_back(child);
  }
  children_ = std::move(running);
}

}  // namespace wl
