#pragma once
// Rendered texts kept as white textures (tinted when drawn), so a label that stays the same
// is laid out once; textures unused for a while are let go. A text that cannot be drawn is
// remembered too, so it is not laid out again every frame it stays on screen.
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace wl {

class FontLibrary;

class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };

  TextCache(SDL_Renderer* renderer, FontLibrary* fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // nullptr when there is no font or the text cannot be laid out. wrapWidth 0: one line, cut
  // to fitWidth pixels with an ellipsis when fitWidth > 0. align: 0 left, 1 centre, 2 right
  // (for wrapped lines).
  const Entry* Get(const std::string& text, int pixels, bool bold, int wrapWidth, int align, int fitWidth = 0);
  // Call once a frame: forgets textures unused for `keepFrames` frames.
  void EndFrame(uint64_t keepFrames = 180);
  size_t size() const { return entries_.size(); }
  // Texts laid out so far, those that could not be drawn included.
  uint64_t layouts() const { return layouts_; }

 private:
  SDL_Renderer* renderer_;
  FontLibrary* fonts_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
  uint64_t layouts_ = 0;
};

}  // namespace wl
