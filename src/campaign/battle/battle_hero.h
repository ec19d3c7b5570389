#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/widgets/pointer.h"
#include "ui/equipment/hero_equipment.h"

namespace Engine {
template <typename T>
class Schema;
namespace Actors {
class HeroController;
class PlayerKeys;
class Weapon;
class WeaponManager;
}  // namespace Actors
}  // namespace Engine

namespace Vessaro {

class SoldierAgent;

/// The hero's part in a battle beyond its own body: the player's orders to the army by keys and
/// touch (five commands, five shapes, spacing, which divisions listen), the retreat screen,
/// opening a chest within reach, the horse taking the hero's side when mounted, the hero's
/// weapons serving the equipment slots, and the aim that orders take their point and enemy from.
class BattleHero : public Engine::Component, public HeroWeapons {
 public:
  /// How far ahead the hero's aim finds a point or an enemy.
  float aimRange = 80;
  /// The hero's own horse; its child "Seat" is where the hero sits.
  Engine::Handle<Engine::SceneObject> horse;
  /// The on-screen controls, shown only on a touch screen.
  Engine::Handle<Engine::SceneObject> touchControls;
  /// The list of bindings, shown on a keyboard and toggled by H.
  Engine::Handle<Engine::SceneObject> bindings;

  static inline Engine::Handle<BattleHero> instance;
  static BattleHero* Get() { return instance.Get(); }

  static void Describe(Engine::Schema<BattleHero>& schema);
  /// Lets the equipment slots hang weapons on the hero in battle. Called once.
  static void Link();

  /// Where the hero aims on the ground, and the enemy nearest that line within reach of it; the
  /// army's "go there" and "attack" orders take them.
  glm::vec3 AimPoint() const { return aim_point_; }
  Engine::SceneObject* AimedEnemy() const { return aimed_enemy_.Get(); }

  // The orders, bound to keys here and to the touch buttons in content.
  void Command(int command);
  void Shape(int shape);
  void Spread();
  void Close();
  void Listen(int division);
  void ListenAll();
  void Retreat();
  bool OpenNearest();
  /// Presses one of the hero's own buttons, as a touch button does.
  void Press(const std::string& button);

  SoldierAgent* Agent() const;
  Engine::Actors::HeroController* Controller() const;
  Engine::Actors::WeaponManager* Weapons() const;

  // The weapon slots of the equipment: 0 and 1 the hands, 2 the bow, 3 the thrown weapon.
  static constexpr int kWeaponSlots = 4;
  int HolsterCount() const override { return kWeaponSlots; }
  void Hang(Engine::SceneObject& weapon, int index) override;
  void DestroyWeapon(int index) override;
  /// Shows the held weapon and hides the holstered ones, and tells the holster picture.
  void ShowHeldWeapon();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDisable() override;

 private:
  void ReadKeys();
  void UpdateAim();
  void TakeSideOfMount();
  void ShowControls();
  /// Puts the equipment kept in the save on the hero, as the colony's equipment screen does.
  void WearSavedEquipment();
  void SeatOnHorse();

  glm::vec3 aim_point_{0};
  Engine::Handle<Engine::SceneObject> aimed_enemy_;
  std::array<Engine::Handle<Engine::Actors::Weapon>, kWeaponSlots> slots_;
};

/// A thumb stick drawn on a touch screen: dragging its knob from the centre steers the hero.
class TouchStick : public Engine::Component,
                   public Engine::PointerDownHandler,
                   public Engine::PointerUpHandler,
                   public Engine::DragHandler {
 public:
  /// The knob that follows the thumb, within `radius` canvas units of the centre.
  Engine::Handle<Engine::SceneObject> knob;
  float radius = 70;
  Engine::Handle<Engine::Actors::PlayerKeys> keys;

  static void Describe(Engine::Schema<TouchStick>& schema);

  glm::vec2 Value() const { return value_; }

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;
  void OnBeginDrag(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;
  void OnEndDrag(const Engine::PointerEvent& event) override;

 protected:
  void OnFirstFrame() override;

 private:
  void Follow(const Engine::PointerEvent& event);
  void Release();

  glm::vec2 centre_{0};
  glm::vec2 value_{0};
};

}  // namespace Vessaro
