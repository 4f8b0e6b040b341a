/*
 * Builds one frame's draw list: first the world sprites the main camera sees, then the active
 * canvases. World sprites are culled, gathered, sorted and then written out with their pattern and
 * overlay commands. Each canvas is walked from its root, parents before children, handing
 * placement and clip index down, and its graphics become image, sliced or text commands. Both
 * halves turn their coordinates into pixels with y down and look sprite names up through the same
 * small cache.
 */
#include "platform/render/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheet.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wl {

// Gives -1 for a name the sheet lacks, or for every uncached name when there is no sheet. Misses
// are cached like hits, and warned_ lets each missing name be logged once rather than every frame.
int DrawListBuilder::SpriteIndex(const std::string& id) {
  // Runs of renderers share a sprite (all the pellets, all the pieces), so remember the last.
  if (id == lastId_) return lastIndex_;
  int index = sheet_ ? sheet_->Find(id) : -1;
  if (index < 0 && warned_.insert(id).second) Log::Warning("No sprite named \"" + id + "\"; it is not drawn");
  lastId_ = id;
  lastIndex_ = index;
  return index;
}

void DrawListBuilder::Build(DrawList& out) {
  out.Clear();
  out.width = Screen::width();
  out.height = Screen::height();
  if (Camera* cam = Camera::main()) {
    out.background = cam->backgroundColor;
    AddWorld(*cam, out);
  }
  for (Canvas* canvas : Canvas::ActiveCanvases()) AddCanvas(*canvas, out);
}

