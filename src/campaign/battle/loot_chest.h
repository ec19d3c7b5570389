#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/content/call_list.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {
class ItemData;
}

// The battle's chest stands outside the game's namespace, beside the battle controller.

/// A chest in a battle scene: opening it adds a random item in a random amount to the army's loot
/// and pops up a short tip.
class LootChest : public Engine::Component {
 public:
  static constexpr float kTipSeconds = 3;

  std::vector<Vessaro::ItemData*> lootsList;
  /// Exclusive upper bound of the amount given.
  int maxLootsNumPerOpen = 10;
  /// The tip popup; holds a child "LootsInfo" with a text label.
  Engine::Handle<Engine::SceneObject> tips;
  float wait3s = kTipSeconds;

  static void Describe(Engine::Schema<LootChest>& schema);

  void OnLootsGain();
  /// Pops the tip up without giving loot.
  void ShowTips();

 private:
  Engine::Routine TipRoutine();
};

/// Something the hero opens by stepping up to it and pressing the use key, such as a chest: its
/// lid swings up and its opening calls run. A chest that opens once stays open.
class Openable : public Engine::Component, public Engine::Registered<Openable> {
 public:
  /// How near the hero must stand, from the object's position.
  float reach = 2.5f;
  bool once = true;
  /// The lid, turned up about its local x axis by `openAngle` when opened.
  Engine::Handle<Engine::SceneObject> lid;
  float openAngle = -100;
  Engine::CallList on_open;

  static void Describe(Engine::Schema<Openable>& schema);

  bool IsOpen() const { return opened_; }
  bool CanOpen() const { return !(once && opened_); }
  /// Opens it; false when it stays shut (a one-time chest already open).
  bool TryOpen();
  void Open() { TryOpen(); }
  /// The openable within reach of the position that can still open, nearest first; null for none.
  static Openable* NearestWithinReach(const glm::vec3& position);

 private:
  bool opened_ = false;
};
