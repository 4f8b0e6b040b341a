#pragma once
// A clip made in short steps rather than all at once, so that making a long one (a music
// track) never holds up a frame: each Step does a small, bounded share of the work. Whoever
// runs it may do every step at once on another thread, or one step a frame where there are
// no threads (the browser).
#include "platform/audio/audio_clip.h"

namespace wl {

class ClipComposer {
 public:
  virtual ~ClipComposer() = default;
  // Does the next share of the work; true once the clip is whole (and from then on).
  virtual bool Step() = 0;
  // The whole clip, once Step has returned true; nullptr before.
  virtual ClipHandle Take() = 0;
};

}  // namespace wl
