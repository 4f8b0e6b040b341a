#pragma once
// Makes a frame's DrawList from the current scene: every enabled SpriteRenderer on an active
// object, through the main camera, sorted by sortingOrder then creation order, with sprites
// wholly outside the view left out; then every active canvas's images and texts.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace wl {

class Camera;
class Canvas;
class GameObject;
class Image;
class SpriteSheet;
class SpriteRenderer;
class Text;
struct SpriteRegion;

class DrawListBuilder {
 public:
  explicit DrawListBuilder(const SpriteSheet* sheet) : sheet_(sheet) {}

  // For the screen's current size (Screen::width/height).
  void Build(DrawList& out);
  void AddWorld(const Camera& camera, DrawList& out);
  void AddCanvas(const Canvas& canvas, DrawList& out);

 private:
  struct Pending {
    DrawCommand command;
    int pattern;
    float patternTiles;
    int overlay;
  };
  // What the world's sprites are sorted by, and where each one's command waits: sorting
  // these small keys moves far less than sorting the commands.
  struct SortKey {
    int sortingOrder;
    uint64_t order;
    uint32_t pending;
  };

  // An interface element's rectangle in pixels: left and top edges (y down), width, height.
  struct Box {
    float x, y, w, h;
  };

  int SpriteIndex(const std::string& id);
  // One interface element, then its children: each of its graphics by kind, and a clip for
  // what lies under it when it masks.
  void AddElement(GameObject* o, const Canvas& canvas, float scale, int clip, DrawList& out, bool isRoot,
                  const RectTransform::Placement* parent);
  void AddImage(const Image& image, const RectTransform* rt, Box box, float scale, int clip, Color color,
                DrawList& out);
  void AddSliced(const Image& image, int index, const SpriteRegion& region, Box box, float scale, int clip, Color color,
                 DrawList& out);
  // k: the element's accumulated scale, which sizes its font.
  void AddText(const Text& text, Vector2 k, Box box, float scale, int clip, Color color, DrawList& out);
  // The element's box within the clip it lies in; returns the new clip's index.
  int AddClip(Box box, int clip, DrawList& out);

  const SpriteSheet* sheet_;
  std::vector<Pending> pending_;
  std::vector<SortKey> keys_;
  std::unordered_set<std::string> warned_;
  std::string lastId_;
  int lastIndex_ = -1;
};

}  // namespace wl
