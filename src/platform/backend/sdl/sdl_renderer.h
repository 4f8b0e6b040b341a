#pragma once
// Draws a DrawList with an SDL renderer: the sprite sheet is one texture, so runs of sprites
// go out as one SDL_RenderGeometry call each (a new call only where a text or a clip rect
// comes between); texts come from the TextCache.
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/render/draw_list.h"

namespace wl {

class FontLibrary;
class SpriteSheet;
class TextCache;

class SdlRenderer {
 public:
  SdlRenderer();
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Uploads the sheet. `fonts` may be nullptr or without a font: texts are then skipped.
  bool Init(SDL_Renderer* renderer, const SpriteSheet* sheet, FontLibrary* fonts);
  // Clears to the list's background and draws it (does not present).
  void Draw(const DrawList& list);

  int lastDrawCalls() const { return drawCalls_; }
  int lastQuads() const { return quads_; }

 private:
  void AddQuad(const DrawCommand& c, float u0, float v0, float u1, float v1, const Color* cornerAlpha);
  void AddSprite(const DrawCommand& c);
  void AddPattern(const DrawCommand& c, int width, int height);
  void DrawLabel(const DrawList& list, const DrawCommand& c);
  void Flush();
  void SetClip(const DrawList& list, int clip);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* atlas_ = nullptr;
  const SpriteSheet* sheet_ = nullptr;
  std::unique_ptr<TextCache> texts_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  float atlasW_ = 1, atlasH_ = 1;
  int currentClip_ = -2;
  int drawCalls_ = 0, quads_ = 0;
};

}  // namespace wl
