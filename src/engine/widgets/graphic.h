#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/geometry.h"
#include "engine/widgets/theme.h"

namespace Engine {

template <typename T>
class Schema;
class Canvas;
class RectTransform;
class Selectable;

/// What a graphic is drawn into: the frame's list, its canvas, and the fade of the groups above.
struct DrawContext {
  DrawList& list;
  const Canvas& canvas;
  float alpha = 1;
  bool world = false;
  /// Pixels per canvas unit: the screen's, or a world canvas's text density.
  float density = 1;

  /// From canvas units to the list's space: whole screen pixels, or canvas units in the world.
  Rect ToTarget(const Rect& rect) const;
  glm::vec2 ToTarget(glm::vec2 point) const;
};

/// How a control wants its graphic to look now: a tint, and the state whose picture to show.
struct Look {
  Colour tint = Colour::White();
  std::string_view state;
};

/// Something a widget draws, which the pointer can hit. A graphic fills its rectangle; it takes
/// the pointer when `raycast_target` is set and its hit filter (if any) agrees.
class Graphic : public Component {
 public:
  Colour colour = Colour::White();
  bool raycast_target = true;
  /// Decides, per point in canvas units, whether the graphic takes the pointer there.
  std::function<bool(glm::vec2)> hitFilter;

  static void Describe(Schema<Graphic>& schema);

  RectTransform* rectTransform() const;
  /// True when the point (canvas units) is on the graphic.
  virtual bool Hit(glm::vec2 point) const;
  virtual void Draw(DrawContext& context) = 0;

  /// A control that tints this graphic and picks its picture's state.
  void SetLookSource(Selectable* source);

 protected:
  Look CurrentLook() const;
  glm::u8vec4 FinalColour(const DrawContext& context, const Colour& tint) const;

 private:
  Handle<Selectable> look_source_;
};

/// A picture, or a plain coloured rectangle without one. A picture with insets is nine-sliced;
/// an image can be filled part-way, across, up, or round like a clock hand.
class UiImage : public Graphic {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };

  /// A theme name ("panel", "button") or a content path ("icons/wood.png"); empty for a plain
  /// rectangle.
  std::string sprite;
  Fill fill = Fill::None;
  /// From 0 (empty) to 1 (full).
  float fill_amount = 1;
  /// Where the fill starts: left (0) or right (1); bottom (0) or top (1); for a radial fill the
  /// top (0), right (1), bottom (2) or left (3).
  int fill_origin = 0;
  bool clockwise = true;
  /// Keeps the picture's shape inside the rectangle.
  bool preserve_aspect = false;

  static void Describe(Schema<UiImage>& schema);

  void SetSprite(std::string name) { sprite = std::move(name); }
  void SetFillAmount(float amount);
  /// The picture this image shows now, with its control's state applied; null for none.
  const Sprite* CurrentSprite() const;

  void Draw(DrawContext& context) override;

 private:
  void DrawSliced(DrawContext& context, const Rect& area, const Sprite& sprite, glm::u8vec4 colour,
                  const Rect& keep);
  void DrawRadial(DrawContext& context, const Rect& area, const Sprite* sprite, glm::u8vec4 colour);
};

/// A full-canvas dim with a see-through hole around a target: the guide's way of pointing at
/// one control. The pointer passes through the hole, so the target can still be pressed, and is
/// stopped everywhere else.
class HoleMask : public Graphic {
 public:
  /// Extra room around the target, in canvas units.
  float padding = 8;
  /// Stop the pointer outside the hole (a guide that only points lets it through).
  bool block_outside = true;

  static void Describe(Schema<HoleMask>& schema);

  void SetTarget(RectTransform* target);
  void ClearHole();
  /// The hole in this canvas's units, if there is one.
  std::optional<Rect> Hole() const;

  bool Hit(glm::vec2 point) const override;
  void Draw(DrawContext& context) override;

 protected:
  void OnCreate() override;

 private:
  Handle<RectTransform> target_;
};

/// Makes a graphic's rectangle clip everything below it (the viewport of a scroll view).
class Clip : public Component {
 public:
  static void Describe(Schema<Clip>& schema);
};

}  // namespace Engine