void DrawListBuilder::AddWorld(const Camera& camera, DrawList& out) {
  const Transform* ct = camera.transform();
  Quaternion inv = Quaternion::Inverse(ct->rotation());
  Vector3 camPos = ct->position();
  float ppu = camera.pixelsPerUnit();
  float screenH = static_cast<float>(Screen::height());
  float left = Screen::width() * camera.viewportX;
  float bottom = Screen::height() * camera.viewportY;
  float cx = left + camera.pixelWidth() * 0.5f;
  float cy = bottom + camera.pixelHeight() * 0.5f;
  // The view's edges with y down, to match the sprites' x and y below. A full viewport on a screen
  // 600 high has bottom 0, so viewT is 0 and viewB 600.
  float viewL = left, viewR = left + camera.pixelWidth();
  float viewT = screenH - (bottom + camera.pixelHeight()), viewB = screenH - bottom;

  pending_.clear();
  keys_.clear();
  const std::vector<SpriteRenderer*>& renderers = SpriteRenderer::Enabled();
  // A culled sprite takes a few nanoseconds once its lines are in: fetches must be asked for
  // far enough ahead to cover a trip to memory.
  constexpr size_t kAhead = 16;
  for (size_t k = 0; k < renderers.size(); ++k) {
    // The renderers and their transforms lie all over memory: ask for the renderers a few
    // ahead, and for the transforms of those whose renderer has come in meanwhile.
    if (k + 2 * kAhead < renderers.size()) {
      Prefetch(renderers[k + 2 * kAhead]);
      Prefetch(reinterpret_cast<const char*>(renderers[k + 2 * kAhead]) + 64);
    }
    if (k + kAhead < renderers.size()) renderers[k + kAhead]->transform()->PrefetchWorldValues();
    SpriteRenderer* r = renderers[k];
    ++out.worldSpritesConsidered;
    // Skipped sprites were counted as considered but do not count as culled.
    if (r->sprite.empty() || r->color.a <= 0.0f) continue;
    const Transform* t = r->transform();
    Vector3 scale = t->lossyScale();
    // The sprite lies in its transform's XZ plane, so z scales its height. A mirrored, negative
    // scale must still give a positive extent, as the culling below adds it to the position.
    float hw = std::fabs(scale.x) * r->size * ppu * 0.5f;
    float hh = std::fabs(scale.z) * r->size * ppu * 0.5f;
    Vector3 local = inv * (t->position() - camPos);
    float x = cx + local.x * ppu;
    float y = screenH - (cy + local.y * ppu);
    // Half the diagonal is the farthest a corner can get from the centre at any rotation, so
    // culling need not know the angle: half sizes 30 and 40 reach 50.
    float reach = std::sqrt(hw * hw + hh * hh);
    if (x + reach < viewL || x - reach > viewR || y + reach < viewT || y - reach > viewB) {
      ++out.worldSpritesCulled;
      continue;
    }
    int index = SpriteIndex(r->sprite);
    if (index < 0) continue;
    // The region below must be read with the index this returns, not the one found by name.
    index = sheet_->Fitting(index, 2.0f * std::max(hw, hh));
    DrawCommand c;
    c.sprite = index;
    c.x = x;
    c.y = y;
    c.halfWidth = hw;
    c.halfHeight = hh;
    // The transform's forward as the camera sees it gives the turn. Pointing up the screen, (0,
    // 1), it leaves cos 1 and sin 0; pointing right, (1, 0), it gives a clockwise quarter turn.
    // Nearly along the view axis it has no direction on screen, and the command keeps its
    // unrotated default.
    Vector3 f = inv * t->forward();
    float len = std::sqrt(f.x * f.x + f.y * f.y);
    if (len > 1e-4f) {
      c.sin = f.x / len;
      c.cos = f.y / len;
    }
    c.color = r->color;
    const SpriteRegion& region = sheet_->region(index);
    // The sort moves these small keys instead of whole commands; the last field finds the command
    // again in pending_.
    keys_.push_back({r->sortingOrder, r->creationOrder(), static_cast<uint32_t>(pending_.size())});
    pending_.push_back({c, region.pattern, region.patternTiles, region.overlay});
  }
  // Creation order settles ties, because std::sort is not stable and overlapping sprites of one
  // sorting order could otherwise swap places between frames.
  std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.order < b.order;
  });
  for (const SortKey& key : keys_) {
    const Pending& p = pending_[key.pending];
    out.commands.push_back(p.command);
    if (p.pattern >= 0 && p.patternTiles > 0.0f) {
      DrawCommand pattern = p.command;
      pattern.kind = DrawKind::Pattern;
      pattern.sprite = p.pattern;
      // The pattern's tiles span the sprite's full width: a half width of 100 and 8 tiles give
      // tiles of 25 pixels.
      pattern.tile = 2.0f * p.command.halfWidth / p.patternTiles;
      out.commands.push_back(pattern);
    }
    if (p.overlay >= 0) {
      DrawCommand overlay = p.command;
      overlay.sprite = p.overlay;
      // White leaves the overlay untinted by the sprite's colour, while the shared alpha makes
      // both fade together.
      overlay.color = Color::white().WithAlpha(p.command.color.a);
      out.commands.push_back(overlay);
    }
  }
}

void DrawListBuilder::AddCanvas(const Canvas& canvas, DrawList& out) {
  // Marked as the root so that its own Canvas component does not end the walk at once; -1 means no
  // clip yet.
  AddElement(canvas.gameObject(), canvas, canvas.scaleFactor(), -1, out, true, nullptr);
}

