/*
 * Renders the current scene to a picture in memory. Open sets the screen size and creates the
 * fonts, sprite sheet, painters and list builder; Render then turns the scene into a draw list and
 * rasterizes it into the frame that Capture copies and SavePng writes.
 */
#include "platform/backend/sdl/offscreen_renderer.h"

#include "platform/backend/sdl/desktop_art.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/software_text_painter.h"
#include "platform/core/log.h"
#include "platform/render/png_writer.h"
#include "platform/render/screen.h"
#include "platform/render/software_rasterizer.h"

namespace wl {

OffscreenRenderer::OffscreenRenderer() = default;
OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::Open(int width, int height, const SheetPainter& art) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("Offscreen picture size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
    return false;
  }
  width_ = width;
  height_ = height;
  Screen::SetSize(width, height);
  fonts_ = std::make_unique<FontLibrary>();
  // The result is not checked because a missing font only costs the texts; the rest of the picture
  // is still drawn. The fonts come before the art, which is built with them.
  fonts_->Open();
  sheet_ = BuildDesktopArt(*fonts_, art);
  texts_ = std::make_unique<SoftwareTextPainter>(fonts_.get());
  rasterizer_ = std::make_unique<SoftwareRasterizer>(&sheet_);
  builder_ = std::make_unique<DrawListBuilder>(&sheet_);
  return true;
}

void OffscreenRenderer::Render() {
  if (!rasterizer_) return;
  // The screen size is shared state, so it is set again in case something changed it since Open;
  // the list must be laid out for this picture's size.
  Screen::SetSize(width_, height_);
  builder_->Build(list_);
  // Texts are laid out here, then painted band by band on the rasterizer's threads.
  rasterizer_->Draw(
      list_, frame_,
      [this](const DrawText& t, const DrawCommand& c, PixelImage& target, const ClipRect* clip) {
        texts_->PaintPrepared(t, c, target, clip);
      },
      [this](const DrawText& t, const DrawCommand& c) { texts_->Prepare(t, c); });
  texts_->EndFrame();
}

PixelImage OffscreenRenderer::Capture() const { return frame_; }

bool OffscreenRenderer::SavePng(const std::string& path) {
  if (!rasterizer_) {
    Log::Error("No offscreen renderer to take " + path + " with");
    return false;
  }
  Render();
  bool ok = WritePng(frame_, path);
  if (ok) Log::Info("Screenshot written to " + path);
  return ok;
}

}  // namespace wl
