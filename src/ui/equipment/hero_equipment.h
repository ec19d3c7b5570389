#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

/// A piece of the hero's or the horse's model that equipment shows: `name` is the item id (or
/// default piece name) that wears it, `node` the model node drawn for it.
struct HeroPiece {
  std::string name;
  std::string node;
  static void Describe(Engine::Schema<HeroPiece>& schema);
};

/// The weapons the hero carries, as the battle figures provide them.
class HeroWeapons {
 public:
  virtual ~HeroWeapons() = default;
  virtual int HolsterCount() const = 0;
  /// Hangs a new weapon object in the holster its own holster id names, for slot `index`.
  virtual void Hang(Engine::SceneObject& weapon, int index) = 0;
  /// Destroys the weapon hung for slot `index`, if any.
  virtual void DestroyWeapon(int index) = 0;
};

/// What the hero wears and wields, slot by slot: the item id of each of the eleven equipment
/// slots, the weapon objects of the first slots, and the armour and horse pieces shown on the
/// models each time the hero is switched on.
class HeroEquipment : public Engine::Component {
 public:
  static constexpr std::size_t kSlots = 11;
  static constexpr std::size_t kFirstArmorSlot = 4;
  static constexpr std::size_t kLastArmorSlot = 9;
  static constexpr std::size_t kHorseSlot = 10;

  /// One weapon slot: the template worn, and the object made from it while the hero carries it.
  struct Held {
    Engine::TemplateRef template_;
    Engine::Handle<Engine::SceneObject> instance;
  };

  /// Item id per slot; empty for an empty slot. Outlives the scene, like the hero's gear.
  static inline std::vector<std::string> InventoryIds = std::vector<std::string>(kSlots);
  /// The weapon slots: as many as `DefaultItems`.
  static inline std::vector<Held> Inventory;

  std::vector<Engine::TemplateRef> DefaultItems;
  std::vector<std::string> DefaultArmors;
  Engine::Handle<Engine::SceneObject> playerModel;
  Engine::Handle<Engine::SceneObject> HorseModel;
  std::vector<HeroPiece> armorList;
  /// Nodes of the models drawn whatever is worn (the bodies).
  std::vector<std::string> base_nodes;

  static inline Engine::Handle<HeroEquipment> instance;
  /// The holster id of a weapon template's weapon; none (-1) without one. Filled by the battle
  /// figures, which own the weapons.
  static inline std::function<int(const Engine::TemplateRef&)> holster_of;
  /// The weapon holder of the hero's object, or null. Filled by the battle figures.
  static inline std::function<HeroWeapons*(Engine::SceneObject& hero)> find_weapons;

  static void Describe(Engine::Schema<HeroEquipment>& schema);
  static HeroEquipment* Get() { return instance.Get(); }
  static int HolsterOf(const Engine::TemplateRef& weapon);

  void AddItem(const Engine::TemplateRef& item, int index);
  void RemoveItem(int index);
  void ResetInventorySlot(int index);
  /// Draws the armour and horse pieces of the current slots.
  void ShowPieces();

 protected:
  void OnCreate() override;
  void OnEnable() override { ShowPieces(); }
  void OnDestroy() override;

 private:
  HeroWeapons* Weapons();
  void CarryWeapon(int index);
  const std::string* PieceNode(const std::string& name) const;
};

}  // namespace Vessaro
