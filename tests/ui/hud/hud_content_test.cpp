/*
 * Loads the game's HUD content and theme and drives them with clicks at widget positions, so a
 * child renamed in the content shows up here. The first test joins the speed strip, the offer and
 * the message feed under one canvas; the second fills the slots and the black screen directly.
 * Both rely on the fixture making the theme current before the pieces are instantiated.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/platform/language.h"
#include "engine/widgets/widget_fixture.h"
#include "ui/hud/game_ui.h"
#include "ui/hud/message_panel.h"
#include "ui/widgets/craft_slot.h"
#include "ui/widgets/small_widgets.h"

namespace Vessaro {
namespace {

/// The shipped HUD pieces, loaded from the game's own content and driven by clicks.
class HudContent : public WidgetTest {
 protected:
  void SetUp() override {
    // The theme becomes current before the base set-up runs. If loading fails, the assertion
    // leaves SetUp here.
    ASSERT_TRUE(theme.Load(VESSARO_SOURCE_DIR "/content"));
    Engine::Theme::SetCurrent(&theme);
    WidgetTest::SetUp();
  }
  // The global pointer refers to a member of the fixture and must not outlive it.
  void TearDown() override { Engine::Theme::SetCurrent(nullptr); }

  Engine::Theme theme;
  Engine::ContentDatabase content{VESSARO_SOURCE_DIR "/content"};
};

TEST_F(HudContent, SpeedButtonsAndTheFeedToggleAnswerClicks) {
  // Set before the content is instantiated, since the captions below are expected in Chinese; the
  // last line of the test switches to English.
  Engine::SetCurrentLanguage("zh");
  SaveData::NewGame("hud_content");
  auto* game = world.CreateObject("Game")->AddComponent<TheGame>();
  // The canvas joins the strip to its speed offer, which lies above the panels.
  canvas_object->SetActive(false);
  Engine::SceneObject* strip = content.Instantiate("ui/hud/game_ui", *canvas_object);
  Engine::SceneObject* notice = content.Instantiate("ui/hud/speed_offer", *canvas_object);
  Engine::SceneObject* feed = content.Instantiate("ui/hud/message_panel", *canvas_object);
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(feed, nullptr);
  strip->GetComponent<GameUI>()->AdNotice = notice;
  canvas_object->SetActive(true);
  Frame();
  Frame();
  EXPECT_EQ(strip->FindChild("Clock/DayCaption")->GetComponent<Engine::Label>()->text(), "天数");
  EXPECT_FALSE(notice->activeSelf());

  Click(At(strip->FindChild("Speed/Pause")));
  EXPECT_FLOAT_EQ(game->GetSpeedMultiplier(), 0);
  EXPECT_TRUE(strip->FindChild("Speed/Pause/Lit")->activeSelf());
  // A new save has not unlocked this speed, so the click opens the offer instead.
  Click(At(strip->FindChild("Speed/X2")));
  ASSERT_TRUE(notice->activeSelf());
  EXPECT_EQ(notice->FindChild("Content")->GetComponent<Engine::Label>()->text(),
            "观看广告解锁临时10分钟");
  // Its "Not now" is pointed at the strip by the colony canvas (the trade play test answers it).
  strip->GetComponent<GameUI>()->CloseAdNotice();
  EXPECT_FALSE(notice->activeSelf());
  Click(At(strip->FindChild("Speed/X1")));
  EXPECT_FLOAT_EQ(game->GetSpeedMultiplier(), 1);

  MessagePanel* panel = MessagePanel::Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->object().activeSelf());
  // The toggle takes clicks while the panel is inactive, so the panel can't be one of its
  // ancestors.
  Click(At(feed->FindChild("Toggle")));
  panel->SetMessageData(std::string("商队到达"), MessageType::Diplomacy);
  Frame();
  ASSERT_EQ(panel->message_lines.size(), 1u);
  EXPECT_TRUE(panel->message_lines[0]->object().activeSelf());
  EXPECT_EQ(panel->message_lines[0]->icon->sprite, "ui/inline_sprite_6.png");
  Engine::SetCurrentLanguage("en");
}

TEST_F(HudContent, SlotsAndTheBlackScreenFillTheirParts) {
  ItemData bread;
  bread.title = "Bread";
  bread.icon.path = "icons/items/bread.png";
  auto* craft =
      content.Instantiate("ui/widgets/craft_slot", *canvas_object)->GetComponent<CraftSlot>();
  auto* item =
      content.Instantiate("ui/widgets/item_slot", *canvas_object)->GetComponent<ItemSlot>();
  auto* black =
      content.Instantiate("ui/hud/black_panel", *canvas_object)->GetComponent<BlackPanel>();
  Frame();
  craft->SetSlot(&bread, 12);
  // A quantity of 0 hides the number but keeps the icon.
  item->SetSlot(&bread, 0);
  EXPECT_EQ(craft->quantity->text(), "12");
  EXPECT_EQ(craft->title->text(), "Bread");
  EXPECT_EQ(item->icon->sprite, "icons/items/bread.png");
  EXPECT_FALSE(item->quantity->enabled());
  black->ShowText("Day 2", true);
  EXPECT_EQ(black->text->text(), "Day 2");
}

}  // namespace
}  // namespace Vessaro
