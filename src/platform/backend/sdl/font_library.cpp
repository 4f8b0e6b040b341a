#include "platform/backend/sdl/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/text_wrap.h"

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

// The tallest picture a wrapped text is laid out into: lines past it would not be seen in any
// box, and are not laid out.
constexpr int kTallestPicture = 8192;
// Characters of one text laid out at most.
constexpr size_t kLongestLaidOutText = 16 * 1024;

SDL_Surface* RenderLine(TTF_Font* font, std::string_view line) {
  return TTF_RenderUTF8_Blended(font, std::string(line).c_str(), SDL_Color{255, 255, 255, 255});
}

// `lines` one under the other in a picture `width` wide, each placed by `align`, in white
// glyphs on a clear ground.
SDL_Surface* RenderPage(TTF_Font* font, const std::vector<std::string_view>& lines, int width, int align) {
  const int skip = TTF_FontLineSkip(font);
  SDL_Surface* page =
      SDL_CreateRGBSurfaceWithFormat(0, width, static_cast<int>(lines.size()) * skip, 32, SDL_PIXELFORMAT_ARGB8888);
  if (page == nullptr) return nullptr;
  SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 255, 255, 0));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* line = RenderLine(font, lines[i]);
    if (line == nullptr) continue;
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    const int x = align == 1 ? (width - line->w) / 2 : (align == 2 ? width - line->w : 0);
    SDL_Rect at{x, static_cast<int>(i) * skip, line->w, line->h};
    SDL_BlitSurface(line, nullptr, page, &at);
    SDL_FreeSurface(line);
  }
  return page;
}

// Laid out by the game's own line breaking (text_wrap.h): one line alone is as wide as it is,
// several fill the wrap width, as SDL_ttf lays its wrapped texts out.
SDL_Surface* RenderWrapped(TTF_Font* font, const std::string& text, int wrapWidth, int align) {
  const auto measure = [font](std::string_view part) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, std::string(part).c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
  };
  const auto maxLines = static_cast<size_t>(std::max(1, kTallestPicture / std::max(1, TTF_FontLineSkip(font))));
  const std::vector<std::string_view> lines = WrapTextLines(text, static_cast<float>(wrapWidth), measure, maxLines);
  if (lines.size() == 1 && (!lines[0].empty() || text.empty())) return RenderLine(font, lines[0]);
  return RenderPage(font, lines, lines.size() == 1 ? 1 : wrapWidth, align);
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

SDL_Surface* FontLibrary::Render(const std::string& whole, int pixels, bool bold, int wrapWidth, int align,
                                 int fitWidth, std::string& problem) {
  // No box on any screen shows more of a text than this, whatever came in from outside.
  const std::string text = CutForShowing(whole, kLongestLaidOutText);
  TTF_Font* font = Get(pixels, bold);
  if (!font) {
    problem = "no font";
    return nullptr;
  }
  SDL_Surface* s = nullptr;
  if (wrapWidth > 0) {
    s = RenderWrapped(font, text, wrapWidth, align);
  } else {
    std::string shown = text;
    if (fitWidth > 0) {
      shown = FitTextToWidth(text, static_cast<float>(fitWidth), [font](std::string_view part) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, std::string(part).c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
      });
    }
    if (shown.empty()) {
      problem = "not even an ellipsis fits its box";
      return nullptr;
    }
    s = RenderLine(font, shown);
  }
  if (!s) problem = TTF_GetError();
  return s;
}

}  // namespace wl
