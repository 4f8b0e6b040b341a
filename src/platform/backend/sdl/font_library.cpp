/*
 * Finds a regular and a bold font file, opens them per pixel size on demand and renders text into
 * white surfaces. Open comes first: it starts SDL_ttf, settles both paths and installs a text
 * measure. That measure and Render both take their fonts from Get, so layout and drawing share one
 * cache. An empty regular path marks the library as unusable, and Get and Render then return
 * nullptr.
 */
#include "platform/backend/sdl/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/text_measure.h"

namespace wl {
namespace {

constexpr const char* kRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                                    "/usr/local/share/fonts/DejaVuSans.ttf",
                                    "/Library/Fonts/Arial.ttf",
                                    "C:/Windows/Fonts/arial.ttf",
                                    nullptr};
constexpr const char* kBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
                                 "/Library/Fonts/Arial Bold.ttf",
                                 "C:/Windows/Fonts/arialbd.ttf",
                                 nullptr};

bool IsFile(const std::string& path) {
  std::error_code ec;
  // With the error_code overload, a path that cannot be examined counts as no file instead of
  // throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// fc-match prints the best installed match for a pattern; it runs without a shell's help
// for quoting because the pattern is one of ours, never user text.
std::string AskFontconfig(const char* pattern) {
  // The format has no newline, so the output is the bare path and can be tested as a file just as
  // it was read.
  std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return {};
  char buffer[1024];
  std::string out;
  while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
  pclose(p);
  return IsFile(out) ? out : std::string();
}

}  // namespace

std::string FontLibrary::FindFont(const char* const* candidates, const char* pattern) {
  // The list must end in nullptr, and its order is the order of preference. A null list goes
  // straight to fontconfig.
  for (const char* const* c = candidates; c && *c; ++c) {
    if (IsFile(*c)) return *c;
  }
  return pattern ? AskFontconfig(pattern) : std::string();
}

FontLibrary::~FontLibrary() {
  // The measure goes first because its lambda holds `this` and would otherwise reach fonts that
  // are closed below. The fonts in turn must be closed before TTF_Quit shuts the library down.
  UninstallTextMeasure(this);
  for (auto& [size, f] : regular_) TTF_CloseFont(f);
  for (auto& [size, f] : bold_) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

bool FontLibrary::Open() {
  // SDL_ttf counts its starts, so the flag keeps a repeated Open from adding one that the
  // destructor's single TTF_Quit would not balance.
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      Log::Error(std::string("Text: SDL_ttf could not start (") + TTF_GetError() + "); texts are not drawn");
      return false;
    }
    ttfStarted_ = true;
  }
  regularPath_ = FindFont(kRegular, "DejaVu Sans");
  if (regularPath_.empty()) {
    Log::Error(
        "Text: no font found (install the Debian package fonts-dejavu-core, which gives "
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf); texts are not drawn");
    return false;
  }
  boldPath_ = FindFont(kBold, "DejaVu Sans:bold");
  // Without a bold face, bold text is drawn with the regular one and Open still succeeds.
  if (boldPath_.empty()) boldPath_ = regularPath_;
  Log::Info("Text: using the font " + regularPath_);
  // Layouts that go by a text's width measure it with the font that draws it.
  InstallTextMeasure(this, [this](std::string_view text, int pixels, bool bold) {
    TTF_Font* font = Get(pixels, bold);
    int w = 0, h = 0;
    // The view need not end in a zero byte, so it is copied into a string for SDL_ttf. Text that
    // cannot be measured has width 0.
    if (font == nullptr || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
  });
  return true;
}

TTF_Font* FontLibrary::Get(int pixels, bool bold) {
  if (!available()) return nullptr;
  // Clamping before the lookup lets out-of-range sizes share an entry: 2 and 5 both use the font
  // cached under 6.
  pixels = std::clamp(pixels, 6, 400);
  auto& cache = bold ? bold_ : regular_;
  if (auto it = cache.find(pixels); it != cache.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixels);
  if (!f) {
    Log::Error(std::string("Text: cannot open the font: ") + TTF_GetError());
    // This also makes available() false, so sizes already in the cache are no longer handed out,
    // though the destructor still closes them.
    regularPath_.clear();  // do not retry every frame
    return nullptr;
  }
  cache[pixels] = f;
  return f;
}

// A positive wrapWidth takes precedence, and fitWidth is then ignored.
SDL_Surface* FontLibrary::Render(const std::string& text, int pixels, bool bold, int wrapWidth, int align, int fitWidth,
                                 std::string& problem) {
  TTF_Font* font = Get(pixels, bold);
  if (!font) {
    problem = "no font";
    return nullptr;
  }
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = nullptr;
  if (wrapWidth > 0) {
    // The alignment is stored in the cached font, so it is set before each wrapped text; otherwise
    // the previous text's alignment would carry over.
    TTF_SetFontWrappedAlign(font, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                             : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
    s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  } else {
    std::string shown = text;
    if (fitWidth > 0) {
      // The cut is measured with the font that draws the line, so the width tested is the width
      // drawn.
      shown = FitTextToWidth(text, static_cast<float>(fitWidth), [font](std::string_view part) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, std::string(part).c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
      });
    }
    if (shown.empty()) {
      problem = "not even an ellipsis fits its box";
      return nullptr;
    }
    s = TTF_RenderUTF8_Blended(font, shown.c_str(), white);
  }
  if (!s) problem = TTF_GetError();
  return s;
}

}  // namespace wl
