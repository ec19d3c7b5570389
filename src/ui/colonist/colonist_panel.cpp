/*
 * Shows the selected colonist and passes the player's orders on to it. Show takes the colonist
 * from the current selection and writes the name and title once, while OnUpdate keeps the status
 * and need gauges current. Action buttons become orders to that colonist, and two more buttons
 * toggle its bag and levels panels. Hiding this panel closes those two as well.
 */
#include "ui/colonist/colonist_panel.h"

#include "core/definitions/unit_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "ui/colonist/bag_panel.h"
#include "ui/colonist/need_gauges.h"
#include "ui/framework/quiet_set.h"
#include "ui/widgets/action_button.h"
#include "ui/widgets/small_widgets.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/needs/colonist_attribute.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

Colonist* ColonistOf(Selectable* select) {
  return select ? select->object().GetComponent<Colonist>() : nullptr;
}

}  // namespace

void ColonistPanel::Describe(Engine::Schema<ColonistPanel>& schema) {
  schema.Base<SelectPanel>()
      .Field("title", &ColonistPanel::title)
      .Field("subtitle", &ColonistPanel::subtitle)
      .Field("status_text", &ColonistPanel::status_text)
      .Field("attributes", &ColonistPanel::attributes)
      .Operation("OnClickBag", &ColonistPanel::OnClickBag)
      .Operation("OnClickStats", &ColonistPanel::OnClickStats);
}

void ColonistPanel::OnCreate() {
  SelectPanel::OnCreate();
  instance = this;
  // Buttons are found among the child objects, so a new one needs no field here, but it must exist
  // by the time the panel is created.
  for (ActionButton* button : object().GetComponentsInChildren<ActionButton>(true))
    button->onClick.Subscribe(this, [this](ActionBasic* action) { OnClickAction(action); });
}

// Only a selected object that carries a Colonist component qualifies.
bool ColonistPanel::IsShowable(Selectable* select) { return ColonistOf(select) != nullptr; }

void ColonistPanel::Show(bool instant) {
  SelectPanel::Show(instant);
  // Stored even when null, so that OnUpdate and the buttons stop acting on the previously shown
  // colonist.
  colonist = ColonistOf(select.Get());
  Colonist* shown = colonist.Get();
  if (!shown) return;
  SetLabel(title.Get(), shown->GetName());
  SetLabel(subtitle.Get(), shown->data ? shown->data->GetTitle() : std::string());
}

void ColonistPanel::Hide(bool instant) {
  SelectPanel::Hide(instant);
  // The bag and levels panels show this panel's colonist, so they must not stay open without it.
  if (BagPanel* bag = BagPanel::Get(); bag && bag->IsVisible()) bag->Hide(false);
  if (LevelsPanel* levels = LevelsPanel::Get(); levels && levels->IsVisible()) levels->Hide(false);
}

void ColonistPanel::OnUpdate(float frame_time) {
  SelectPanel::OnUpdate(frame_time);
  if (Colonist* shown = colonist.Get()) ShowNeeds(*shown);
}

void ColonistPanel::ShowNeeds(const Colonist& shown) {
  ColonistAttribute* needs = shown.GetAttributes();
  if (!needs) return;
  SetLabel(status_text.Get(), needs->GetStatusText());
  ShowNeedGauges(attributes, needs->attributes, *needs);
}

void ColonistPanel::OnClickAction(ActionBasic* action) {
  Colonist* shown = colonist.Get();
  // Clicks are ignored for a colonist that is gone or dead.
  if (!shown || !action || shown->IsDead()) return;
  Character* character = shown->GetCharacter();
  // The action is checked with the same null second argument as the order below, so the check
  // matches what is ordered.
  if (!character || !action->CanDoAction(*character, nullptr)) return;
  shown->OrderInterupt(action, nullptr);
}

void ColonistPanel::OnClickBag() {
  BagPanel* bag = BagPanel::Get();
  if (!bag) return;
  if (bag->IsVisible()) {
    bag->Hide(false);
  } else {
    // ShowColonist may decline, for example when no colonist is stored, and the bag then stays
    // closed.
    bag->ShowColonist(colonist.Get());
  }
}

// Toggles the levels panel the way OnClickBag does the bag; the two are independent and can be
// open together.
void ColonistPanel::OnClickStats() {
  LevelsPanel* levels = LevelsPanel::Get();
  if (!levels) return;
  if (levels->IsVisible()) {
    levels->Hide(false);
  } else {
    levels->ShowColonist(colonist.Get());
  }
}

}  // namespace Vessaro
