// The colony's HUD at the default window size, in both languages: its pieces do not cover one
// another however much the stock holds, and its captions fit at their own type size.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"
#include "play_driver.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

Engine::Rect RectOf(Engine::SceneObject* object) {
  auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
  return rect ? rect->rect() : Engine::Rect{};
}

/// Empty when the label's text fits its rectangle without being shrunk; otherwise what is wrong.
std::string FitsAtItsSize(Engine::SceneObject* object) {
  auto* label = object ? object->GetComponent<Engine::Label>() : nullptr;
  auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
  if (!label || !rect) return "no label";
  const glm::vec2 box = rect->RectSize();
  const glm::vec2 need = label->PreferredSize(label->wrap ? box.x : 0);
  if (need.x > box.x + 0.5f || need.y > box.y + 0.5f) {
    return "\"" + label->text() + "\" needs " + std::to_string(need.x) + "x" +
           std::to_string(need.y) + " in " + std::to_string(box.x) + "x" + std::to_string(box.y);
  }
  return "";
}

class HudLayoutPlay : public testing::TestWithParam<const char*> {};

TEST_P(HudLayoutPlay, TheTopOfTheScreenKeepsItsPiecesApartWithAFullStockAndTheCountdown) {
  PlayDriver play({.scene = "", .language = GetParam()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(play.NewGame("TowerDefense", "Damascus"));
  play.Seconds(0.5f);

  // Every good of the game in the stock, and the timed speed's badge on show.
  Inventory* stock = Inventory::GetGlobal();
  ASSERT_TRUE(stock);
  for (ItemData* item : ItemData::ilist) stock->AddItem(item, 5);
  ASSERT_TRUE(SaveData::Get());
  SaveData::Get()->viewed4TimeSpeedADTime = 600;
  play.Find("GameUI/Speed/X4")->FindChild("Remaining")->SetActive(true);
  play.Frames(3);

  std::vector<std::pair<const char*, Engine::Rect>> pieces;
  for (const char* name :
       {"GameUI", "GameUI/Tower", "GameUI/Speed/X4/Remaining", "StockStrip", "ArmyStrip",
        "QuestList", "MessagePanel/Toggle", "HelpButton", "Share", "Gift", "MainBar"}) {
    Engine::SceneObject* object = play.Find(name);
    ASSERT_TRUE(object) << name;
    pieces.emplace_back(name, RectOf(object));
  }
  // The badge and the countdown belong to the top strip and may stand out of it, but not over
  // anything else.
  for (std::size_t a = 0; a < pieces.size(); ++a) {
    for (std::size_t b = a + 1; b < pieces.size(); ++b) {
      const std::string first = pieces[a].first, second = pieces[b].first;
      if (first == "GameUI" && second.starts_with("GameUI/")) continue;
      EXPECT_TRUE(pieces[a].second.Intersect(pieces[b].second).Empty())
          << first << " covers " << second;
    }
  }

  // The stock stays one row: every cell lies within the strip's height.
  Engine::SceneObject* row = play.Find("StockStrip/Goods/Row");
  ASSERT_TRUE(row);
  const Engine::Rect strip = RectOf(play.Find("StockStrip"));
  int cells = 0;
  for (std::size_t i = 0; i < row->ChildCount(); ++i) {
    if (!row->Child(i)->activeSelf()) continue;
    ++cells;
    const Engine::Rect cell = RectOf(row->Child(i));
    EXPECT_GE(cell.min.y, strip.min.y - 0.5f);
    EXPECT_LE(cell.max.y, strip.max.y + 0.5f);
  }
  EXPECT_GT(cells, 10) << "more goods than the strip shows at once";
}

TEST_P(HudLayoutPlay, CaptionsOfTheBarAndTheCatalogueTabsFitAtTheirOwnSize) {
  PlayDriver play({.scene = "Bagdad", .language = GetParam()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  ASSERT_TRUE(play.Click("MainBar/Build"));
  play.Seconds(0.8f);
  std::vector<std::string> captions;
  for (const char* button : {"Zone", "Build", "Work", "Resources", "Tech", "Soldier", "Equipment",
                             "Map", "MainCity", "History", "Save"}) {
    captions.push_back(std::string("MainBar/") + button + "/Caption");
  }
  for (const char* tab : {"All", "Town", "Food", "Production", "Defence"}) {
    captions.push_back(std::string("BuildPanel/Tabs/") + tab + "/Caption");
  }
  for (const std::string& caption : captions) {
    Engine::SceneObject* object = play.Find(caption);
    if (!object) {
      ADD_FAILURE() << caption << " is missing";
      continue;
    }
    EXPECT_EQ(FitsAtItsSize(object), "") << caption;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HudLayoutPlay, testing::Values("en", "zh"));

}  // namespace
}  // namespace Vessaro::Play
