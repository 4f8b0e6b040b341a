/*
 * Brings two facts from the page into the game: the safe area goes to Screen as insets, and a
 * coarse main pointer makes Input assume touch, asked on the first call only. ReadPageScreen keeps
 * its state in function statics, so most frames end at a size check and a countdown without
 * touching the page. When a read is due, the script measures its probe element, kept on Module for
 * reuse, and writes four floats into the caller's array.
 */
#include "platform/backend/web/page_screen.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "platform/input/input.h"
#include "platform/render/screen.h"

// A hidden element padded by the safe area's four insets gives them in CSS pixels; the
// canvas's pixels per CSS pixel turn them into drawing pixels.
EM_JS(void, wl_page_safe_area, (float* out), {
  var probe = Module["wlSafeAreaProbe"];
  if (!probe) {
    probe = document.createElement("div");
    probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
                          "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
                          "env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
    Module["wlSafeAreaProbe"] = probe;
  }
  var style = getComputedStyle(probe);
  var canvas = Module["canvas"];
  var ratio = canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : (window.devicePixelRatio || 1);
  var sides = [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ];
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = (parseFloat(sides[i]) || 0) * ratio;
});

EM_JS(int, wl_page_pointer_is_finger, (), {
  return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

namespace wl {
namespace {

constexpr int kFramesBetweenReads = 30;

}  // namespace

void ReadPageScreen() {
  static int framesToRead = 0;
  static int width = 0, height = 0;
  static bool askedPointer = false;
  if (!askedPointer) {
    askedPointer = true;
    if (wl_page_pointer_is_finger() != 0) Input::AssumeDevice(InputDevice::Touch);
  }
  const bool resized = width != Screen::width() || height != Screen::height();
  // The first call reads, as the count starts at 0. After a read it is 30, so 29 calls return here
  // and the 30th reads; a resize reads at once and restarts the count.
  if (!resized && --framesToRead > 0) return;
  framesToRead = kFramesBetweenReads;
  width = Screen::width();
  height = Screen::height();
  float sides[4] = {0, 0, 0, 0};
  wl_page_safe_area(sides);
  Screen::SetSafeInsets({sides[0], sides[1], sides[2], sides[3]});
}

}  // namespace wl

#else

namespace wl {

void ReadPageScreen() {}

}  // namespace wl

#endif
