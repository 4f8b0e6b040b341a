#pragma once
// How wide a text is drawn on one line, for the few layouts that go by a text's width: a field
// that scrolls its text to keep the caret in view, a tag as wide as the name it shows. The
// front end that draws texts installs its font's measure; without one (headless runs, tests)
// every character is taken as kEstimatedAdvance of the font size wide, so such layouts stay
// the same from run to run.
#include <functional>
#include <string_view>

namespace wl {

class Text;

inline constexpr float kEstimatedAdvance = 0.6f;

// Width in pixels of `text` on one line at a font of `fontPixels` pixels.
using TextMeasure = std::function<float(std::string_view text, int fontPixels, bool bold)>;

// Installs `measure` for `owner` (the front end's font keeper); the last installed is used.
// Uninstalling an owner that is no longer the installed one does nothing.
void InstallTextMeasure(const void* owner, TextMeasure measure);
void UninstallTextMeasure(const void* owner);

float TextPixelWidth(std::string_view text, int fontPixels, bool bold);

// The font size in pixels a label is drawn at: its size through its canvas's scale and the
// scales of the elements above it, rounded as the front end rounds it.
int LabelFontPixels(const Text& label);
// Pixels per canvas unit along a label's width (its canvas's scale and the elements' scales).
float LabelPixelsPerUnit(const Text& label);
// How wide `text` is drawn in `label`, in the canvas units its rect is measured in.
float LabelTextWidth(const Text& label, std::string_view text);

}  // namespace wl
