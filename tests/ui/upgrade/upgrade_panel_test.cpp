/*
 * Follows an upgrade from the chooser through the detail panel to the replaced building, with the
 * wood counted before and after. Both panels are assembled by hand on the trading scene. The
 * chooser must be shown for a building first; clicking its slot then opens the detail panel, whose
 * build button pays and closes both.
 */
#include "ui/upgrade/upgrade_panel.h"

#include <string>

#include "core/definitions/construction_data.h"
#include "ui/shop/trade_scene.h"
#include "world/buildings/construction.h"

namespace Vessaro {
namespace {

/// A finished hut whose upgrade, the hall, costs 2 wood; the chooser and the detail panel.
class Upgrades : public TradeTest {
 protected:
  void Open() {
    Start();
    hut = Construction::Create(Kind("hut"), glm::vec3(3, 0, 4));
    hut->FinishProgress();

    Engine::SceneObject* chooser_object = Make("Chooser");
    // The panels stay inactive while their slots, labels and button are attached, so they first
    // wake with every field filled.
    chooser_object->SetActive(false);
    chooser_object->AddComponent<Engine::CanvasGroup>();
    chooser = chooser_object->AddComponent<UpgradePanel>();
    chooser->display_speed = 0;
    chooser->slots.emplace_back(MakeSlot(chooser_object, "Choice"));

    Engine::SceneObject* info_object = Make("Info");
    info_object->SetActive(false);
    info_object->AddComponent<Engine::CanvasGroup>();
    info = info_object->AddComponent<UpgradeInfoPanel>();
    info->display_speed = 0;
    info->title = AddLabel(info_object, "Title");
    info->cost_slots.emplace_back(MakeSlot(info_object, "Cost"));
    info->build_button = Make("Build", info_object)->AddComponent<Engine::Button>();
    chooser_object->SetActive(true);
    info_object->SetActive(true);
    // A step of zero length lets the new components start without any time passing.
    world_->Step(0);
  }

  CraftSlot* MakeSlot(Engine::SceneObject* parent, const std::string& name) {
    Engine::SceneObject* cell = Make(name, parent);
    auto* slot = cell->AddComponent<CraftSlot>();
    slot->quantity = AddLabel(cell, "Quantity");
    return slot;
  }

  Construction* hut = nullptr;
  UpgradePanel* chooser = nullptr;
  UpgradeInfoPanel* info = nullptr;
};

TEST_F(Upgrades, TheCostTurnsWhiteWhenHeldAndBuildingClosesBothPanels) {
  Open();
  chooser->ShowBuilding(hut);
  // The panel keeps its slots under a more general type, so the cast is needed to reach the item
  // and the quantity label.
  auto* choice = dynamic_cast<CraftSlot*>(chooser->slots[0].Get());
  ASSERT_EQ(choice->GetItem(), Kind("hall"));
  chooser->OnClickSlot(choice);
  world_->Step(0.1f);
  ASSERT_TRUE(info->IsVisible());
  EXPECT_EQ(info->title->text(), Kind("hall")->title);
  CraftSlot* cost = info->cost_slots[0].Get();
  EXPECT_EQ(cost->quantity->colour.g, 0) << "red while short";
  EXPECT_FALSE(info->build_button->interactable);
  // Calling the handler goes past the disabled button, so the panel itself has to refuse while
  // wood is short.
  info->OnClickBuild();
  EXPECT_FALSE(hut->IsRemoved());

  // Twice the price of 2. One upgrade leaves 2, and a second payment would be affordable and leave
  // 0, so the last check would notice it.
  Stock().AddItem(ItemData::Get("wood"), 4);
  world_->Step(0.1f);
  EXPECT_EQ(cost->quantity->colour.g, 1) << "white once held";
  EXPECT_TRUE(info->build_button->interactable);
  info->OnClickBuild();
  EXPECT_TRUE(hut->IsRemoved());
  EXPECT_FALSE(info->IsVisible());
  EXPECT_FALSE(chooser->IsVisible());
  EXPECT_EQ(Held("wood"), 2);

  // A second press while the panels fade out finds no building to upgrade.
  info->OnClickBuild();
  world_->Step(0.1f);
  EXPECT_EQ(Held("wood"), 2);
  // The hall alone remains: the hut is gone and the second press has added nothing.
  EXPECT_EQ(Construction::GetAll().Count(), 1u);
}

}  // namespace
}  // namespace Vessaro
