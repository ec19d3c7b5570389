#pragma once

#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"
#include "engine/widgets/pointer.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
class Canvas;
class Label;
class RectTransform;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class Colonist;
class Construction;
class CraftData;
class CraftSlot;
class Item;
class TechSlot;
class TooltipTarget;
class TooltipTargetUI;

/// The one tooltip window: it follows the pointer and shows a title, a description, an icon and,
/// for craftable things, their cost. It opens after the pointer has rested on a source and closes
/// as soon as that source is no longer hovered. Pointer-only: it never opens on a touch screen.
class TooltipBox : public UIPanel {
 public:
  Engine::Handle<Engine::RectTransform> box;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> desc;
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::SceneObject> cost_group;
  std::vector<Engine::Handle<CraftSlot>> cost_slots;
  Engine::Handle<TooltipTarget> current;
  Engine::Handle<TooltipTargetUI> current_ui;
  Engine::Handle<CraftSlot> current_craft;
  Engine::Handle<TechSlot> current_tech;
  int start_width = 0;
  int start_height = 0;
  int start_text_size = 0;
  Engine::Handle<Engine::RectTransform> rect;

  static inline Engine::Handle<TooltipBox> instance;

  static void Describe(Engine::Schema<TooltipBox>& schema);
  static TooltipBox* Get() { return instance.Get(); }

  using UIPanel::Hide;
  using UIPanel::Show;
  void Show(TooltipTarget* tooltip);
  void Show(TooltipTargetUI* tooltip);
  void Show(CraftSlot* slot);
  void Show(TechSlot* slot);
  void Hide(TooltipTarget* hover);
  void Hide(TooltipTargetUI* hover);
  void Hide(CraftSlot* slot);
  void Hide(TechSlot* slot);
  void SetSize(int width, int height, int text);
  void ResetSize();

  /// Which way the box hangs from a pointer at a canvas point: 1 puts the box left of (x) or
  /// below (y) the pointer.
  static glm::vec2 PivotFor(glm::vec2 pointer, glm::vec2 canvas_size);

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void SetTexts(const std::string& shown_title, const std::string& shown_desc,
                const Engine::SpriteRef& sprite);
  void ClearSources();
  void ShowCost(const CraftData* item);
  void Anchor();
  std::optional<glm::vec2> PointerOnCanvas() const;
};

enum class TooltipTargetType {
  Custom = 0,
  Automatic = 10,
};

/// A world object that opens the tooltip when the pointer rests on it: authored texts, or those
/// of the building, colonist or item on the object.
class TooltipTarget : public Engine::Component {
 public:
  TooltipTargetType type = TooltipTargetType::Custom;
  std::string title;
  Engine::SpriteRef icon;
  std::string desc;
  float delay = 0.5f;
  int text_size = 22;
  int width = 350;
  int height = 140;
  Engine::Handle<Construction> construct;
  Engine::Handle<Item> item;
  Engine::Handle<Colonist> colonist;
  bool hover = false;
  float timer = 0;

  static void Describe(Engine::Schema<TooltipTarget>& schema);

  std::string GetTitle() const;
  std::string GetDesc() const;
  const Engine::SpriteRef& GetIcon() const { return icon; }
  bool IsHover() const { return hover; }
  void OnMouseEnter();
  void OnMouseExit();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  /// The pointer's object of this frame, found once a frame for every world source.
  static void ProbePointer();
  const CraftData* Definition() const;

  static inline Engine::InstanceList<TooltipTarget> targets;
  static inline std::uint64_t probed_frame = 0;
};

/// An interface element that opens the tooltip when the pointer rests on it.
class TooltipTargetUI : public Engine::Component,
                        public Engine::PointerEnterHandler,
                        public Engine::PointerExitHandler {
 public:
  std::string title;
  std::string desc;
  Engine::SpriteRef icon;
  float delay = 0.5f;
  int text_size = 22;
  int width = 350;
  int height = 140;
  Engine::Handle<Engine::Canvas> canvas;
  Engine::Handle<Engine::RectTransform> rect;
  float timer = 0;
  bool hover = false;

  static void Describe(Engine::Schema<TooltipTargetUI>& schema);

  Engine::Canvas* GetCanvas() const;
  Engine::RectTransform* GetRect() const;
  bool IsHover() const { return hover; }

  void OnPointerEnter(const Engine::PointerEvent& event) override;
  void OnPointerExit(const Engine::PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
  void OnDisable() override { hover = false; }
};

}  // namespace Vessaro
