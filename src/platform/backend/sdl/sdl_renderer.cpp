/*
 * Walks a frame's commands in order and turns them into SDL calls. Sprites and pattern tiles
 * become quads that gather in vertices_ and indices_ until Flush sends them as one batch, while
 * texts are copied to the screen at once from cached textures. Whatever would break the painting
 * order, a text or a change of clip, therefore flushes first. Init has to run before Draw, since
 * it sets the renderer and creates the text cache that Draw uses.
 */
#include "platform/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/text_cache.h"
#include "platform/core/log.h"
#include "platform/render/pattern_tiles.h"
#include "platform/render/sprite_sheet.h"

namespace wl {
namespace {

// Rounds to the nearest byte, so 0.5 gives 128. The clamp keeps colours outside 0..1 from leaving
// the byte's range.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Defined here and not in the header because the unique_ptr member needs the complete TextCache
// type, which the header only declares.
SdlRenderer::SdlRenderer() = default;

SdlRenderer::~SdlRenderer() {
  // The SDL renderer is borrowed, not destroyed here. It must still exist at this point, because
  // the cached texts and the atlas are textures that belong to it.
  texts_.reset();
  if (atlas_) SDL_DestroyTexture(atlas_);
}

// May be called again: the text cache and the atlas are then replaced. The sheet is kept by
// pointer and read on later draws, so it must outlive its use here.
bool SdlRenderer::Init(SDL_Renderer* renderer, const SpriteSheet* sheet, FontLibrary* fonts) {
  renderer_ = renderer;
  sheet_ = sheet;
  texts_ = std::make_unique<TextCache>(renderer, fonts);
  if (atlas_) SDL_DestroyTexture(atlas_);
  atlas_ = nullptr;
  // Having no picture is not a failure. atlas_ stays null, and SDL_RenderGeometry then fills quads
  // with their vertex colours alone.
  if (!sheet || sheet->pixels().empty()) return true;
  const PixelImage& px = sheet->pixels();
  atlas_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width(), px.height());
  if (!atlas_) {
    Log::Error(std::string("Cannot make the sprite texture: ") + SDL_GetError());
    return false;
  }
  // The rows are tightly packed at four bytes a pixel, which is the pitch given here.
  SDL_UpdateTexture(atlas_, nullptr, px.data(), px.width() * 4);
  SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeLinear);
  atlasW_ = static_cast<float>(px.width());
  atlasH_ = static_cast<float>(px.height());
  return true;
}

// Each corner is turned about the quad's centre by the command's cos and sin. With half sizes 10
// and 5, cos 0 and sin 1, the top-left offset (-10, -5) becomes (5, -10), a clockwise quarter turn
// as y points down. A null `corner` gives all four vertices the command's own colour.
void SdlRenderer::AddQuad(const DrawCommand& c, float u0, float v0, float u1, float v1, const Color* corner) {
  // Corners in order top-left, top-right, bottom-right, bottom-left of the unrotated quad.
  const float dx[4] = {-c.halfWidth, c.halfWidth, c.halfWidth, -c.halfWidth};
  const float dy[4] = {-c.halfHeight, -c.halfHeight, c.halfHeight, c.halfHeight};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex v;
    v.position.x = c.x + dx[i] * c.cos - dy[i] * c.sin;
    v.position.y = c.y + dx[i] * c.sin + dy[i] * c.cos;
    const Color& col = corner ? corner[i] : c.color;
    v.color = SDL_Color{Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)};
    v.tex_coord.x = us[i];
    v.tex_coord.y = vs[i];
    vertices_.push_back(v);
  }
  // Two triangles share the diagonal from corner 0 to corner 2. Indices count from the start of
  // the batch, so its second quad, with base 4, adds 4, 5, 6, 4, 6, 7.
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  ++quads_;
}

void SdlRenderer::AddSprite(const DrawCommand& c) {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // a plain quad samples one white texel... or none
  if (c.sprite >= 0 && sheet_) {
    const SpriteRegion& r = sheet_->region(c.sprite);
    // The command's u and v are fractions of the sprite's region. For a region at x 64 and 32 wide
    // in a 256 pixel atlas, u0 = 0.5 gives (64 + 16) / 256 = 0.3125.
    u0 = (r.x + c.u0 * r.width) / atlasW_;
    u1 = (r.x + c.u1 * r.width) / atlasW_;
    v0 = (r.y + c.v0 * r.height) / atlasH_;
    v1 = (r.y + c.v1 * r.height) / atlasH_;
  } else if (sheet_) {
    int white = sheet_->Find("ui_white");
    if (white >= 0) {
      const SpriteRegion& r = sheet_->region(white);
      // All four corners sample the same point in the middle of the white region, so the quad
      // shows its plain colour and can stay in the same batch as the sprites.
      u0 = u1 = (r.x + r.width * 0.5f) / atlasW_;
      v0 = v1 = (r.y + r.height * 0.5f) / atlasH_;
    }
  }
  AddQuad(c, u0, v0, u1, v1, nullptr);
}

