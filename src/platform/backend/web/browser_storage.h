#pragma once
// The browser keeps a page's files in memory; what must last is copied to its IndexedDB. The
// data folder is mounted on IndexedDB and read back before main runs (page_storage.js); these
// push changes out and hear of the page going away. Only the browser build has them.
#if defined(__EMSCRIPTEN__)
#include <functional>

namespace wl {

// Copies the files of the mounted folders out to IndexedDB, at once. A push asked for while one
// is under way runs again when that one ends, so the last change always gets out.
void PushFilesToBrowserStorage();

// `hidden` runs when the page is hidden (another tab, the phone's home screen) or unloaded:
// the game may never get another frame, and a hidden page gets no animation frames at all.
void OnPageHidden(std::function<void()> hidden);

}  // namespace wl
#endif
