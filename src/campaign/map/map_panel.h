#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class RectTransform;
class TextField;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class CityData;
class CitySlot;
class CitySlotButton;
class CraftSlot;
class GiftItemSlot;
class ImageDrap;
class ItemData;
class UISlot;

/// The world map of the colony: a city button on a drawn chart for every city, the description
/// of the city chosen (owner, defence, relationship, allies, wars, loot), and the diplomacy that
/// fits its state: attack, raid, trade, alliance, peace and gifts. The chart can be zoomed out and
/// dragged at full size. The home city's own button cannot be chosen.
class MapPanel : public UIPanel {
 public:
  Engine::Handle<Engine::SceneObject> desc_group;
  Engine::Handle<Engine::SceneObject> gift_group;
  Engine::Handle<Engine::SceneObject> tips_group;
  Engine::Handle<Engine::SceneObject> btn_ally;
  Engine::Handle<Engine::SceneObject> btn_trade;
  Engine::Handle<Engine::SceneObject> btn_peace;
  Engine::Handle<Engine::SceneObject> btn_attack;
  Engine::Handle<Engine::SceneObject> BtnRobe;
  Engine::Handle<Engine::SceneObject> GiftItems;
  Engine::Handle<Engine::RectTransform> map;

  Engine::Handle<Engine::SceneObject> cityInfo;
  Engine::Handle<Engine::SceneObject> cityInfoTop;
  Engine::Handle<Engine::Label> cityTitle;
  Engine::Handle<Engine::Label> desc;
  Engine::Handle<Engine::Label> owner;
  Engine::Handle<Engine::Label> defence;
  Engine::Handle<Engine::Label> relationship;
  Engine::Handle<Engine::Label> ally;
  Engine::Handle<Engine::Label> war;
  Engine::Handle<Engine::UiImage> cityIcon;
  Engine::Handle<Engine::SceneObject> cityPeaceStateBG;
  Engine::Handle<Engine::SceneObject> cityFightStateBG;
  Engine::Handle<Engine::TextField> gifiCountInput;
  Engine::Handle<Engine::SceneObject> warn1;
  Engine::Handle<Engine::SceneObject> warn2;
  std::vector<Engine::Handle<CraftSlot>> loot_slot;
  std::vector<Engine::Handle<CitySlotButton>> city_slots;
  CityData* city_selected = nullptr;
  std::vector<Engine::Handle<GiftItemSlot>> giftItemSlots;
  std::vector<ItemData*> giftItems;
  Engine::Handle<GiftItemSlot> giftSelected;

  static inline Engine::Handle<MapPanel> instance;

  /// What the map asks of screens it does not own; an empty entry does nothing.
  struct Links {
    /// Opens the market of a city.
    std::function<void(CityData* city)> show_city_market;
  };
  static Links& links();

  static void Describe(Engine::Schema<MapPanel>& schema);
  static MapPanel* Get() { return instance.Get(); }

  void Toggle(bool instant) override;
  void Show(bool instant) override;

  void OnClickAttack();
  void OnClickRobe();
  void OnClickTrade();
  void OnClickAlly();
  void OnClickPeace();
  void OnClickGift();
  void OnClickGiftConfirm();
  void OnClickGiftRefuse();
  void OnClickChooseOrigin();
  void OnScaleMap(float scale);
  /// Closes the notice of a refused peace.
  void OnClickCloseTips();

  void OnClickSlot(CitySlot* slot);
  void OnClickGiftSlot(UISlot* islot);
  void RefreshDesc();
  void HideDesc();
  void CityGiftRefresh();
  void OnAsynLoadScene(const std::string& sceneName);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void FindCityButtons();
  void FindDescription();
  void FindGiftSlots();
  void ShowButtons(CityData* city);
  void FillLoot(CityData* city);
  void MarchOn(bool conquest);
  void MarkHomeCity();

  /// The chart's size at full scale, as authored.
  glm::vec2 map_size_{0};
};

}  // namespace Vessaro
