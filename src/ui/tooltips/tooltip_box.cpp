/*
 * Runs one tooltip window shared by four kinds of source. World targets learn of the pointer from
 * a ray cast done once a frame, interface targets from enter and exit events; both count the time
 * hovered and, past their delay, call Show and then SetSize on the window. Show records the source
 * as the current one, fills in the texts, icon and cost, and anchors the box at the pointer. After
 * that TooltipBox::OnUpdate moves the window along and hides it once the recorded source reports
 * no hover.
 */
#include "ui/tooltips/tooltip_box.h"

#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/input/the_controls.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"
#include "ui/framework/quiet_set.h"
#include "ui/root/the_ui.h"
#include "ui/tech/tech_panel.h"
#include "ui/widgets/craft_slot.h"
#include "units/colonists/colonist.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/objects/vessaro_object.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

/// The text size a label shows: its own, or the one its style gives.
int TextSizeOf(const Engine::Label& label) { return Engine::Math::RoundToInt(label.size); }

}  // namespace

// ---- TooltipBox ----

void TooltipBox::Describe(Engine::Schema<TooltipBox>& schema) {
  schema.Base<UIPanel>()
      .Field("box", &TooltipBox::box)
      .Field("title", &TooltipBox::title)
      .Field("desc", &TooltipBox::desc)
      .Field("icon", &TooltipBox::icon)
      .Field("cost_group", &TooltipBox::cost_group)
      .Field("cost_slots", &TooltipBox::cost_slots)
      .Operation("ResetSize", &TooltipBox::ResetSize);
}

// The authored window and text sizes are taken here, before a source can call SetSize, so that
// ResetSize has something to return to.
void TooltipBox::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  rect = object().GetComponent<Engine::RectTransform>();
  if (rect) {
    start_width = Engine::Math::RoundToInt(rect->size().x);
    start_height = Engine::Math::RoundToInt(rect->size().y);
  }
  if (desc) start_text_size = TextSizeOf(*desc);
}

// Gives nullopt without controls, interface root or pointer position; callers then leave the
// window where it was.
std::optional<glm::vec2> TooltipBox::PointerOnCanvas() const {
  const TheControls* controls = TheControls::Get();
  const TheUI* ui = TheUI::Get();
  if (!controls || !ui) return std::nullopt;
  const std::optional<glm::vec2> pointer = controls->GetMousePosition();
  if (!pointer) return std::nullopt;
  return ui->ScreenPointToCanvasPos(*pointer);
}

void TooltipBox::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  // Only the position follows the pointer here. The side on which the box hangs is chosen in
  // Anchor, at each Show.
  if (const std::optional<glm::vec2> point = PointerOnCanvas(); point && rect) {
    rect->SetPosition(*point);
  }
  // At most one of the four handles is set, since Show clears them all first, so at most one of
  // these calls closes the window.
  if (current && !current->IsHover()) Hide(current.Get());
  if (current_ui && !current_ui->IsHover()) Hide(current_ui.Get());
  if (current_craft && !current_craft->IsHover()) Hide(current_craft.Get());
  if (current_tech && !current_tech->IsHover()) Hide(current_tech.Get());
}

// Must run before a new source is recorded. A handle left from an earlier source would report no
// hover in OnUpdate and close the window just opened for another one.
void TooltipBox::ClearSources() {
  current = nullptr;
  current_ui = nullptr;
  current_craft = nullptr;
  current_tech = nullptr;
}

void TooltipBox::SetTexts(const std::string& shown_title, const std::string& shown_desc,
                          const Engine::SpriteRef& sprite) {
  if (title) title->SetText(shown_title);
  if (desc) desc->SetText(shown_desc);
  if (icon) {
    icon->SetSprite(sprite.path);
    // Without a sprite path the image is switched off, so no empty picture is drawn.
    icon->SetEnabled(!sprite.path.empty());
  }
}

// World targets call this on every frame past their delay, not just once, so texts and pivot keep
// up with the object and the pointer while it is hovered.
void TooltipBox::Show(TooltipTarget* tooltip) {
  if (!tooltip) return;
  ClearSources();
  current = tooltip;
  SetTexts(tooltip->GetTitle(), tooltip->GetDesc(), tooltip->GetIcon());
  SetActive(cost_group.Get(), false);
  Show(false);
  Anchor();
}

void TooltipBox::Show(TooltipTargetUI* tooltip) {
  if (!tooltip) return;
  ClearSources();
  current_ui = tooltip;
  SetTexts(tooltip->title, tooltip->desc, tooltip->icon);
  SetActive(cost_group.Get(), false);
  Show(false);
  Anchor();
}

