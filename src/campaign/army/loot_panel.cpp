/*
 * Fills the rows of the loot panel from the army's static loot and, on collection, moves that loot
 * into the colony stock. The army's return reaches the panel through the function that Link
 * installs, which shows it and reports whether the scene had one. Showing the panel and a timer
 * both lead to RefreshPanel, which hides the rows and fills them again from the start. The loot
 * itself changes here only in OnButtonCollectAll.
 */
#include "campaign/army/loot_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "campaign/army/army_manager.h"
#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "world/inventory/inventory.h"

namespace {

// Without a content object the list is empty, and the panel then simply has no rows to fill there.
std::vector<Engine::Handle<LootLine>> CollectLines(Engine::SceneObject* content) {
  std::vector<Engine::Handle<LootLine>> found;
  if (!content) return found;
  for (LootLine* line : content->GetComponentsInChildren<LootLine>(true)) found.emplace_back(line);
  return found;
}

void HideAll(const std::vector<Engine::Handle<LootLine>>& rows) {
  for (const auto& row : rows) {
    if (LootLine* line = row.Get()) line->Hide();
  }
}

/// An even shuffle (each order equally likely), drawn from the game's shared source.
template <typename T>
void Shuffle(std::vector<T>& list, Engine::Random& random) {
  // Range leaves out its upper bound, so i + 1 lets a piece stay in its own place. An empty list
  // starts at -1 and is left alone.
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
    std::swap(list[i], list[random.Range(0, i + 1)]);
}

}  // namespace

// ---- LootLine -----------------------------------------------------------------------------

void LootLine::Describe(Engine::Schema<LootLine>& schema) {
  schema.Field("icon", &LootLine::icon)
      .Field("title", &LootLine::title)
      .Field("amount", &LootLine::amount);
}

void LootLine::SetLine(Vessaro::ItemData* shown, int quantity) {
  item = shown;
  // A null item does not switch the row on; it stays as the last Hide or SetLine left it.
  if (!shown) return;
  if (icon) icon->SetSprite(shown->icon.path);
  if (title) title->SetText(shown->GetTitle());
  if (amount) amount->SetText(std::to_string(quantity));
  object().SetActive(true);
}

void LootLine::Hide() { object().SetActive(false); }

// ---- LootPanel ----------------------------------------------------------------------------

void LootPanel::Describe(Engine::Schema<LootPanel>& schema) {
  schema.Base<Vessaro::UIPanel>()
      .Field("lines_content", &LootPanel::lines_content)
      .Field("lines_content_solider", &LootPanel::lines_content_solider)
      .Field("LootArmorAndWeapon", &LootPanel::LootArmorAndWeapon)
      .Operation("RefreshPanel", &LootPanel::RefreshPanel)
      .Operation("OnButtonCollectAll", &LootPanel::OnButtonCollectAll);
}

void LootPanel::Link() {
  // The panel is looked up at each call, so a link made once serves the panel of whichever scene
  // is current.
  Vessaro::ArmyManager::links().show_loot_panel = [] {
    LootPanel* panel = Get();
    if (!panel) return false;
    panel->Show(false);
    return true;
  };
}

void LootPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  lines = CollectLines(lines_content.Get());
  lines_solider = CollectLines(lines_content_solider.Get());
}

void LootPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  timer += frame_time;
  if (timer <= kRefreshSeconds) return;
  timer = 0;
  RefreshPanel();
}

void LootPanel::Show(bool instant) {
  UIPanel::Show(instant);
  // Fills the rows at once instead of waiting for the timer to pass a second.
  RefreshPanel();
}

void LootPanel::RefreshPanel() {
  HideAll(lines);
  HideAll(lines_solider);
  std::size_t used = 0;
  for (const auto& [item, quantity] : Vessaro::ArmyManager::loots) {
    // Loot beyond the last row is not shown, but it stays in the army's loot and is collected with
    // the rest.
    if (used >= lines.size()) break;
    if (!item) continue;
    if (LootLine* line = lines[used].Get()) line->SetLine(item, quantity);
    ++used;
  }
  // The pieces start right after the loot and share its rows, so a long loot list leaves them
  // little or no room.
  ShowArmorAndWeapons(used);
}

void LootPanel::ShowArmorAndWeapons(std::size_t used) {
  std::vector<Vessaro::ItemData*> pieces;
  for (Vessaro::ItemData* piece : LootArmorAndWeapon) {
    if (piece) pieces.push_back(piece);
  }
  Engine::Random& random = Engine::Random::Shared();
  Shuffle(pieces, random);
  // From 0 to half the list, less one; a list of fewer than two pieces shows none.
  const int halves = static_cast<int>(pieces.size() / 2);
  // Seven pieces give halves = 3, so 0, 1 or 2 of them are shown.
  const std::size_t count = halves > 0 ? static_cast<std::size_t>(random.Range(0, halves)) : 0;
  for (std::size_t i = 0; i < count && used + i < lines.size(); ++i) {
    const int quantity = random.Range(kLeastShownPieces, kMostShownPieces + 1);
    if (LootLine* line = lines[used + i].Get()) line->SetLine(pieces[i], quantity);
  }
}

void LootPanel::OnButtonCollectAll() {
  // Without a colony stock the loot waits for one rather than vanish.
  Vessaro::Inventory* stock = Vessaro::Inventory::GetGlobal();
  if (!stock) return;
  for (const auto& [item, quantity] : Vessaro::ArmyManager::loots) {
    if (item) stock->AddItem(item, quantity);
  }
  // Cleared once everything is handed over: the loot is static, and a second press would otherwise
  // add it again.
  Vessaro::ArmyManager::loots.clear();
  Hide(false);
}
