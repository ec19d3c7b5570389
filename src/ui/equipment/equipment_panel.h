#pragma once

#include <string>
#include <vector>

#include "engine/content/references.h"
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

class GroupData;
class ItemEquipData;
class TabFilter;

/// One equipment item of the colony stock, with the button that puts it on the hero.
class EquipmentLine : public Engine::Component {
 public:
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> amount;
  ItemEquipData* item = nullptr;

  static void Describe(Engine::Schema<EquipmentLine>& schema);

  void SetLine(ItemEquipData* shown);
  void Hide();
  void OnButtonEquip();
  /// Puts one item from the colony stock into the slot, returning what the slot held.
  void SetEquip(int index);
};

/// One of the hero's eleven equipment slots; its button takes the item off.
class EquipmentSlot : public Engine::Component {
 public:
  int index = 0;
  Engine::SpriteRef defaultIcon;

  static void Describe(Engine::Schema<EquipmentSlot>& schema);

  void OnButtonClick();
  /// The slot's "Icon" picture, or null.
  Engine::UiImage* Icon() const;
  void ShowIcon(const Engine::SpriteRef& sprite) const;

 protected:
  void OnCreate() override;
};

/// The hero equipment screen: the hero's eleven slots and the armour and weapons of the colony
/// stock, each list with its filter tabs. The slots are kept in the save and put back on the hero
/// at every colony scene start.
class EquipmentPanel : public UIPanel {
 public:
  static constexpr float kRefreshSeconds = 1;
  static constexpr int kNoSlot = -1;

  Engine::Handle<Engine::SceneObject> ArmorLinesContent;
  Engine::Handle<Engine::SceneObject> WeaponLinesContent;
  /// Say where armour and weapons come from; each shown only while its list is empty.
  Engine::Handle<Engine::SceneObject> armor_empty_note;
  Engine::Handle<Engine::SceneObject> weapon_empty_note;
  std::string ArmorTabGroup = "equip_armor";
  std::string WeaponTabGroup = "equip_weapon";
  std::vector<Engine::Handle<Engine::SceneObject>> player_equipments;
  std::vector<Engine::Handle<EquipmentLine>> armorLines;
  std::vector<Engine::Handle<EquipmentLine>> weaponLines;
  float timer = 0;
  GroupData* armorFilter = nullptr;
  GroupData* weaponFilter = nullptr;
  std::vector<ItemEquipData*> equips;

  static inline Engine::Handle<EquipmentPanel> instance;

  static void Describe(Engine::Schema<EquipmentPanel>& schema);
  static EquipmentPanel* Get() { return instance.Get(); }
  /// The slot an item goes to on this screen; `kNoSlot` for none.
  static int SlotOf(const ItemEquipData& item);

  void Show(bool instant) override;
  void Toggle(bool instant) override;
  void RefreshPanel();
  void OnClickArmorTab(TabFilter* tab);
  void OnClickWeaponTab(TabFilter* tab);
  void InitPanel();
  void EquipItem(int index, ItemEquipData* item);
  void UnequipItem(int index);
  void UnequipItemInit(int index);
  EquipmentSlot* GetSlot(int index) const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  /// Fills the list from the colony stock; the number of lines filled.
  std::size_t FillLines(std::vector<Engine::Handle<EquipmentLine>>& lines, const char* group_id,
                        const GroupData* filter);
};

}  // namespace Vessaro
