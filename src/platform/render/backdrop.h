#pragma once
// The picture of a frame's backdrop, kept from frame to frame while it stays the same: the
// leading commands of the list that each cover most of the picture (the arena's floor disc
// and its pattern), painted over the background. The floor is a quarter of the software
// renderer's work in a busy frame and does not change while the camera holds still.
//
// It is made on the second frame in a row with the same backdrop, so a moving camera never
// pays for making one it cannot use.
#include <cstddef>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/pixel_image.h"

namespace wl {

class Backdrop {
 public:
  // How many of the list's first commands make up its backdrop: plain sprites and patterns
  // without a clip, each reaching over at least half the picture.
  static size_t LeadingCount(const DrawList& list);

  // Compares the list's backdrop (its first `count` commands, its size and background) with
  // the last frame's. Returns true when they match and a picture of it is wanted: painted
  // already (ready()) or to be painted now. Otherwise remembers this one and lets the picture go.
  bool Matches(const DrawList& list, size_t count);

  bool ready() const { return ready_; }
  // The picture, for painting into (then call MarkReady) or copying from.
  PixelImage& picture() { return picture_; }
  void MarkReady() { ready_ = true; }
  void Forget();

 private:
  std::vector<DrawCommand> commands_;
  int width_ = 0, height_ = 0;
  Color background_;
  bool ready_ = false;
  PixelImage picture_;
};

}  // namespace wl
