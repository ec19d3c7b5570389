#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_field.h"
#include "play_driver.h"
#include "ui/pause/pause_menu.h"
#include "ui/tech/tech_panel.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"

namespace Vessaro::Play {
namespace {

int Held(const char* id) { return Inventory::GetGlobal()->CountItem(ItemData::Get(id)); }

/// The debug panel's grant: the fields are filled as typed, the button is clicked.
void Grant(PlayDriver& play, const std::string& id, const std::string& quantity) {
  play.Find("CheatPanel/ItemId")->GetComponent<Engine::TextField>()->SetText(id);
  play.Find("CheatPanel/Quantity")->GetComponent<Engine::TextField>()->SetText(quantity);
  ASSERT_TRUE(play.Click("CheatPanel/Grant"));
}

// The bottom bar's management panels in the shipped colony, with the pointer and the keys.
TEST(ManagementPlay, GrantResearchEquipTheHeroAndOpenThePauseMenu) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  // A new colony speaks its opening and then offers the guide: the player reads and declines.
  for (int click = 0; click < 16; ++click) {
    if (play.Find("DialoguePanel/Ok")) {
      ASSERT_TRUE(play.Click("DialoguePanel/Ok"));
    } else if (play.Find("NoviceGuide") && play.Find("Skip")) {
      ASSERT_TRUE(play.Click("Skip"));
    } else {
      break;
    }
    play.Seconds(0.4f);
  }
  play.Seconds(1);

  ASSERT_TRUE(play.Click("MainBar/Cheat"));
  play.Seconds(0.3f);
  const int water = Held("food_water");
  Grant(play, "food_water", "20");
  Grant(play, "wood", "20");
  Grant(play, "helmet", "1");
  EXPECT_EQ(Held("food_water"), water + 20);
  ASSERT_TRUE(play.Click("CheatPanel/Close"));

  ASSERT_TRUE(play.Click("MainBar/Tech"));
  play.Seconds(0.3f);
  ASSERT_TRUE(play.Click("TechPanel/Basic/Grid/Slot00"));
  EXPECT_EQ(play.Text("TechPanel/Desc/Title"), "Irrigation");
  ASSERT_TRUE(play.Click("TechPanel/Desc/Research"));
  TechData* irrigation = TechData::Get("tech_irrigation");
  ASSERT_NE(irrigation, nullptr);
  EXPECT_TRUE(TechManager::Get()->IsTechResearch(irrigation));
  EXPECT_EQ(Held("food_water"), water + 10);
  EXPECT_EQ(play.Text("TechPanel/Desc/Progress"), "0%");
  play.Press(Engine::Key::Escape);  // closes the research screen, not the game
  play.Seconds(0.3f);
  EXPECT_EQ(play.Find("TechPanel"), nullptr);
  EXPECT_EQ(play.Find("PauseMenu"), nullptr);

  ASSERT_TRUE(play.Click("MainBar/Equipment"));
  play.Seconds(0.3f);
  ASSERT_TRUE(play.Click("EquipmentPanel/Armour/List/Content/Line00/Equip"));
  EXPECT_EQ(Held("helmet"), 0);
  EXPECT_EQ(*SaveData::Get()->GetEquip(4)->equipId, "helmet");
  play.Press(Engine::Key::Escape);
  play.Press(Engine::Key::V);  // the hero, now in the helmet
  play.Seconds(0.3f);
  Engine::SceneObject* hero = play.Find("Player001");
  ASSERT_NE(hero, nullptr);
  const auto& shown = hero->GetComponent<Engine::MeshRenderer>()->shown;
  EXPECT_NE(std::find(shown.begin(), shown.end(), "hero_helmet"), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "hero_turban"), shown.end());
  play.Press(Engine::Key::V);
  play.Seconds(0.3f);

  play.Press(Engine::Key::Escape);
  play.Seconds(0.3f);
  ASSERT_NE(play.Find("PauseMenu"), nullptr);
  EXPECT_TRUE(TheGame::Get()->IsPaused());
  ASSERT_TRUE(play.Click("PauseMenu/Window/Back"));
  play.Seconds(0.3f);
  EXPECT_FALSE(TheGame::Get()->IsPaused());

  // Exit saves the game under its name and goes to the start menu; the helmet stays on.
  play.Press(Engine::Key::Escape);
  play.Seconds(0.3f);
  const std::string name = SaveData::GetFileLoaded();
  ASSERT_TRUE(play.Click("PauseMenu/Window/Exit"));
  play.Seconds(2);
  EXPECT_EQ(play.app().world().scene().name(), PauseMenu::kStartScene);
  SaveData::Unload();
  ASSERT_NE(SaveData::Load(name), nullptr);
  EXPECT_EQ(*SaveData::Get()->GetEquip(4)->equipId, "helmet");
  EXPECT_TRUE(SaveData::Get()->HasTechProgress("tech_irrigation"));
}

}  // namespace
}  // namespace Vessaro::Play
