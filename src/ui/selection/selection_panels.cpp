/*
 * Shows panels that describe the selected object and turns their buttons into orders on it. The
 * single-part panels share one flow: opening copies the part from the selection into the panel's
 * own handle, and each visible frame reads that handle, closes the panel if the part no longer
 * qualifies, and redraws it otherwise. The information panel works from the object's data instead
 * and binds at most one function button at a time. Demolishing goes through a confirmation that
 * remembers either an object or a building site and acts on it only when confirmed.
 */
#include "ui/selection/selection_panels.h"

#include <fmt/format.h>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/localized.h"
#include "core/definitions/unit_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/colonist/need_gauges.h"
#include "ui/framework/quiet_set.h"
#include "ui/widgets/slot_dynamic_expansion.h"
#include "ui/widgets/small_widgets.h"
#include "ui/workshop/building_health.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/combat/destructible.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_attribute.h"
#include "world/buildings/construction.h"
#include "world/housing/house.h"
#include "world/housing/pioneer_flag.h"
#include "world/inventory/inventory.h"
#include "world/objects/vessaro_object.h"
#include "world/research/tech.h"
#include "world/resources/gatherable.h"
#include "world/selection/selectable.h"
#include "world/trade/trade_building.h"
#include "world/workshops/economy_links.h"
#include "world/workshops/workable.h"

