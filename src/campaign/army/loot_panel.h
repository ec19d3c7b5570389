#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {
class ItemData;
}

// The loot panel stands outside the game's namespace, beside the battle it reports on.

/// One row of the loot panel: an item, its picture and a quantity.
class LootLine : public Engine::Component {
 public:
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> amount;
  Vessaro::ItemData* item = nullptr;

  static void Describe(Engine::Schema<LootLine>& schema);

  void SetLine(Vessaro::ItemData* shown, int quantity);
  void Hide();
};

/// The colony's panel that lists the loot the army brought back and moves it into the colony
/// stock when the player collects it. Below the loot it shows a few armour and weapon pieces
/// seen on the field, for display only.
class LootPanel : public Vessaro::UIPanel {
 public:
  static constexpr float kRefreshSeconds = 1;
  static constexpr int kLeastShownPieces = 2;
  static constexpr int kMostShownPieces = 7;

  Engine::Handle<Engine::SceneObject> lines_content;
  Engine::Handle<Engine::SceneObject> lines_content_solider;
  std::vector<Vessaro::ItemData*> LootArmorAndWeapon;
  std::vector<Engine::Handle<LootLine>> lines;
  std::vector<Engine::Handle<LootLine>> lines_solider;
  float timer = 0;

  static inline Engine::Handle<LootPanel> instance;

  static void Describe(Engine::Schema<LootPanel>& schema);
  static LootPanel* Get() { return instance.Get(); }
  /// Lets the army's return offer the loot through the panel of the scene. Called once.
  static void Link();

  void Show(bool instant) override;
  void RefreshPanel();
  void OnButtonCollectAll();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  /// The display-only rows after the first `used` rows.
  void ShowArmorAndWeapons(std::size_t used);
};