void DrawListBuilder::AddElement(GameObject* o, const Canvas& canvas, float scale, int clip, DrawList& out, bool isRoot,
                                 const RectTransform::Placement* parent) {
  // Returning here leaves out the children as well.
  if (!o->activeInHierarchy()) return;
  if (!isRoot && o->GetComponent<Canvas>()) return;  // drawn in its own turn
  const RectTransform* rt = o->GetComponent<RectTransform>();
  RectTransform::Placement here;
  if (rt) here = rt->PlaceUnder(parent);
  // An object without a RectTransform takes the whole canvas and passes no placement on to its
  // children. Rects count y from the bottom: on a list 600 high with scale 2, y 10 and height 50
  // give a box starting at 600 - 120 = 480, 100 tall.
  const Rect r = rt ? here.canvasRect : canvas.rect();
  // In pixels, y down from the top edge.
  const Box box{r.x * scale, static_cast<float>(out.height) - (r.y + r.height) * scale, r.width * scale,
                r.height * scale};
  for (const auto& comp : o->components()) {
    auto* g = ComponentCast<Graphic>(comp.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    const Color color = g->drawColor();
    if (color.a <= 0.0f || box.w <= 0.0f || box.h <= 0.0f) continue;
    if (auto* image = ComponentCast<Image>(g)) {
      AddImage(*image, rt, box, scale, clip, color, out);
    } else if (auto* text = ComponentCast<Text>(g)) {
      AddText(*text, rt ? here.canvasScale : Vector2{1, 1}, box, scale, clip, color, out);
    }
  }
  // Set after the object's own graphics, so a mask clips its children but not itself. `clip` is
  // this call's copy, so siblings keep the outer one.
  if (rt && o->GetComponent<RectMask>()) clip = AddClip(box, clip, out);
  for (Transform* child : o->transform()->children()) {
    AddElement(child->gameObject(), canvas, scale, clip, out, false, rt ? &here : nullptr);
  }
}

void DrawListBuilder::AddImage(const Image& image, const RectTransform* rt, Box box, float scale, int clip, Color color,
                               DrawList& out) {
  // No name means a plain quad, index -1; a name that is not found draws nothing.
  const int index = image.sprite.empty() ? -1 : SpriteIndex(image.sprite);
  if (!image.sprite.empty() && index < 0) return;
  const SpriteRegion* region = index >= 0 ? &sheet_->region(index) : nullptr;
  Box shown = box;
  if (image.preserveAspect && region && region->height > 0) {
    const float aspect = static_cast<float>(region->width) / static_cast<float>(region->height);
    // Shrinks one side to fit and shares the spare room out by the pivot. A square sprite in a 200
    // x 100 box becomes 100 x 100, moved 50 right for a centred pivot.
    const float fw = std::min(shown.w, shown.h * aspect), fh = std::min(shown.h, shown.w / aspect);
    shown.x += (shown.w - fw) * (rt ? rt->pivot.x : 0.5f);
    shown.y += (shown.h - fh) * (rt ? 1.0f - rt->pivot.y : 0.5f);
    shown.w = fw;
    shown.h = fh;
  }
  // Sliced images end here, without the turning and the overlay below.
  if (image.type == ImageType::Sliced && region && region->border > 0) {
    AddSliced(image, index, *region, shown, scale, clip, color, out);
    return;
  }
  DrawCommand c;
  c.sprite = index >= 0 ? sheet_->Fitting(index, std::max(shown.w, shown.h)) : index;
  c.clip = clip;
  c.x = shown.x + shown.w * 0.5f;
  c.y = shown.y + shown.h * 0.5f;
  c.halfWidth = shown.w * 0.5f;
  c.halfHeight = shown.h * 0.5f;
  c.color = color;
  const float angle = image.transform()->rotation().eulerAngles().z;
  if (angle != 0.0f && rt) {
    // Turned about the pivot; on screen, counter-clockwise degrees go clockwise in y-down.
    const float rad = -angle * Mathf::Deg2Rad;
    c.cos = std::cos(rad);
    c.sin = std::sin(rad);
    // Taken from the full box, but the same point in the shrunk one, whose spare room was split by
    // the pivot. The quad turns about its centre, so the centre itself must be swung round: 10
    // pixels right of the pivot, turned 90 degrees counter-clockwise, it ends 10 pixels above.
    const float pivX = box.x + rt->pivot.x * box.w, pivY = box.y + (1.0f - rt->pivot.y) * box.h;
    const float dx = c.x - pivX, dy = c.y - pivY;
    c.x = pivX + dx * c.cos - dy * c.sin;
    c.y = pivY + dx * c.sin + dy * c.cos;
  }
  out.commands.push_back(c);
  if (region && region->overlay >= 0) {  // the look preview's head keeps white eyes too
    DrawCommand overlay = c;
    overlay.sprite = region->overlay;
    overlay.color = Color::white().WithAlpha(color.a);
    out.commands.push_back(overlay);
  }
}

void DrawListBuilder::AddSliced(const Image& image, int index, const SpriteRegion& region, Box box, float scale,
                                int clip, Color color, DrawList& out) {
  // Nine pieces: corners keep their size, edges stretch one way, the middle both.
  const float b = region.border * image.pixelsPerUnitMultiplier * scale;
  // Opposite borders may not overlap: a border of 20 in a box 30 wide becomes 15, and the empty
  // middle column is skipped in the loop.
  const float bx = std::min(b, box.w * 0.5f), by = std::min(b, box.h * 0.5f);
  // Taken from the region's own border, so a squeezed corner still shows its whole picture, only
  // smaller.
  const float ub = static_cast<float>(region.border) / static_cast<float>(region.width);
  const float vb = static_cast<float>(region.border) / static_cast<float>(region.height);
  const float xs[4] = {box.x, box.x + bx, box.x + box.w - bx, box.x + box.w};
  const float ys[4] = {box.y, box.y + by, box.y + box.h - by, box.y + box.h};
  const float us[4] = {0, ub, 1 - ub, 1};
  const float vs[4] = {0, vb, 1 - vb, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      DrawCommand c;
      c.sprite = index;
      c.clip = clip;
      c.x = (xs[i] + xs[i + 1]) * 0.5f;
      c.y = (ys[j] + ys[j + 1]) * 0.5f;
      c.halfWidth = (xs[i + 1] - xs[i]) * 0.5f;
      c.halfHeight = (ys[j + 1] - ys[j]) * 0.5f;
      c.u0 = us[i];
      c.u1 = us[i + 1];
      c.v0 = vs[j];
      c.v1 = vs[j + 1];
      c.color = color;
      out.commands.push_back(c);
    }
  }
}