void TooltipBox::Show(CraftSlot* slot) {
  if (!slot) return;
  ClearSources();
  current_craft = slot;
  // An item takes precedence over a group. A group stands for no single recipe, so its cost row is
  // hidden.
  if (const CraftData* item = slot->GetItem()) {
    SetTexts(item->GetTitle(), item->GetDesc(), item->icon);
    ShowCost(item);
  } else if (const GroupData* group = slot->GetGroup()) {
    SetTexts(group->title, "", group->icon);
    SetActive(cost_group.Get(), false);
  }
  Show(false);
  Anchor();
}

void TooltipBox::Show(TechSlot* slot) {
  // A slot without a technology returns before ClearSources, so whatever the window is showing
  // stays as it is.
  const TechData* tech = slot ? slot->GetTech() : nullptr;
  if (!tech) return;
  ClearSources();
  current_tech = slot;
  SetTexts(tech->GetTitle(), tech->GetDesc(), tech->icon);
  ShowCost(tech);
  Show(false);
  Anchor();
}

void TooltipBox::Hide(TooltipTarget* hover) {
  // A source may close only its own tooltip: a late Hide from one that has already been replaced
  // is ignored. Hide(false) below is the UIPanel overload that closes the panel itself.
  if (!hover || current.Get() != hover) return;
  current = nullptr;
  Hide(false);
}

void TooltipBox::Hide(TooltipTargetUI* hover) {
  if (!hover || current_ui.Get() != hover) return;
  current_ui = nullptr;
  Hide(false);
}

void TooltipBox::Hide(CraftSlot* slot) {
  if (!slot || current_craft.Get() != slot) return;
  current_craft = nullptr;
  Hide(false);
}

void TooltipBox::Hide(TechSlot* slot) {
  if (!slot || current_tech.Get() != slot) return;
  current_tech = nullptr;
  Hide(false);
}

void TooltipBox::SetSize(int width, int height, int text) {
  if (rect) rect->SetSize(glm::vec2(width, height));
  if (desc) desc->size = static_cast<float>(text);
}

void TooltipBox::ResetSize() { SetSize(start_width, start_height, start_text_size); }

// The box hangs left of the pointer from a quarter of the canvas width right of the origin, and
// below it unless the pointer is under minus a quarter of the height. On a 1920 by 1080 canvas the
// limits are x = 480 and y = -270, so a pointer at (500, -300) gives (1, 0): left and above.
glm::vec2 TooltipBox::PivotFor(glm::vec2 pointer, glm::vec2 canvas_size) {
  return {pointer.x - canvas_size.x / 4 >= 0 ? 1.0f : 0.0f,
          pointer.y + canvas_size.y / 4 >= 0 ? 1.0f : 0.0f};
}

void TooltipBox::Anchor() {
  const TheUI* ui = TheUI::Get();
  const std::optional<glm::vec2> point = PointerOnCanvas();
  if (!ui || !point) return;
  if (box) {
    // The box hangs from the window's centre, which sits on the pointer, at the window's size.
    box->SetPivot(PivotFor(*point, ui->GetCanvasSize()));
    box->SetPosition(glm::vec2(0));
    // Copies the size the window has now. The sources call SetSize after Show, so a new size
    // reaches the box at the next Anchor, which their repeated Show brings a frame later.
    if (rect) box->SetSize(rect->size());
  }
  if (rect) rect->SetPosition(*point);
}

void TooltipBox::ShowCost(const CraftData* item) {
  SetActive(cost_group.Get(), item != nullptr);
  if (cost_group && item) ShowCostInSlots(cost_slots, *item);
}

// ---- TooltipTarget ----

void TooltipTarget::Describe(Engine::Schema<TooltipTarget>& schema) {
  schema.Field("type", &TooltipTarget::type)
      .Field("title", &TooltipTarget::title)
      .Field("icon", &TooltipTarget::icon)
      .Field("desc", &TooltipTarget::desc)
      .Field("delay", &TooltipTarget::delay)
      .Field("text_size", &TooltipTarget::text_size)
      .Field("width", &TooltipTarget::width)
      .Field("height", &TooltipTarget::height);
}

void TooltipTarget::OnCreate() {
  construct = object().GetComponent<Construction>();
  item = object().GetComponent<Item>();
  colonist = object().GetComponent<Colonist>();
  // ProbePointer walks this list to set the hover flags; OnDestroy takes the target out again so
  // that the walk never meets a destroyed one.
  targets.Add(this);
}

