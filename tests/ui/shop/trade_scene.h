/*
 * This fixture gives trading tests a small world with goods of fixed cost, cities, separate stores
 * and panels built in code. Definitions are owned by the fixture but also listed in global lists
 * as plain pointers, so SetUp and TearDown have to keep the two in step. A test calls Start first,
 * then makes cities, stores and panels, and works the panel through Click and Pick. World steps of
 * no time let newly made components start before they are used.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/platform/language.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/widgets.h"
#include "ui/shop/shop_slot.h"
#include "ui/shop/trade_links.h"
#include "ui/shop/trade_panel.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"
#include "world/objects/world_scene.h"

/// A colony scene with money and a few goods of known trade costs, and helpers that put a
/// trading screen together in code: grids of shop slots, a picker, labels and a button.
class TradeTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The links are shared by the whole process. They are cleared before and after each test so
    // that nothing set by one test reaches the next.
    Vessaro::TradeLinks::Get() = {};
    gold = Good("gold", 1);
    // Odd costs make half prices end in .5, 3.5 for cloth and 2.5 for salt, which is what the
    // rounding tests need.
    cloth = Good("cloth", 7);
    salt = Good("salt", 5);
    silk = Good("silk", 5);
    luxury = std::make_unique<Vessaro::GroupData>();
    luxury->id = "luxury";
    // Silk costs the same as salt and differs by its group, so a price difference between them
    // comes from the group. The group is held by plain pointer and stays owned by luxury.
    silk->groups.push_back(luxury.get());
  }
  void TearDown() override {
    Vessaro::TradeLinks::Get() = {};
    Engine::SetCurrentLanguage("en");
    // The global list outlives the fixture, so goods owned here must leave it before their owners
    // are destroyed, or it would keep dangling pointers. Items that came from elsewhere stay.
    std::erase_if(Vessaro::ItemData::ilist, [this](Vessaro::ItemData* item) {
      for (const auto& own : goods_)
        if (own.get() == item) return true;
      return false;
    });
    for (Vessaro::CityData* made : cities_) std::erase(Vessaro::CityData::clist, made);
    WorldTest::TearDown();
  }

  /// Enters the scene; its loader reads the definitions afresh, so the goods made here join
  /// them again.
  void Start(const std::string& scene = "Bagdad") {
    WorldTest::Start(scene);
    for (const auto& own : goods_) {
      // The check keeps a good from being listed twice when the loader has left it in place.
      if (std::find(Vessaro::ItemData::ilist.begin(), Vessaro::ItemData::ilist.end(), own.get()) ==
          Vessaro::ItemData::ilist.end())
        Vessaro::ItemData::ilist.push_back(own.get());
    }
  }

  // Each good is allocated separately, so the returned pointer stays valid while goods_ grows. It
  // can be called before or after Start, since Start lists the goods again.
  Vessaro::ItemData* Good(const std::string& id, int trade_cost) {
    goods_.push_back(std::make_unique<Vessaro::ItemData>());
    Vessaro::ItemData* item = goods_.back().get();
    item->id = id;
    item->title = id;
    item->trade_cost = trade_cost;
    Vessaro::ItemData::ilist.push_back(item);
    return item;
  }

  // A new city is its own owner until a test changes that. Start puts back goods but not cities,
  // so cities are made after it.
  Vessaro::CityData* City(const std::string& id) {
    city_defs_.push_back(std::make_unique<Vessaro::CityData>());
    Vessaro::CityData* made = city_defs_.back().get();
    made->id = id;
    made->owner = id;
    Vessaro::CityData::clist.push_back(made);
    cities_.push_back(made);
    return made;
  }

  Engine::SceneObject* Make(const std::string& name, Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject* made = world_->scene().CreateObject(name, parent);
    made->AddComponent<Engine::RectTransform>();
    return made;
  }
  Engine::Label* AddLabel(Engine::SceneObject* parent, const std::string& name) {
    return Make(name, parent)->AddComponent<Engine::Label>();
  }

  /// A store of its own (with an id, so it does not share the colony stock's record).
  Vessaro::Inventory* OwnStore(Engine::SceneObject* holder, const std::string& uid) {
    // The id is added before the Inventory, so it is already there when the store is created.
    holder->AddComponent<Vessaro::UniqueID>()->uid = uid;
    auto* store = holder->AddComponent<Vessaro::Inventory>();
    store->global = false;
    // With no cargo limit, a trade in these tests is not refused for lack of room.
    store->cargo_max = Vessaro::Inventory::kUnlimited;
    return store;
  }

  /// Builds a trading screen of type T under an inactive holder and then starts it, so that its
  /// creation hook sees every slot.
  template <typename T>
  T* MakePanel(int buy = 4, int sell = 4, bool picker = true) {
    Engine::SceneObject* holder = Make("Panel");
    // While the holder is inactive the slots, labels and buttons can be added and linked in any
    // order.
    holder->SetActive(false);
    holder->AddComponent<Engine::CanvasGroup>();
    auto* panel = holder->AddComponent<T>();
    panel->display_speed = 0;
    auto grid = [&](std::vector<Engine::Handle<Vessaro::ShopSlot>>& cells, int n, const char* n_) {
      for (int i = 0; i < n; ++i) {
        Engine::SceneObject* cell = Make(std::string(n_) + std::to_string(i), holder);
        cell->AddComponent<Engine::UiImage>();
        auto* slot = cell->AddComponent<Vessaro::ShopSlot>();
        slot->icon = cell->GetComponent<Engine::UiImage>();
        slot->quantity = AddLabel(cell, "Quantity");
        slot->cost = AddLabel(cell, "Cost");
        // Each slot is listed twice, in its own grid and in the panel's common list. Both lists
        // must be complete before the holder is switched on.
        cells.emplace_back(slot);
        panel->slots.emplace_back(slot);
      }
    };
    grid(panel->buy_slots, buy, "Buy");
    grid(panel->sell_slots, sell, "Sell");
    panel->gold_value = AddLabel(holder, "Gold");
    panel->title = AddLabel(holder, "Title");
    panel->buy_cost = AddLabel(holder, "Cost");
    panel->shop_title = AddLabel(holder, "Heading");
    Engine::SceneObject* press = Make("Button", holder);
    panel->button = press->AddComponent<Engine::Button>();
    panel->button_text = AddLabel(press, "Text");
    panel->desc_group = Make("Desc", holder);
    // Without a picker item_quantity stays unset, and then Pick must not be used. The picker
    // component itself is not handed to the panel here, just the object that carries it.
    if (picker) {
      Engine::SceneObject* pick = Make("Quantity", holder);
      auto* quantity = pick->AddComponent<Vessaro::ShopItemQuantity>();
      quantity->item_quantity = AddLabel(pick, "Count");
      quantity->add = Make("Add", pick)->AddComponent<Engine::Button>();
      quantity->subtract = Make("Subtract", pick)->AddComponent<Engine::Button>();
      panel->item_quantity = pick;
    }
    // Activation runs the creation hooks with everything linked, and the step lets the panel
    // finish starting before the caller gets it.
    holder->SetActive(true);
    world_->Step(0);
    return panel;
  }

  /// Selects (or unselects) a slot as a click on it does.
  static void Click(Vessaro::TradePanel* panel, Vessaro::ShopSlot* slot) {
    // Clicking the slot that is already selected unselects it, so a repeated call does not keep
    // the selection.
    panel->OnClickSlot(slot);
  }
  static bool Pressable(Vessaro::TradePanel* panel) { return panel->button->interactable; }
  static std::string ButtonText(Vessaro::TradePanel* panel) { return panel->button_text->text(); }
  static void Pick(Vessaro::TradePanel* panel, int count) {
    // Writes the count directly, with no limit applied and no refresh of the button. Tests use
    // this to offer counts the picker would not reach, or to leave the button out of date.
    panel->shop_item_quantity->item_num = count;
  }

  Vessaro::ItemData* gold = nullptr;
  Vessaro::ItemData* cloth = nullptr;
  Vessaro::ItemData* salt = nullptr;
  Vessaro::ItemData* silk = nullptr;
  std::unique_ptr<Vessaro::GroupData> luxury;

 private:
  // These two lists own the definitions, while cities_ repeats the city pointers so that TearDown
  // knows which ones to take out of the global list.
  std::vector<std::unique_ptr<Vessaro::ItemData>> goods_;
  std::vector<std::unique_ptr<Vessaro::CityData>> city_defs_;
  std::vector<Vessaro::CityData*> cities_;
};
