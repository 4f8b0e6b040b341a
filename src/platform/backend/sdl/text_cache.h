#pragma once
// Rendered texts kept as white textures (tinted when drawn), so a label that stays the same
// is laid out once; textures unused for a while are let go.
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

  // nullptr when there is no font or the text cannot be laid out. wrapWidth 0: one line.
  // align: 0 left, 1 centre, 2 right (for wrapped lines).
  const Entry* Get(const std::string& text, int pixels, bool bold, int wrapWidth, int align);
  // Call once a frame: forgets textures unused for `keepFrames` frames.
  void EndFrame(uint64_t keepFrames = 180);
  size_t size() const { return entries_.size(); }

 private:
  SDL_Renderer* renderer_;
  FontLibrary* fonts_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace wl
