#pragma once
// Draws the scene into a picture on the CPU (SoftwareRasterizer, texts through SDL_ttf), no
// display needed: the `--screenshot` path, and the tests' and benchmark's way to see a frame.
//
//   OffscreenRenderer shot;
//   shot.Open(1920, 1080, PaintGameArt);  // also sets Screen's size
//   ... run the frames ...
//   shot.SavePng("shot.png");       // draws the scene as it is now
#include <memory>
#include <string>

#include "platform/art/sheet_painter.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/pixel_image.h"
#include "platform/render/sprite_sheet.h"

namespace wl {

class FontLibrary;
class SoftwareRasterizer;
class SoftwareTextPainter;

class OffscreenRenderer {
 public:
  OffscreenRenderer();
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // `art` paints the sprite sheet the scene's sprites are drawn from.
  bool Open(int width, int height, const SheetPainter& art);
  // Builds the draw list from the current scene and draws it.
  void Render();
  // The last rendered frame.
  PixelImage Capture() const;
  // Render, then write the frame as a PNG. False (logged) on failure.
  bool SavePng(const std::string& path);

  const DrawList& drawList() const { return list_; }
  const SpriteSheet& sheet() const { return sheet_; }

 private:
  int width_ = 0, height_ = 0;
  PixelImage frame_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SoftwareTextPainter> texts_;
  std::unique_ptr<SoftwareRasterizer> rasterizer_;
  SpriteSheet sheet_;
  std::unique_ptr<DrawListBuilder> builder_;
  DrawList list_;
};

}  // namespace wl
