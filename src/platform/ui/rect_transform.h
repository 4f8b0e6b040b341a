#pragma once
// Places a user-interface element inside its parent's rectangle. Anchors are fractions of the
// parent rect (anchorMin == anchorMax pins a point; apart, the element stretches with the
// parent); the pivot is the fraction of the element's own rect that sits at the anchor point
// plus anchoredPosition; sizeDelta is the size beyond what the anchors span.
//
// The element's object must sit under an object with a Canvas. The object's Transform local
// scale scales the element (and its children) about the pivot; its local rotation about Z
// turns what an Image draws (hit tests ignore rotation). Its local position is not used:
// move elements through anchoredPosition.
#include "platform/core/component.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect.h"

namespace wl {

class Canvas;

class RectTransform final : public Component {
 public:
  // Where an element lies: its rect in its parent's space, its rect in canvas units and the
  // accumulated scale, as rect(), canvasRect() and canvasScale() give them.
  struct Placement {
    Rect rect;
    Rect canvasRect;
    Vector2 canvasScale;
  };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Sets anchors (both), pivot, position and size in one go: the common way to lay out.
  void Set(Vector2 anchor, Vector2 pivotFraction, Vector2 position, Vector2 size);
  // Stretches over the whole parent, inset by `inset` on every side.
  void Stretch(float inset = 0.0f);

  // The element's rect in its own parent's space, before scale.
  Rect rect() const;
  // The element's rect in canvas units (origin at the canvas's bottom-left), with the local
  // scales of this element and its ancestors applied.
  Rect canvasRect() const;
  // Accumulated local scale (x, y) from the canvas down to this element.
  Vector2 canvasScale() const;
  // The canvas this element belongs to (nearest ancestor with one), or nullptr.
  Canvas* canvas() const;
  // The nearest ancestor's RectTransform (nullptr under the canvas object itself).
  RectTransform* parentRect() const;
  // All three at once, worked out from the canvas down in one pass.
  Placement placement() const;
  // This element's placement from its parent element's (nullptr: its parent object has no
  // RectTransform): what a walk down a tree uses, one step per element instead of a climb to
  // the canvas for each.
  Placement PlaceUnder(const Placement* parent) const;

  // Points in canvas units that the element contains (scale included, rotation ignored).
  bool ContainsCanvasPoint(Vector2 p) const { return canvasRect().Contains(p); }
};

}  // namespace wl
