/*
 * Shows a city on a map as a slot with an emblem, title, highlight and locked look, and turns
 * clicks on it into city clicks. The button finds the slot on its own object, fills it on the
 * first frame and forwards its clicks.
 */
#include "campaign/map/city_slot.h"

#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"

namespace Vessaro {
namespace {

constexpr float kLockedAlpha = 0.5f;

}  // namespace

void CitySlot::Describe(Engine::Schema<CitySlot>& schema) {
  schema.Base<UISlot>()
      .Field("title", &CitySlot::title)
      .Field("icon", &CitySlot::icon)
      .Field("highlight", &CitySlot::highlight)
      .Field("city", &CitySlot::city);
}

void CitySlot::OnCreate() {
  UISlot::OnCreate();
  canvas_group = object().GetComponent<Engine::CanvasGroup>();
  onMouseEnter.Subscribe(this, [this](UISlot*) { hover = true; });
  onMouseExit.Subscribe(this, [this](UISlot*) { hover = false; });
}

// A slot disabled under the pointer may get no exit event, so the flag is cleared here.
void CitySlot::OnDisable() { hover = false; }

// Null only forgets the city and leaves the old picture up. Filling a slot resets its opacity and
// highlight, so call SetLocked and SetHighlight afterwards.
void CitySlot::SetSlot(CityData* shown) {
  city = shown;
  if (!city) return;
  const CityData* emblem = city;
  if (MapManager::Get()) {
    // An unknown owner leaves the city's own emblem in place.
    if (const CityData* owner = CityData::Get(MapManager::GetCityOwner(city))) emblem = owner;
  }
  if (Engine::UiImage* image = icon.Get()) image->SetSprite(emblem->icon.path);
  if (Engine::Label* label = title.Get()) label->SetText(city->GetTitle());
  if (Engine::CanvasGroup* group = canvas_group.Get()) group->alpha = 1;
  if (Engine::UiImage* lit = highlight.Get()) {
    lit->SetSprite(emblem->icon.path);
    lit->SetEnabled(false);
  }
  Show();
}

void CitySlot::SetHighlight(bool active) {
  if (Engine::UiImage* lit = highlight.Get()) lit->SetEnabled(active);
}

void CitySlot::SetLocked(bool locked) {
  if (Engine::CanvasGroup* group = canvas_group.Get()) group->alpha = locked ? kLockedAlpha : 1;
}

void CitySlotButton::Describe(Engine::Schema<CitySlotButton>& schema) {
  schema.Field("city", &CitySlotButton::city);
}

void CitySlotButton::OnCreate() {
  slot = object().GetComponent<CitySlot>();
  if (CitySlot* own = slot.Get()) {
    own->onClick.Subscribe(this, [this](UISlot*) {
      // Tested at click time, so the city and the home mark can be set after creation.
      if (city && !isOriginCity) onClick.Raise(slot.Get());
    });
  }
}

void CitySlotButton::OnFirstFrame() {
  if (city && slot) slot->SetSlot(city);
}

}  // namespace Vessaro
