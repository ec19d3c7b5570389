/*
 * Runs the pause menu, the history pages, the debug grant panel and the used-item slot inside a
 * colony set up by the base fixture. Most tests open a screen from its template, click its buttons
 * by path, let frames pass and then read the game data, the stock or the current scene. The slot
 * test builds its object by hand and calls the handlers directly. Changes carry over within a
 * test, so the order of clicks and grants matters.
 */
#include "ui/pause/pause_menu.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "core/game/scene_nav.h"
#include "core/save/save_services.h"
#include "engine/log/log.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text_field.h"
#include "ui/colony_panel_fixture.h"
#include "ui/settings/help_panel.h"

namespace Vessaro {
namespace {

class PauseScreens : public ColonyPanelTest {
 protected:
  void SetUp() override {
    // The start scene's name joins the list before the base set-up runs, since the exit test ends
    // in that scene.
    scenes_.names.emplace_back(PauseMenu::kStartScene);
    ColonyPanelTest::SetUp();
  }
  // Reads the state through the hierarchy, so a child under an inactive parent counts as not
  // shown. The path must exist, because the result of the search is used unchecked.
  bool Shown(Engine::SceneObject* root, std::string_view path) {
    return root->FindChild(path)->activeInHierarchy();
  }
};

TEST_F(PauseScreens, TheMenuHoldsThePauseAndANewGameAsksFirst) {
  Engine::SceneObject* root = Open("ui/pause/pause_menu");
  auto* menu = root->GetComponent<PauseMenu>();
  auto* settings = world_->scene().CreateObject("Settings", canvas_)->AddComponent<UIPanel>();
  menu->SettingPanel = settings;
  menu->Show(false);
  settings->Show(true);
  Frames(20);
  EXPECT_TRUE(Game().IsPaused());
  Click(root, "Window/Back");
  Frames(20);
  EXPECT_FALSE(Game().IsPaused());
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(settings->IsVisible()) << "closing the menu closes the settings";

  // Day 5 is the marker that tells the two answers apart: No must leave it, and Yes must bring the
  // day back to 1.
  Data().day = 5;
  menu->Show(true);
  Click(root, "Window/New");
  Frames(20);
  Click(root, "Window/ConfirmNew/No");
  Frames(20);
  EXPECT_EQ(Data().day, 5) << "declined";
  EXPECT_FALSE(Shown(root, "Window/ConfirmNew"));
  Click(root, "Window/New");
  Frames(20);
  Click(root, "Window/ConfirmNew/Yes");
  Frames(2);
  EXPECT_EQ(Data().day, 1) << "a new game in the same colony";
  EXPECT_EQ(SceneNav::GetCurrentScene(), "Bagdad");
}

TEST_F(PauseScreens, ExitSavesBeforeLeavingAndStaysWhenTheSaveFails) {
  Engine::SceneObject* root = Open("ui/pause/pause_menu");
  root->GetComponent<PauseMenu>()->Show(true);
  Frames(2);
  // The name is kept from before the exit, because the save is looked up and loaded by it once the
  // menu has left the colony.
  const std::string name = SaveData::GetFileLoaded();

  // Only the folder differs from the working services; the preferences stay valid, so the failure
  // comes from the save itself.
  SaveServices broken;
  broken.folder = folder_.File("gone/away");
  broken.preferences = preferences_.get();
  SetSaveServices(broken);
  // The capture must exist before the click, or the message logged during it would be missed.
  Engine::Log::Capture log;
  Click(root, "Window/Exit");
  Frames(2);
  EXPECT_EQ(SceneNav::GetCurrentScene(), "Bagdad") << "nothing saved, nothing left";
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(log.Contains("could not be saved"));

  SaveServices fixed;
  fixed.folder = folder_.Path();
  fixed.preferences = preferences_.get();
  SetSaveServices(fixed);
  // Set after the failed attempt, so a 7 read back can only come from the second exit's save.
  Data().day = 7;
  Click(root, "Window/Exit");
  Frames(2);
  EXPECT_EQ(SceneNav::GetCurrentScene(), PauseMenu::kStartScene);
  ASSERT_TRUE(std::filesystem::exists(SavePath(name)));
  // Dropping the loaded data first makes the day below come from the file and not from memory.
  SaveData::Unload();
  ASSERT_NE(SaveData::Load(name), nullptr);
  EXPECT_EQ(Data().day, 7);
}

TEST_F(PauseScreens, HistoryPagesWrapBothWays) {
  Engine::SceneObject* root = Open("ui/pause/history_panel");
  auto* history = root->GetComponent<HistoryPanel>();
  history->Show(true);
  ASSERT_EQ(history->pages.size(), 3u);
  // Gives the index of the single active page, -1 when none is active and 99 when several are.
  // With pages 0 and 2 active, shown becomes 0 and then 99, which matches no expected page.
  auto page = [&] {
    int shown = -1;
    for (std::size_t i = 0; i < history->pages.size(); ++i) {
      if (history->pages[i]->object().activeSelf()) shown = shown == -1 ? static_cast<int>(i) : 99;
    }
    return shown;
  };
  EXPECT_EQ(page(), 0);
  for (int expected : {1, 2, 0}) {
    Click(root, "Next");
    EXPECT_EQ(page(), expected);
  }
  Click(root, "Previous");
  EXPECT_EQ(page(), 2) << "back from the first page to the last";

  HistoryPanel empty;  // a panel without pages turns nothing
  empty.OnNextPage();
  EXPECT_EQ(empty.index, 0);
}

TEST_F(PauseScreens, DebugGrantAddsWhatFitsAndIgnoresTheRest) {
  ItemData& coin = Item("coin");
  Engine::SceneObject* root = Open("ui/pause/cheat_panel");
  root->GetComponent<CheatPanel>()->Show(true);
  // Fills both fields, presses the button and returns the coins then in stock, not the amount
  // granted. The id may name something else, but the count is still of coins, so a refused grant
  // shows as an unchanged number.
  auto grant = [&](const std::string& id, const std::string& quantity) {
    root->FindChild("ItemId")->GetComponent<Engine::TextField>()->SetText(id);
    root->FindChild("Quantity")->GetComponent<Engine::TextField>()->SetText(quantity);
    Click(root, "Grant");
    return stock_->CountItem(&coin);
  };
  EXPECT_EQ(grant("coin", "100"), 100);
  // 100 - 105 is -5, so the entry is removed and the count reads 0, not -5.
  EXPECT_EQ(grant("coin", "-105"), 0);
  EXPECT_FALSE(Stock().items.Contains(std::string("coin"))) << "an entry at 0 or below goes";
  EXPECT_EQ(grant("Coin", "5"), 0) << "ids are exact";
  EXPECT_EQ(grant("", "5"), 0);
  // The stock is empty here, so the largest int just fits; one more coin would overflow and is
  // refused whole.
  EXPECT_EQ(grant("coin", "2147483647"), INT_MAX);
  EXPECT_EQ(grant("coin", "1"), INT_MAX) << "a sum past the largest count adds nothing";

  // An empty value marks a text that must be refused, which keeps a refusal distinct from a typed
  // 0.
  struct Typed {
    std::string text;
    std::optional<int> value;
  };
  // A leading sign is allowed, but the whole text must be one number that fits an int: -2147483648
  // is the lowest that does, and 2147483648 is one past the highest. Trailing letters, a leading
  // space and a lone sign are refused.
  for (const Typed& typed : std::vector<Typed>{{"100", 100},
                                               {"+7", 7},
                                               {"-5", -5},
                                               {"-2147483648", INT_MIN},
                                               {"2147483648", std::nullopt},
                                               {"99999999999999999999", std::nullopt},
                                               {"12abc", std::nullopt},
                                               {" 5", std::nullopt},
                                               {"-", std::nullopt},
                                               {"", std::nullopt}}) {
    EXPECT_EQ(CheatPanel::ParseQuantity(typed.text), typed.value) << "\"" << typed.text << "\"";
  }
}

TEST_F(PauseScreens, UsedItemSlotCountsBetweenZeroAndWhatIsThere) {
  Engine::SceneObject* object = world_->scene().CreateObject("Used", canvas_);
  object->AddComponent<Engine::RectTransform>();
  auto* slot = object->AddComponent<UsedItemSlot>();
  // Walks the addresses of the two fields, so the loop can store a new button in each.
  for (auto* button : {&slot->add, &slot->subtract}) {
    Engine::SceneObject* made = world_->scene().CreateObject("Button", object);
    made->AddComponent<Engine::RectTransform>();
    *button = made->AddComponent<Engine::Button>();
  }
  Engine::SceneObject* label = world_->scene().CreateObject("Quantity", object);
  label->AddComponent<Engine::RectTransform>();
  slot->quantity = label->AddComponent<Engine::Label>();
  slot->SetSlot(&Item("dates"), 3);
  EXPECT_EQ(slot->quantity->text(), "3/0");
  // Three adds reach the 3 that are there and switch add off; three subtracts return to 0 and
  // switch subtract off.
  for (int i = 0; i < 3; ++i) slot->OnClickAdd();
  EXPECT_FALSE(slot->add->interactable);
  EXPECT_TRUE(slot->subtract->interactable);
  for (int i = 0; i < 3; ++i) slot->OnClickSubtract();
  EXPECT_TRUE(slot->add->interactable);
  EXPECT_FALSE(slot->subtract->interactable);
  EXPECT_EQ(slot->used_item_num, 0);
  EXPECT_EQ(slot->quantity->text(), "3/0") << "the buttons leave the label";
}

}  // namespace
}  // namespace Vessaro