void TooltipTarget::OnDestroy() { targets.Remove(this); }

void TooltipTarget::OnMouseEnter() {
  timer = 0;
  hover = true;
}

void TooltipTarget::OnMouseExit() {
  hover = false;
  timer = 0;
}

// The first target to update in a frame does the work for all of them, and the others return at
// the frame check. That keeps it to one ray cast a frame however many targets exist.
void TooltipTarget::ProbePointer() {
  const Engine::World* world = Engine::World::Current();
  if (!world || world->frame() == probed_frame) return;
  probed_frame = world->frame();

  const TheControls* controls = TheControls::Get();
  TooltipTarget* under = nullptr;
  // With the pointer over the interface, under stays null, so every world target loses its hover
  // and its tooltip closes.
  if (controls && !controls->IsMouseOverUI()) {
    if (const std::optional<Engine::Ray> ray = controls->GetMouseRay()) {
      if (Selectable* hit = Selectable::GetRaycast(*ray)) {
        under = hit->object().GetComponentInParent<TooltipTarget>();
      }
    }
  }
  for (TooltipTarget* target : targets.All()) {
    const bool over = under != nullptr && target == under;
    // Enter and exit fire only on a change. Calling OnMouseEnter on each frame would reset the
    // timer and the delay would never run out.
    if (over && !target->hover) target->OnMouseEnter();
    if (!over && target->hover) target->OnMouseExit();
  }
}

void TooltipTarget::OnUpdate(float frame_time) {
  if (TheGame::IsMobile()) return;
  TooltipBox* window = TooltipBox::Get();
  if (!window) return;
  // Has to come before the hover test, because the probe is what sets hover.
  ProbePointer();
  if (!hover) return;
  timer += frame_time;
  // The delay must be exceeded, not just reached. With a delay of 0.5 and frames of 0.2 the timer
  // reads 0.2, 0.4, 0.6, and the window opens on the third frame.
  if (timer <= delay) return;
  window->Show(this);
  window->SetSize(width, height, text_size);
}

// The first component found decides, in the order building, colonist, item. If its data is null
// the result is null, and the callers fall back to the authored text.
const CraftData* TooltipTarget::Definition() const {
  if (construct) return construct->data;
  if (colonist) return colonist->data;
  if (item) return item->data;
  return nullptr;
}

std::string TooltipTarget::GetTitle() const {
  if (type == TooltipTargetType::Automatic) {
    if (const CraftData* definition = Definition()) return definition->GetTitle();
  }
  return title;
}

std::string TooltipTarget::GetDesc() const {
  // An automatic tooltip describes its object by the stored title, whatever the language.
  if (type == TooltipTargetType::Automatic) {
    if (const CraftData* definition = Definition()) return definition->title;
  }
  return desc;
}

// ---- TooltipTargetUI ----

void TooltipTargetUI::Describe(Engine::Schema<TooltipTargetUI>& schema) {
  schema.Field("title", &TooltipTargetUI::title)
      .Field("desc", &TooltipTargetUI::desc)
      .Field("icon", &TooltipTargetUI::icon)
      .Field("delay", &TooltipTargetUI::delay)
      .Field("text_size", &TooltipTargetUI::text_size)
      .Field("width", &TooltipTargetUI::width)
      .Field("height", &TooltipTargetUI::height);
}

void TooltipTargetUI::OnCreate() {
  canvas = object().GetComponentInParent<Engine::Canvas>();
  // This is the transform of the enclosing canvas, not of the element itself.
  if (canvas) rect = canvas->object().GetComponent<Engine::RectTransform>();
}

Engine::Canvas* TooltipTargetUI::GetCanvas() const { return canvas.Get(); }

Engine::RectTransform* TooltipTargetUI::GetRect() const { return rect.Get(); }

void TooltipTargetUI::OnPointerEnter(const Engine::PointerEvent&) {
  timer = 0;
  hover = true;
}

void TooltipTargetUI::OnPointerExit(const Engine::PointerEvent&) {
  timer = 0;
  hover = false;
}

void TooltipTargetUI::OnUpdate(float frame_time) {
  // Hover comes from the pointer events here, so no probe is needed. OnDisable clears it too,
  // which lets the window close when the element vanishes under the pointer.
  if (!hover || TheGame::IsMobile()) return;
  timer += frame_time;
  if (timer <= delay) return;
  TooltipBox* window = TooltipBox::Get();
  if (!window) return;
  window->Show(this);
  window->SetSize(width, height, text_size);
}

}  // namespace Vessaro
