/*
 * Keeps what the hero carries and wears, and turns it into hung weapon models and visible mesh
 * parts. `Inventory` holds weapon templates with their spawned objects, while `InventoryIds` names
 * the item in each slot. Weapon changes go through `AddItem` and `RemoveItem`, which keep entry
 * and holster in step; `ShowPieces` reads the ids and sets the parts of the hero and horse models.
 * `OnCreate` must run first, because it sizes both lists.
 */
#include "ui/equipment/hero_equipment.h"

#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {

void HeroPiece::Describe(Engine::Schema<HeroPiece>& schema) {
  schema.Field("name", &HeroPiece::name).Field("node", &HeroPiece::node);
}

void HeroEquipment::Describe(Engine::Schema<HeroEquipment>& schema) {
  schema.Field("DefaultItems", &HeroEquipment::DefaultItems)
      .Field("DefaultArmors", &HeroEquipment::DefaultArmors)
      .Field("playerModel", &HeroEquipment::playerModel)
      .Field("HorseModel", &HeroEquipment::HorseModel)
      .Field("armorList", &HeroEquipment::armorList)
      .Field("base_nodes", &HeroEquipment::base_nodes);
}

int HeroEquipment::HolsterOf(const Engine::TemplateRef& weapon) {
  // -1 stands for no known holster: the path is empty or the `holster_of` hook is not set.
  if (weapon.path.empty() || !holster_of) return -1;
  return holster_of(weapon);
}

void HeroEquipment::OnCreate() {
  instance = this;
  InventoryIds.assign(kSlots, std::string());
  Inventory.clear();
  for (const Engine::TemplateRef& item : DefaultItems) Inventory.push_back(Held{item, {}});
  for (int i = 0; i < static_cast<int>(Inventory.size()); ++i) CarryWeapon(i);
}

void HeroEquipment::OnDestroy() {
  // Another instance may have registered since, and its handle must not be cleared.
  if (instance.Get() == this) instance = nullptr;
}

HeroWeapons* HeroEquipment::Weapons() { return find_weapons ? find_weapons(object()) : nullptr; }

void HeroEquipment::CarryWeapon(int index) {
  Held& held = Inventory[index];
  HeroWeapons* weapons = Weapons();
  auto* content = Engine::ContentDatabase::Current();
  // The template stays in the entry even when nothing can be hung. With two holsters, indexes 0
  // and 1 get an object and index 2 keeps only its template.
  if (held.template_.path.empty() || !weapons || !content || weapons->HolsterCount() <= index)
    return;
  Engine::SceneObject* made = content->Instantiate(held.template_.path, object());
  if (!made) return;
  held.instance = made;
  weapons->Hang(*made, index);
}

void HeroEquipment::AddItem(const Engine::TemplateRef& item, int index) {
  if (index < 0 || index >= static_cast<int>(Inventory.size())) return;
  // Must run before the entry is replaced, because the removal looks at the old `instance` to know
  // whether a holster has a weapon to destroy.
  RemoveItem(index);
  Inventory[index] = Held{item, {}};
  CarryWeapon(index);
}

void HeroEquipment::RemoveItem(int index) {
  if (index < 0 || index >= static_cast<int>(Inventory.size())) return;
  Held& held = Inventory[index];
  if (held.instance) {
    if (HeroWeapons* weapons = Weapons()) weapons->DestroyWeapon(index);
  }
  // Clears the template too, so a later reset sees the slot as not holding its default.
  held = Held{};
}

void HeroEquipment::ResetInventorySlot(int index) {
  if (index < 0 || index >= static_cast<int>(Inventory.size())) return;
  // A slot without a default keeps what it has.
  if (index >= static_cast<int>(DefaultItems.size())) return;
  // A slot that already carries its default keeps that weapon rather than hanging a second one.
  const Held& held = Inventory[index];
  // With no `Weapons()` a matching template is enough, as nothing could be hung anyway. If weapons
  // exist but the object is missing, `AddItem` tries again.
  if (held.template_ == DefaultItems[index] && (held.instance || !Weapons())) return;
  AddItem(DefaultItems[index], index);
}

// The first entry with the name wins; an empty or unknown name gives null, which callers take as
// no part to show.
const std::string* HeroEquipment::PieceNode(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const HeroPiece& piece : armorList) {
    if (piece.name == name) return &piece.node;
  }
  return nullptr;
}

void HeroEquipment::ShowPieces() {
  std::vector<std::string> hero = base_nodes;
  for (std::size_t slot = kFirstArmorSlot; slot <= kLastArmorSlot; ++slot) {
    // Default armours are counted from the first armour slot: that slot takes entry 0, the next
    // one entry 1.
    const std::size_t default_index = slot - kFirstArmorSlot;
    const std::string& worn = InventoryIds[slot];
    const std::string* node = nullptr;
    if (!worn.empty()) {
      // A worn item with no entry in `armorList` adds no part, and the default is not used in its
      // place.
      node = PieceNode(worn);
    } else if (default_index < DefaultArmors.size()) {
      node = PieceNode(DefaultArmors[default_index]);
    }
    if (node) hero.push_back(*node);
  }
  std::vector<std::string> horse = base_nodes;
  // The horse has no default piece: an empty id leaves just the base nodes.
  if (const std::string* node = PieceNode(InventoryIds[kHorseSlot])) horse.push_back(*node);

  auto show = [](Engine::SceneObject* model, std::vector<std::string> nodes) {
    if (!model) return;
    if (auto* renderer = model->GetComponent<Engine::MeshRenderer>()) {
      renderer->ShowNodes(std::move(nodes));
    }
  };
  show(playerModel.Get(), std::move(hero));
  show(HorseModel.Get(), std::move(horse));
}

}  // namespace Vessaro
