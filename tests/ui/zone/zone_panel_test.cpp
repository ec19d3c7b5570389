/*
 * Checks the zone panel against a real zone with resources placed around it. The fixture lets the
 * zone scan its surroundings before selecting it, so the icons are there when a test starts. Tests
 * then click icons, worker arrows and the remove button, and compare the panel with the zone's own
 * fields. After resources change, the zone needs frames to scan again before the icons can follow.
 */
#include "ui/zone/zone_panel.h"

#include <gtest/gtest.h>

#include "core/definitions/item_data.h"
#include "ui/colonist/panel_scene.h"
#include "ui/widgets/craft_slot.h"
#include "world/objects/vessaro_object.h"
#include "world/resources/gatherable.h"
#include "world/workshops/workable.h"
#include "world/zones/zone.h"

namespace Vessaro {
namespace {

class ZonePanels : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    panel = AddPanel("ui/zone/zone_panel");
    zone = Place("zones/harvest_zone", {0, 0, 0})->GetComponent<Zone>();
    zone->zone_size = 20;
    // Two palms and the dropped stack all give dates and the rock gives stone, so four objects
    // must fill just two slots.
    Place("resources/date_palm", {2, 0, 0});
    Place("resources/rock_small", {-3, 0, 2});
    Place("resources/date_palm", {0, 0, 4});
    Item::Create(Good("dates"), {1, 0, -1}, 5);
    Frames(40);  // the zone's own scan
    zone->GetComponent<Selectable>()->Select();
    Frames(10);
  }
  // Null means either a hidden slot or a shown one whose content is not an ItemData.
  ItemData* Kind(int slot) {
    Engine::SceneObject* cell = panel->FindChild("Kinds/Kind" + std::to_string(slot));
    if (!Shown(cell)) return nullptr;
    return dynamic_cast<ItemData*>(cell->GetComponent<CraftSlot>()->GetItem());
  }
  bool Lit(int slot) {
    return panel->FindChild("Kinds/Kind" + std::to_string(slot) + "/Highlight")
        ->GetComponent<Engine::UiImage>()
        ->enabled();
  }

  Engine::SceneObject* panel = nullptr;
  Zone* zone = nullptr;
};

TEST_F(ZonePanels, OneIconPerKindAndATapMarksTheKindToTakeFirst) {
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(Kind(0), Good("dates"));
  EXPECT_EQ(Kind(1), Good("stone"));
  EXPECT_EQ(Kind(2), nullptr) << "the dropped dates add no third icon";

  ClickChild(panel, "Kinds/Kind1");
  EXPECT_EQ(zone->priority_item, Good("stone"));
  EXPECT_TRUE(Lit(1));
  EXPECT_FALSE(Lit(0));
  Frames(10);
  ClickChild(panel, "Kinds/Kind1");
  EXPECT_EQ(zone->priority_item, nullptr);
  EXPECT_FALSE(Lit(1));
}

TEST_F(ZonePanels, TheIconsFollowTheZoneAndRemovingItClosesThePanel) {
  // The loop walks a snapshot, so a destroyed node leaving the list cannot disturb it.
  for (Gatherable* node : Gatherable::resource_list.Snapshot()) {
    if (node->GetItem() == Good("stone")) node->object().Destroy();
  }
  Frames(40);
  EXPECT_EQ(Kind(0), Good("dates"));
  EXPECT_EQ(Kind(1), nullptr) << "the last rock is gone";

  // Three clicks more than there are places, to show that the count stops at the maximum.
  for (int i = 0; i < zone->workable->workers_max + 3; ++i) {
    ClickChild(panel, "Workers/Selector/Right");
    Frames(10);
  }
  EXPECT_EQ(zone->workable->workers, zone->workable->workers_max);

  // The raw `zone` pointer cannot tell that its object is gone; the handle can, and is made while
  // the zone still exists.
  Engine::Handle<Zone> removed(zone);
  ClickChild(panel, "Remove");
  Frames(10);
  EXPECT_FALSE(Shown(panel));
  EXPECT_FALSE(removed.Get()) << "the zone is gone";
}

}  // namespace
}  // namespace Vessaro
