/*
 * Keeps one texture for each combination of text and layout settings, made on first request and
 * found again by key. Get stamps an entry with the current frame, and EndFrame advances that frame
 * and drops entries whose stamp is too old. A pointer from Get should therefore not be kept past
 * EndFrame.
 */
#include "platform/backend/sdl/text_cache.h"

#include <SDL.h>

#include "platform/backend/sdl/font_library.h"
#include "platform/core/log.h"

namespace wl {

// The textures belong to the borrowed renderer, so the cache must go before it does.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixels, bool bold, int wrapWidth, int align,
                                       int fitWidth) {
  if (!fonts_ || !fonts_->available()) return nullptr;
  std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(wrapWidth) + ":" +
                    std::to_string(align) + ":" + std::to_string(fitWidth) + ":" + text;
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  ++layouts_;
  // Inserted before rendering, so a failed text stays known by its null texture and is logged
  // once, not every frame.
  Entry& e = entries_[key];
  e.lastUsed = frame_;
  std::string problem;
  SDL_Surface* s = fonts_->Render(text, pixels, bold, wrapWidth, align, fitWidth, problem);
  if (s) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (!e.texture) problem = SDL_GetError();
  }
  if (!e.texture) {
    Log::Warning("Text: cannot draw a text of " + std::to_string(text.size()) + " bytes (" + problem +
                 "); it is left out while it is shown");
    return nullptr;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  return &e;
}

void TextCache::EndFrame(uint64_t keepFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The frame has already advanced, so keepFrames = 0 drops even what was used just now.
    if (frame_ - it->second.lastUsed > keepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace wl