namespace Vessaro {

namespace {

// A null selection gives a null part, so callers can pass `select.Get()` straight in. A null
// result means either that nothing is selected or that the object lacks the part.
template <typename T>
T* PartOn(Selectable* select) {
  return select ? select->object().GetComponent<T>() : nullptr;
}

// Both counts are static and not tied to one house, so two houses opened at the same moment show
// the same text, such as "12 / 20".
std::string PopulationText() {
  return fmt::format("{} / {}", Colonist::CountPopulation(), House::CountMaxPopulation());
}

}  // namespace

// What the single-part panels share.

template <typename Panel, typename Part>
Part* PartPanel<Panel, Part>::PartOf(Selectable* shown) {
  return PartOn<Part>(shown);
}

template <typename Panel, typename Part>
Part* PartPanel<Panel, Part>::Shown() const {
  // `kShown` is a pointer to a member of the concrete panel, hence the cast before it is applied:
  // for HousePanel this reads `house`, for ItemPanel `item`.
  return (static_cast<const Panel*>(this)->*Panel::kShown).Get();
}

template <typename Panel, typename Part>
bool PartPanel<Panel, Part>::IsShowable(Selectable* shown) {
  const Part* part = PartOf(shown);
  return part && CanShow(*part);
}

// The handle is overwritten even when the part is null, so the panel never goes on describing the
// previous object. With a null part ShowPart is skipped, and the next visible OnUpdate closes the
// panel.
template <typename Panel, typename Part>
void PartPanel<Panel, Part>::Show(bool instant) {
  SelectPanel::Show(instant);
  Part* part = PartOf(select.Get());
  static_cast<Panel*>(this)->*Panel::kShown = part;
  if (part) ShowPart(*part);
}

template <typename Panel, typename Part>
void PartPanel<Panel, Part>::OnUpdate(float frame_time) {
  SelectPanel::OnUpdate(frame_time);
  if (!visible) return;
  const Part* part = Shown();
  // The null test must come first because StillShown takes a reference. The return after hiding
  // keeps RefreshPart away from a part that is gone.
  if (!part || !StillShown(*part)) {
    Hide(false);
    return;
  }
  RefreshPart(*part);
}

template <typename Panel, typename Part>
void SinglePartPanel<Panel, Part>::OnCreate() {
  SelectPanel::OnCreate();
  // The handle is static per panel type, so if a second panel of the same type is created, `Get()`
  // returns the later one.
  instance = static_cast<Panel*>(this);
}

// The template bodies live in this source file, so a new panel needs its line here or its members
// will not link. Instantiating SinglePartPanel does not explicitly instantiate its base, which is
// why those panels appear in both groups; ConstructingPanel derives from PartPanel directly and
// needs only one line.
template class PartPanel<ConstructingPanel, Construction>;
template class PartPanel<SoldierInfoPanel, Soldier>;
template class PartPanel<StoragePanel, Storage>;
template class PartPanel<GatherPanel, Gatherable>;
template class PartPanel<HousePanel, House>;
template class PartPanel<ItemPanel, Item>;
template class SinglePartPanel<SoldierInfoPanel, Soldier>;
template class SinglePartPanel<StoragePanel, Storage>;
template class SinglePartPanel<GatherPanel, Gatherable>;
template class SinglePartPanel<HousePanel, House>;
template class SinglePartPanel<ItemPanel, Item>;

// The building site.

void ConstructingPanel::Describe(Engine::Schema<ConstructingPanel>& schema) {
  schema.Base<SelectPanel>()
      .Field("title", &ConstructingPanel::title)
      .Field("progress", &ConstructingPanel::progress)
      .Operation("OnClickDestroy", &ConstructingPanel::OnClickDestroy)
      .Operation("OnClickQuickDestroy", &ConstructingPanel::OnClickQuickDestroy);
}

bool ConstructingPanel::CanShow(const Construction& site) const { return site.IsConstructing(); }

// Staying open is a different test from opening: IsConstructing is asked once through IsShowable,
// while this one runs each visible frame and ends the panel on removal or completion.
bool ConstructingPanel::StillShown(const Construction& site) const {
  return !site.IsRemoved() && !site.IsCompleted();
}

void ConstructingPanel::ShowPart(const Construction& site) {
  SetLabel(title.Get(), site.data ? site.data->GetTitle() : std::string());
}

void ConstructingPanel::RefreshPart(const Construction& site) {
  if (!progress) return;
  // The bar gets the raw pair, not a fraction: progress 30 of a duration of 120 is passed as value
  // 30 and maximum 120. Both are written together so that they always belong to the same site.
  progress->value = site.GetProgress();
  progress->value_max = site.GetProgressDuration();
}

void ConstructingPanel::OnClickDestroy() {
  // This picks the Construction overload, so confirming cancels the site instead of killing a
  // selected object. If the site is already gone, ShowDestroy ignores the null and no dialog
  // opens.
  if (DestroyPanel* confirm = DestroyPanel::Get()) confirm->ShowDestroy(construct.Get());
}

void ConstructingPanel::OnClickQuickDestroy() {
  if (Construction* building = construct.Get()) building->CancelConstruct();
}

// The soldier.

void SoldierInfoPanel::Describe(Engine::Schema<SoldierInfoPanel>& schema) {
  schema.Base<SelectPanel>()
      .Field("subtitle", &SoldierInfoPanel::subtitle)
      .Field("status_text", &SoldierInfoPanel::status_text)
      .Field("attributes", &SoldierInfoPanel::attributes);
}

void SoldierInfoPanel::ShowPart(const Soldier& shown) {
  // A soldier kind's title stands as authored.
  SetLabel(subtitle.Get(), shown.data ? shown.data->title : std::string());
}

void SoldierInfoPanel::RefreshPart(const Soldier& shown) {
  // Read from the soldier's object: its own link to its needs may not be made yet.
  const SoldierAttribute* needs = shown.object().GetComponent<SoldierAttribute>();
  if (!needs) return;
  SetLabel(status_text.Get(), needs->GetStatusText());
  ShowNeedGauges(attributes, needs->attributes, *needs);
}

// A non-null character implies a non-null soldier, which is what makes the `shown->IsDead()` call
// valid at that point in the chain. The action is tested without a target and then ordered without
// one, so the test matches the order given.
void SoldierInfoPanel::OnClickAction(ActionBasic* action) {
  Soldier* shown = soldier.Get();
  Character* character = shown ? shown->GetCharacter() : nullptr;
  if (!action || !character || shown->IsDead() || !action->CanDoAction(*character, nullptr)) return;
  shown->OrderInterupt(action, nullptr);
}

// The storage building.

void StoragePanel::Describe(Engine::Schema<StoragePanel>& schema) { schema.Base<SelectPanel>(); }

void StoragePanel::OnCreate() {
  SinglePartPanel::OnCreate();
  // The grid is looked up on the panel's own object, not filled in through Describe, so it must
  // sit on the same object as this panel.
  slotDynamicExpansion = object().GetComponent<SlotDynamicExpansion>();
}

void StoragePanel::RefreshPart(const Storage& shown) {
  const Inventory* stock = shown.GetInventory();
  SlotDynamicExpansion* grid = slotDynamicExpansion.Get();
  if (!stock || !grid) return;
  const std::vector<ItemSet> stacks = stock->GetItems();
  // The grid is sized before it is filled, and sized again on each refresh because the stock can
  // change while the panel is open: seven stacks ask for seven item slots.
  grid->InitialSlotGrid(static_cast<int>(stacks.size()), SlotDynamicExpansion::SlotType::ItemSlot);
  grid->ShowSlotGrid(stacks);
}

// The resource node.

void GatherPanel::Describe(Engine::Schema<GatherPanel>& schema) {
  schema.Base<SelectPanel>()
      .Field("title", &GatherPanel::title)
      .Field("quantity", &GatherPanel::quantity)
      .Field("workers_select", &GatherPanel::workers_select);
}

void GatherPanel::OnFirstFrame() {
  SinglePartPanel::OnFirstFrame();
  // The selector and the node are tied in both directions: a change made here reaches the node
  // through OnChangeWorkers, and RefreshPart writes the node's own count back each visible frame.
  if (workers_select)
    workers_select->onChange.Subscribe(this, [this](int value) { OnChangeWorkers(value); });
}

bool GatherPanel::CanShow(const Gatherable& node) const { return node.GetItem() != nullptr; }

bool GatherPanel::StillShown(const Gatherable& node) const { return node.IsAlive(); }

void GatherPanel::ShowPart(const Gatherable& node) {
  // The limit is set when the panel opens, before RefreshPart first writes this node's worker
  // count, so the count is not set against the previous node's limit. A later change of
  // `workers_max` is picked up at the next opening.
  if (workers_select && node.workable) workers_select->value_max = node.workable->workers_max;
  const ItemData* yielded = node.GetItem();
  SetLabel(title.Get(), yielded ? yielded->GetTitle() : std::string());
}

void GatherPanel::RefreshPart(const Gatherable& node) {
  SetLabel(quantity.Get(), fmt::format("{} / {}", node.GetValue(), node.GetMaxValue()));
  if (workers_select && node.workable) workers_select->SetValue(node.workable->workers);
}

// The node is read from the handle at the moment of the change, so a node that has gone, or one
// that has no workable part, leaves the choice without effect.
void GatherPanel::OnChangeWorkers(int value) {
  Gatherable* node = resource.Get();
  if (node && node->workable) node->workable->SetWorkerAmount(value);
}

// The house.

void HousePanel::Describe(Engine::Schema<HousePanel>& schema) {
  schema.Base<SelectPanel>()
      .Field("title", &HousePanel::title)
      .Field("population", &HousePanel::population);
}

void HousePanel::RefreshPart(const House& shown) {
  const Construction* building = shown.GetConstruction();
  // The fallback stands as authored in every language.
  SetLabel(title.Get(), building && building->data ? building->data->GetTitle() : "Population");
  SetLabel(population.Get(), PopulationText());
}

// The loose stack.

void ItemPanel::Describe(Engine::Schema<ItemPanel>& schema) {
  schema.Base<SelectPanel>()
      .Field("title", &ItemPanel::title)
      .Field("quantity", &ItemPanel::quantity)
      .Field("img", &ItemPanel::img);
}

// Title and icon come from the item's definition, so they are set once per opening; the quantity
// belongs to the stack and is redrawn in RefreshPart.
void ItemPanel::ShowPart(const Item& stack) {
  const ItemData* definition = stack.data;
  if (!definition) return;
  SetLabel(title.Get(), definition->GetTitle());
  if (img) img->SetSprite(definition->icon.path);
}

void ItemPanel::RefreshPart(const Item& stack) {
  SetLabel(quantity.Get(), std::to_string(stack.quantity));
}

// The information panel.

void InfoPanel::Describe(Engine::Schema<InfoPanel>& schema) {
  schema.Base<SelectPanel>()
      .Field("title", &InfoPanel::title)
      .Field("subtitle", &InfoPanel::subtitle)
      .Field("destory_button", &InfoPanel::destory_button)
      .Field("bazzar_button", &InfoPanel::bazzar_button)
      .Field("barrack_button", &InfoPanel::barrack_button)
      .Field("tech_button", &InfoPanel::tech_button)
      .Field("flag_button", &InfoPanel::flag_button)
      .Field("HpTitle", &InfoPanel::HpTitle)
      .Field("value_text", &InfoPanel::value_text)
      .Field("hp_progress", &InfoPanel::hp_progress)
      .Field("high_sprite", &InfoPanel::high_sprite)
      .Field("low_sprite", &InfoPanel::low_sprite)
      .Field("fix_button", &InfoPanel::fix_button)
      .Operation("OnClickFixButton", &InfoPanel::OnClickFixButton);
}

void InfoPanel::OnCreate() {
  SelectPanel::OnCreate();
  instance = this;
  // Blanks the texts and hides the hit point widgets until a building supplies them. The function
  // and demolish buttons are switched off later, by ForgetBuilding on the first RefreshPanel.
  SetLabel(title.Get(), "");
  SetLabel(subtitle.Get(), "");
  SetActive(HpTitle, false);
  SetActive(hp_progress, false);
  SetActive(fix_button, false);
}

bool InfoPanel::IsShowable(Selectable* shown) { return PartOn<VessaroObject>(shown) != nullptr; }

void InfoPanel::Show(bool instant) {
  SelectPanel::Show(instant);
  RefreshPanel();
}

// Returns the panel to a state tied to no building. The click must be unsubscribed while
// `bound_button` and `bound_click` still name it; otherwise listeners would pile up, and after
// visiting two barracks one press would open recruiting for both. Clearing `destructible` also
// takes the former building away from the repair button.
void InfoPanel::ForgetBuilding() {
  ColseAll();
  if (Engine::Button* button = bound_button.Get()) button->onClick.Unsubscribe(bound_click);
  bound_button = nullptr;
  bound_click = 0;
  destructible = nullptr;
  SetActive(HpTitle, false);
  SetActive(hp_progress, false);
  SetActive(fix_button, false);
}

void InfoPanel::RefreshPanel() {
  // Whatever the previous object left (its buttons, its hit points) must not act on this one.
  ForgetBuilding();
  const VessaroObject* shown = PartOn<VessaroObject>(select.Get());
  const VessaroData* data = shown ? shown->GetData() : nullptr;
  if (!data) return;
  // Spawned things show only their title: the return comes before the demolish button, the
  // function buttons and the hit points.
  if (const auto* spawn = dynamic_cast<const SpawnData*>(data)) {
    SetLabel(title.Get(), spawn->title);
    return;
  }
  const auto* craft = dynamic_cast<const CraftData*>(data);
  if (!craft) return;
  if (dynamic_cast<const ConstructionData*>(craft)) SetActive(destory_button, true);
  SetLabel(title.Get(), craft->GetTitle());
  Engine::SceneObject& target = select->object();
  // The click handlers capture a handle by value, because a press can come long after this call.
  // If the building has been destroyed by then, the handle tests false and the press does nothing.
  Engine::Handle<Engine::SceneObject> building(&target);
  // The data's id picks at most one function button. An object with any other id gets none, yet
  // still goes on to the hit point check.
  if (craft->id == "bazzar") {
    ShowFunctionButton(bazzar_button.Get(), "进行交易", "Trade", [building] {
      Exchange* exchange = building ? building->GetComponent<Exchange>() : nullptr;
      // Without the exchange screen the pause it sets would never be lifted.
      if (exchange && EconomyLinks::Get().show_exchange) exchange->OpenTrade();
    });
  } else if (craft->id == "barrack") {
    ShowFunctionButton(barrack_button.Get(), "招募士兵", "Recruit", [building] {
      if (building && open_recruiting) open_recruiting(*building);
    });
  } else if (craft->id == "library") {
    ShowFunctionButton(tech_button.Get(), "进行研究", "Research", [building] {
      if (Tech* library = building ? building->GetComponent<Tech>() : nullptr) library->OpenTrade();
    });
  } else if (craft->id == "pioneer_flag") {
    ShowFunctionButton(flag_button.Get(), "集结村民", "Assemble colonists", [building] {
      if (PioneerFlag* flag = building ? building->GetComponent<PioneerFlag>() : nullptr)
        flag->AssembleColonists();
    });
  }
  // Checked at once so that a new selection does not wait for the timer in OnUpdate.
  CheckHitPoints();
}

void InfoPanel::ShowFunctionButton(Engine::Button* button, const char* zh, const char* en,
                                   std::function<void()> click) {
  if (!button) return;
  SetActive(&button->object(), true);
  if (Engine::Label* label = button->object().GetComponentInChildren<Engine::Label>(true))
    SetLabel(label, IsChinese() ? zh : en);
  // There is room for one binding only, so ForgetBuilding has to run before this is called again,
  // or the earlier subscription can no longer be removed.
  bound_button = button;
  bound_click = button->onClick.Subscribe(this, std::move(click));
}

// Hides the four function buttons and the demolish button. The repair button is not among them;
// ForgetBuilding hides it along with the hit points.
void InfoPanel::ColseAll() {
  for (const auto* button :
       {&bazzar_button, &barrack_button, &tech_button, &flag_button, &destory_button}) {
    SetActive(*button, false);
  }
}

void InfoPanel::OnUpdate(float frame_time) {
  SelectPanel::OnUpdate(frame_time);
  timer += frame_time;
  // Frame times add up until they exceed `kHealthSeconds`, and the excess is dropped: frames of
  // 0.2 seconds reach 0.6 on the third, which checks and starts again from 0.
  if (timer <= kHealthSeconds) return;
  timer = 0;
  CheckHitPoints();
}

void InfoPanel::CheckHitPoints() {
  Selectable* shown = select.Get();
  // Objects that are not constructions leave here with the hit point widgets as ForgetBuilding
  // left them, hidden.
  if (!PartOn<Construction>(shown)) return;
  // Looked up again on each check, so the panel follows a destructible part that appears or
  // disappears while the building stays selected.
  destructible = PartOn<Destructible>(shown);
  if (Destructible* building = destructible.Get()) {
    SetConstructionHP(building);
  } else {
    SetActive(HpTitle, false);
    SetActive(hp_progress, false);
  }
}

void InfoPanel::SetConstructionHP(Destructible* building) {
  if (!building) return;
  SetActive(HpTitle, true);
  // The view is put together for this one call from the widgets still alive. It borrows the two
  // sprites by address, so it must not outlive the panel.
  BuildingHealthView view{value_text.Get(), hp_progress.Get(), &high_sprite, &low_sprite,
                          fix_button.Get()};
  view.Show(*building);
}

void InfoPanel::ShowFixButton(bool show) {
  BuildingHealthView view;
  view.fix_button = fix_button.Get();
  view.ShowFixButton(show);
}

// Repairs the destructible found by the latest CheckHitPoints; nothing is looked up at the moment
// of the click.
void InfoPanel::OnClickFixButton() { RepairBuilding(destructible.Get()); }

// The destroy confirmation.

void DestroyPanel::Describe(Engine::Schema<DestroyPanel>& schema) {
  schema.Base<UIPanel>().Operation("ConfirmDestroy", &DestroyPanel::ConfirmDestroy);
}

void DestroyPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  // SelectPanel reaches the dialog only through this hook. The lambda captures nothing and looks
  // the dialog up on each call, so it holds no pointer that could go stale.
  SelectPanel::destroy_confirmation = [](Selectable* select) {
    if (DestroyPanel* confirm = DestroyPanel::Get()) confirm->ShowDestroy(select);
  };
}

void DestroyPanel::OnDestroy() {
  // Only the current instance removes the hook, so destroying an older dialog after a newer one
  // has registered leaves the newer one's hook in place.
  if (instance.Get() == this) SelectPanel::destroy_confirmation = nullptr;
  UIPanel::OnDestroy();
}

void DestroyPanel::ShowDestroy(Selectable* select) {
  if (!select) return;
  target = select;
  // Each overload clears the other's handle because ConfirmDestroy tries `target` first: a house
  // left over from an earlier question would be killed when the player meant to cancel a site.
  ctarget = nullptr;
  Show(false);
}

void DestroyPanel::ShowDestroy(Construction* construction) {
  if (!construction) return;
  target = nullptr;
  ctarget = construction;
  Show(false);
}

// Both handles may have emptied while the dialog was open, for instance because the object was
// destroyed meanwhile; then nothing is demolished and the dialog just closes.
void DestroyPanel::ConfirmDestroy() {
  if (Selectable* doomed = target.Get()) {
    doomed->Kill(0, true);
  } else if (Construction* site = ctarget.Get()) {
    site->CancelConstruct();
  }
  Hide(false);
}

}  // namespace Vessaro
