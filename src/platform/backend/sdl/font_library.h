#pragma once
// The system font the interface writes with, opened once per pixel size. Found at run time
// from a list of usual places, then by asking fontconfig (fc-match) if it is installed; when
// no font is found the log says so once and texts are simply not drawn.
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace wl {

class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Starts SDL_ttf and looks for the regular and bold faces, then installs their measure for
  // the layouts that go by a text's width (text_measure.h) until it is destroyed. False when
  // there is no font.
  bool Open();
  bool available() const { return !regularPath_.empty(); }
  // The font at this pixel size (clamped to 6..400), or nullptr without a font.
  TTF_Font* Get(int pixels, bool bold);
  // `text` laid out in white glyphs: wrapped at `wrapWidth` pixels with its lines aligned by
  // `align` (0 left, 1 centre, 2 right); or, with wrapWidth 0, on one line, cut to `fitWidth`
  // pixels with an ellipsis when fitWidth > 0 (see text_fit.h). nullptr, with the reason in
  // `problem`, when it cannot be drawn (no font, nothing visible in it, too big a picture). The
  // caller frees the surface.
  SDL_Surface* Render(const std::string& text, int pixels, bool bold, int wrapWidth, int align, int fitWidth,
                      std::string& problem);

  const std::string& regularPath() const { return regularPath_; }
  // Path of a font file: the first of `candidates` that exists, else what fc-match gives
  // for `pattern` (if that is a file), else empty.
  static std::string FindFont(const char* const* candidates, const char* pattern);

 private:
  std::string regularPath_, boldPath_;
  std::map<int, TTF_Font*> regular_, bold_;
  bool ttfStarted_ = false;
};

}  // namespace wl