void SdlRenderer::AddPattern(const DrawCommand& c, int width, int height) {
  if (!sheet_ || c.sprite < 0 || c.tile <= 1.0f) return;
  const SpriteRegion& r = sheet_->region(c.sprite);
  float u0 = r.x / atlasW_, u1 = (r.x + r.width) / atlasW_, v0 = r.y / atlasH_, v1 = (r.y + r.height) / atlasH_;
  // Only the tiles the screen shows, each faded at its corners.
  ForEachPatternTile(c, r, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                     [&](const DrawCommand& tile) {
                       Color corners[4];
                       // These signs must follow AddQuad's corner order, or the fades would land
                       // on the wrong corners.
                       const float cx[4] = {-1, 1, 1, -1}, cy[4] = {-1, -1, 1, 1};
                       bool visible = false;
                       for (int k = 0; k < 4; ++k) {
                         // The fade is asked of the whole pattern `c` at the tile's corner, and
                         // the GPU blends between the corners.
                         float a = PatternFade(c, tile.x + cx[k] * tile.halfWidth, tile.y + cy[k] * tile.halfHeight);
                         corners[k] = c.color.WithAlpha(c.color.a * a);
                         visible = visible || a > 0.0f;
                       }
                       // A tile is left out only when all four corners have faded to nothing.
                       if (visible) AddQuad(tile, u0, v0, u1, v1, corners);
                     });
}

void SdlRenderer::Flush() {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, atlas_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  // Clearing makes the next batch's indices start from 0 again, matching the base AddQuad takes
  // from vertices_.size().
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::SetClip(const DrawList& list, int clip) {
  if (clip == currentClip_) return;
  // Quads already queued belong to the old clip, so they must go out before it changes.
  Flush();
  currentClip_ = clip;
  // An index outside the list, such as -1, means no clipping.
  if (clip < 0 || clip >= static_cast<int>(list.clips.size())) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ClipRect& r = list.clips[static_cast<size_t>(clip)];
  SDL_Rect rect{r.x, r.y, std::max(r.width, 0), std::max(r.height, 0)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::DrawLabel(const DrawList& list, const DrawCommand& c) {
  if (c.text < 0 || c.text >= static_cast<int>(list.texts.size())) return;
  const DrawText& t = list.texts[static_cast<size_t>(c.text)];
  // The alignment counts through a 3 by 3 grid row by row: 5 gives column 2 (right) and row 1
  // (middle).
  int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
  // A text that wraps keeps to the box's width line by line; one that does not is cut to it.
  const int boxWidth = std::max(1, static_cast<int>(c.halfWidth * 2.0f));
  const int pixels = static_cast<int>(std::lround(t.fontPixels));
  const TextCache::Entry* e = t.wrap ? texts_->Get(t.text, pixels, t.bold, boxWidth, col)
                                     : texts_->Get(t.text, pixels, t.bold, 0, col, boxWidth);
  if (!e) return;
  float left = c.x - c.halfWidth, top = c.y - c.halfHeight;
  float x = col == 0 ? left : (col == 1 ? c.x - e->width * 0.5f : c.x + c.halfWidth - e->width);
  float y = row == 0 ? top : (row == 1 ? c.y - e->height * 0.5f : c.y + c.halfHeight - e->height);
  // Whole pixel positions keep the text's texels on the screen's pixels, so it is not smeared by
  // filtering.
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e->width), static_cast<float>(e->height)};
  if (t.shadow) {
    SDL_SetTextureColorMod(e->texture, 0, 0, 0);
    SDL_SetTextureAlphaMod(e->texture, Byte(c.color.a * 0.55f));
    // The shadow grows with the font: 40 pixels give round(2.4) = 2, so it lies 1 to the right and
    // 2 down.
    float off = std::max(1.0f, std::round(t.fontPixels * 0.06f));
    SDL_FRect shadow{dst.x + off * 0.5f, dst.y + off, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &shadow);
    ++drawCalls_;
  }
  // Colour and alpha stay set on the shared texture, so they are set anew after the shadow or
  // another label's use.
  SDL_SetTextureColorMod(e->texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
  SDL_SetTextureAlphaMod(e->texture, Byte(c.color.a));
  SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
  ++drawCalls_;
}

void SdlRenderer::Draw(const DrawList& list) {
  drawCalls_ = quads_ = 0;
  // Matches neither -1 nor a real clip index, so the first such command sets its clip.
  currentClip_ = -2;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Byte(list.background.r), Byte(list.background.g), Byte(list.background.b), 255);
  SDL_RenderClear(renderer_);
  vertices_.clear();
  indices_.clear();
  for (const DrawCommand& c : list.commands) {
    SetClip(list, c.clip);
    switch (c.kind) {
      case DrawKind::Sprite: AddSprite(c); break;
      case DrawKind::Pattern: AddPattern(c, list.width, list.height); break;
      case DrawKind::Text:
        // Sends the sprites queued so far, which must lie beneath the text. Two sprites, a
        // shadowed text and another sprite under one clip make 1 + 2 + 1 = 4 draw calls.
        Flush();
        DrawLabel(list, c);
        break;
    }
  }
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_->EndFrame();
}

}  // namespace wl
