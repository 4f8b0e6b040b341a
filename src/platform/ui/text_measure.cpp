/*
 * Measures one-line text in pixels through the function installed on the calling thread, or by a
 * per-character estimate when there is none. The label functions combine the canvas's scale factor
 * with the element's accumulated scale, measure at the resulting pixel font size and divide back
 * into canvas units.
 */
#include "platform/ui/text_measure.h"

#include <cmath>

#include "platform/core/utf8.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wl {
namespace {

struct Installed {
  const void* owner = nullptr;
  TextMeasure measure;
};

Installed& Current() {
  // Each thread has its own slot, so a measure installed on one thread is not seen from another.
  static thread_local Installed installed;
  return installed;
}

float Estimate(std::string_view text, int fontPixels) {
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++characters) {
    const size_t n = Utf8SequenceLength(text, at);
    at += n == 0 ? 1 : n;
  }
  // Five characters at 20 pixels give 5 * 0.6 * 20 = 60.
  return static_cast<float>(characters) * kEstimatedAdvance * static_cast<float>(fontPixels);
}

}  // namespace

void InstallTextMeasure(const void* owner, TextMeasure measure) { Current() = {owner, std::move(measure)}; }

void UninstallTextMeasure(const void* owner) {
  if (Current().owner == owner) Current() = {};
}

float TextPixelWidth(std::string_view text, int fontPixels, bool bold) {
  const Installed& installed = Current();
  return installed.measure ? installed.measure(text, fontPixels, bold) : Estimate(text, fontPixels);
}

float LabelPixelsPerUnit(const Text& label) {
  const RectTransform* rt = label.rectTransform();
  const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  // A mirrored element has a negative scale; the absolute value keeps widths positive.
  return scale * (rt != nullptr ? std::fabs(rt->canvasScale().x) : 1.0f);
}

int LabelFontPixels(const Text& label) {
  const RectTransform* rt = label.rectTransform();
  const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  // Glyph size follows the vertical scale, while widths convert back by the horizontal one.
  const float k = rt != nullptr ? std::fabs(rt->canvasScale().y) : 1.0f;
  return static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale * k));
}

float LabelTextWidth(const Text& label, std::string_view text) {
  const float ppu = LabelPixelsPerUnit(label);
  // An element scaled to nothing has no width, and must not reach the division below.
  if (ppu <= 0.0f) return 0.0f;
  return TextPixelWidth(text, LabelFontPixels(label), label.bold) / ppu;
}

}  // namespace wl