void DrawListBuilder::AddText(const Text& text, Vector2 k, Box box, float scale, int clip, Color color, DrawList& out) {
  if (text.text.empty() || text.fontSize <= 0) return;
  DrawText t;
  t.text = text.text;
  t.fontPixels = static_cast<float>(text.fontSize) * scale * std::fabs(k.y);
  t.alignment = text.alignment;
  t.bold = text.bold;
  t.wrap = text.wrap;
  t.shadow = text.shadow;
  DrawCommand c;
  c.kind = DrawKind::Text;
  // The index the text will have once pushed below, so nothing may be added to out.texts in
  // between.
  c.text = static_cast<int>(out.texts.size());
  c.clip = clip;
  c.x = box.x + box.w * 0.5f;
  c.y = box.y + box.h * 0.5f;
  c.halfWidth = box.w * 0.5f;
  c.halfHeight = box.h * 0.5f;
  c.color = color;
  out.texts.push_back(std::move(t));
  out.commands.push_back(c);
}

int DrawListBuilder::AddClip(Box box, int clip, DrawList& out) {
  ClipRect mine{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h))};
  if (clip >= 0) {
    // This reference must not be used after the push_back below, which may move the clips in
    // memory.
    const ClipRect& outer = out.clips[static_cast<size_t>(clip)];
    const int x0 = std::max(mine.x, outer.x), y0 = std::max(mine.y, outer.y);
    const int x1 = std::min(mine.x + mine.width, outer.x + outer.width);
    const int y1 = std::min(mine.y + mine.height, outer.y + outer.height);
    // Rects that do not meet give a negative difference, held at 0. Such a clip is still stored
    // and gets an index, as returning -1 would leave the children unclipped.
    mine = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  out.clips.push_back(mine);
  return static_cast<int>(out.clips.size()) - 1;
}

}  // namespace wl
