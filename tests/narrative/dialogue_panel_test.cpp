#include "narrative/dialogue/dialogue_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "core/definitions/item_data.h"
#include "engine/content/database.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/theme.h"
#include "story_fixture.h"
#include "ui/hud/game_ui.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Events {
namespace {

/// The shipped dialogue box on a canvas, over the runner, answered through its drawn buttons.
class DialogueTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    ASSERT_TRUE(theme.Load(VESSARO_SOURCE_DIR "/content"));
    Engine::Theme::SetCurrent(&theme);
    content = std::make_unique<Engine::ContentDatabase>(VESSARO_SOURCE_DIR "/content");
    Engine::SceneObject* made = content->Instantiate("ui/narrative/dialogue_panel", *canvas_object);
    ASSERT_NE(made, nullptr);
    box = made->GetComponent<DialoguePanel>();
    // Plays no video: it notes the position and keeps the reward, so that a test chooses when the
    // video counts as watched.
    GameUI::rewarded_video.play = [this](const std::string&, std::function<void()> reward,
                                         const std::string& position) {
      offered_at = position;
      reward_video = std::move(reward);
    };
    Frame();
  }
  void TearDown() override {
    // The service is static and its lambda holds this fixture, so it must be cleared before the
    // fixture goes; the same is true of the current theme, which points to a member.
    GameUI::rewarded_video = {};
    Engine::Theme::SetCurrent(nullptr);
    StoryTest::TearDown();
  }

  /// What the box shows of its text so far.
  std::string Text() const { return box->text->text().substr(0, box->text->shown_bytes); }
  Engine::SceneObject* Ok() const { return &box->ok_button->object(); }
  Engine::SceneObject* ChoiceButton(int i) const { return &box->choices[i]->object(); }
  bool Shows(const Engine::SceneObject* widget) const { return widget->activeInHierarchy(); }
  void ClickOk() { Click(At(Ok())); }

  Engine::Theme theme;
  std::unique_ptr<Engine::ContentDatabase> content;
  DialoguePanel* box = nullptr;
  std::string offered_at;
  std::function<void()> reward_video;
};

TEST_F(DialogueTest, TextTypesAtThirtyCharactersASecondAndOkFirstCompletesThenCloses) {
  const std::string ninety(90, 'a');
  AddLine(AddEvent("talk", EventType::AtStart), ninety);
  Begin();
  Run(1);
  ASSERT_TRUE(box->IsVisible());
  // Thirty characters are due after one second; the wide bounds leave room for the frames in which
  // the event starts and the box opens.
  EXPECT_GT(Text().size(), 20u);
  EXPECT_LT(Text().size(), 40u);

  ClickOk();
  EXPECT_EQ(Text(), ninety);
  EXPECT_NE(manager->GetCurrentMessage(), nullptr);
  ClickOk();
  EXPECT_EQ(manager->GetCurrentMessage(), nullptr);
  Run(1);
  EXPECT_FALSE(box->IsVisible());
}

TEST_F(DialogueTest, TypingGoesByCharacterNotByte) {
  AddLine(AddEvent("talk", EventType::AtStart), "井水清甜而冰凉。");
  Begin();
  // Each of these characters takes three bytes in UTF-8, so a length that is not a multiple of 3
  // would mean a character cut in half. Eight frames are about 0.13 seconds, while the eight
  // characters need about 0.27, so the checks fall in the middle of typing.
  for (int i = 0; i < 8; ++i) {
    Frame();
    EXPECT_EQ(Text().size() % 3, 0u) << Text();
  }
  Run(1);
  EXPECT_EQ(Text(), "井水清甜而冰凉。");
}

TEST_F(DialogueTest, TextIsLaidOutAtItsFinalSizeFromTheFirstLetter) {
  // Long enough to wrap and, in a box that shrinks text to fit, to be set smaller than one line.
  std::string long_text;
  // 34 characters forty times make 1360, about 45 seconds of typing, so the text is far from
  // complete when the first layout is taken.
  for (int i = 0; i < 40; ++i) long_text += "The well water is sweet and cold. ";
  AddLine(AddEvent("talk", EventType::AtStart), long_text);
  Begin();
  Frame();
  ASSERT_LT(Text().size(), long_text.size());
  const Engine::TextLayout typing = box->text->Layout();
  ClickOk();
  ASSERT_EQ(Text(), long_text);
  const Engine::TextLayout done = box->text->Layout();
  ASSERT_GT(done.lines.size(), 1u);
  // Equal size and line count show that the layout is made from the whole text, with no jump in
  // size or wrapping as letters appear.
  EXPECT_EQ(typing.pixel_size, done.pixel_size);
  EXPECT_EQ(typing.lines.size(), done.lines.size());
}

TEST_F(DialogueTest, ChoicesWhoseEventCannotRunAreDisabledAndOkStaysWhenNoneCanBeTaken) {
  EventTrigger* spent = AddEvent("spent", EventType::None);
  AddLine(spent, "Spent.");
  EventTrigger* open = AddEvent("open", EventType::None);
  AddLine(open, "Chosen.");
  EventTrigger* ask = AddEvent("ask", EventType::AtStart, /*pause=*/true);
  Engine::SceneObject* line = AddLine(ask, "Which way?");
  auto* first = line->AddComponent<DialogueChoice>();
  first->text = "The spent road";
  first->go_to = spent;
  auto* second = line->AddComponent<DialogueChoice>();
  second->text = "The open road";
  second->go_to = open;
  AddLine(ask, "Afterwards.");
  // One recorded run uses this event up, so the choice that leads to it cannot be taken.
  Record().SetTriggerCount("spent", 1);
  Begin();
  Run(0.2f);

  EXPECT_TRUE(Shows(ChoiceButton(0)));
  EXPECT_FALSE(box->choices[0]->button->interactable);
  EXPECT_TRUE(box->choices[1]->button->interactable);
  // The line has two choices, so the third button stays hidden. OK is hidden too as long as one
  // choice can be taken, since the player is meant to choose.
  EXPECT_FALSE(Shows(ChoiceButton(2)));
  EXPECT_FALSE(Shows(Ok()));

  // With the open road used up as well, OK must close the message.
  Record().SetTriggerCount("open", 1);
  // Buttons are decided when a message is set, so the same line is handed over again to make the
  // box see the new count.
  box->SetDialogue(manager->GetCurrentLine(), manager->GetCurrentMessage());
  Frame();
  ASSERT_TRUE(Shows(Ok()));
  // The road opens again while the message is up, as when the price arrives in the stock: the
  // buttons keep what they showed, so the OK shown must still close the message.
  Record().SetTriggerCount("open", 0);
  Run(1);
  ClickOk();
  Run(0.3f);
  // OK leads on to the next line of the same event, not into the road that has opened again.
  EXPECT_EQ(shown.back(), "Afterwards.");
  // "Afterwards." has 11 characters and needs about 0.37 seconds, so after 0.3 this click only
  // completes the text; the one after the next Run closes it.
  ClickOk();
  Run(1);
  ClickOk();
  Run(0.5f);
  EXPECT_FALSE(manager->IsRunning());
  EXPECT_FALSE(game->paused_gameplay);
}

TEST_F(DialogueTest, TakingAChoiceStartsItsEvent) {
  EventTrigger* open = AddEvent("open", EventType::None);
  AddLine(open, "Chosen.");
  Engine::SceneObject* line = AddLine(AddEvent("ask", EventType::AtStart), "Which way?");
  auto* choice = line->AddComponent<DialogueChoice>();
  choice->text = "Go";
  choice->go_to = open;
  Begin();
  Run(0.2f);
  // About 6 of the 10 characters are typed by now: a choice can be taken without waiting for the
  // text.
  Click(At(ChoiceButton(0)));
  Run(0.2f);
  EXPECT_EQ(manager->GetCurrent(), open);
  EXPECT_EQ(shown.back(), "Chosen.");
}

TEST_F(DialogueTest, EnemyWavesOfferASkipThatEndsTheEventAsARun) {
  EventTrigger* waves = AddEvent("enemy_waves", EventType::AtStart, /*pause=*/true);
  AddLine(waves, "Raiders on the road!");
  AddLine(waves, "They are here.");
  Begin();
  Run(0.2f);
  ASSERT_TRUE(Shows(box->normal_ad_button.Get()));
  EXPECT_EQ(box->normal_ad_text->text(), DialoguePanel::kSkipBattleCaption);

  // Without a video service the offer does nothing.
  auto service = std::exchange(GameUI::rewarded_video.play, nullptr);
  Click(At(box->normal_ad_button.Get()));
  EXPECT_TRUE(manager->IsRunning());
  GameUI::rewarded_video.play = std::move(service);

  Click(At(box->normal_ad_button.Get()));
  EXPECT_EQ(offered_at, DialoguePanel::kAdPosition);
  ASSERT_TRUE(reward_video);
  // Nothing is skipped by the click alone; the event ends when the reward is called.
  reward_video();
  Run(0.5f);
  EXPECT_FALSE(manager->IsRunning());
  // The second line was passed over, yet the event counts as run and releases the pause, just as
  // if it had been played to its end.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(Record().GetTriggerCount("enemy_waves"), 1);
  EXPECT_FALSE(game->paused_gameplay);
}

TEST_F(DialogueTest, ALegendWhoseLineTookWhatItAskedForOffersTheInvitation) {
  ItemData bread;
  bread.id = "bread";
  Engine::SceneObject* store = world.CreateObject("Stock");
  store->SetActive(false);
  store->AddComponent<Inventory>();
  store->SetActive(true);
  // The numbers matter: 25 loaves satisfy the condition of at least 20, and paying 20 leaves 5.
  // Asked again after the payment, the condition would fail, yet the invitation must still be
  // offered.
  Inventory::GetGlobal()->AddItem(&bread, 25);

  EventTrigger* joins = AddEvent("joins", EventType::None);
  AddLine(joins, "He stays.");
  EventTrigger* legend = AddEvent(DialoguePanel::kLegendOfFarhad, EventType::AtStart);
  AddLine(legend, "A stonecutter comes down from the hills.");
  Engine::SceneObject* fed = AddLine(legend, "Twenty loaves vanish.");
  EventCondition* enough = AddCondition(fed, NarrativeConditionType::HasItem);
  enough->value_data = &bread;
  enough->oper = NarrativeConditionOperator::GreaterEqual;
  enough->value_int = 20;
  EventEffect* eat = AddEffect(fed, NarrativeEffectType::PayItem);
  eat->value_data = &bread;
  eat->value_int = 20;
  auto* stay = fed->AddComponent<DialogueChoice>();
  stay->text = "Stay with us";
  stay->go_to = joins;
  Begin();
  Run(0.2f);
  EXPECT_FALSE(Shows(box->normal_ad_button.Get())) << "the first line asks for nothing";
  // The first line has 40 characters, about 1.3 seconds of typing, so after three seconds a single
  // OK closes it.
  Run(3);
  ClickOk();
  Run(0.3f);
  ASSERT_EQ(shown.back(), "Twenty loaves vanish.");
  ASSERT_TRUE(Shows(box->normal_ad_button.Get()));
  EXPECT_EQ(box->normal_ad_text->text(), DialoguePanel::kInviteCaption);

  Click(At(box->normal_ad_button.Get()));
  ASSERT_TRUE(reward_video);
  // The reward starts the event that the line's choice leads to, with no click on the choice
  // itself.
  reward_video();
  Run(0.2f);
  EXPECT_EQ(shown.back(), "He stays.");
  EXPECT_EQ(manager->GetCurrent(), joins);
}

TEST_F(DialogueTest, BonusVideoRepeatsTheGiftsOfTheLineThatEarnedIt) {
  ItemData dates;
  dates.id = "dates";
  ItemData salt;
  salt.id = "salt";
  Engine::SceneObject* store = world.CreateObject("Stock");
  store->SetActive(false);
  store->AddComponent<Inventory>();
  store->SetActive(true);

  EventTrigger* next = AddEvent("next", EventType::None);
  Engine::SceneObject* later = AddLine(next, "Salt for you too.");
  EventEffect* salt_gift = AddEffect(later, NarrativeEffectType::GainItem);
  salt_gift->value_data = &salt;
  EventTrigger* gift = AddEvent("gift", EventType::AtStart);
  Engine::SceneObject* line = AddLine(gift, "Take these dates.");
  EventEffect* dates_gift = AddEffect(line, NarrativeEffectType::GainItem);
  dates_gift->value_data = &dates;
  dates_gift->value_int = 5;
  auto* thanks = line->AddComponent<DialogueChoice>();
  thanks->text = "Thank you";
  thanks->go_to = next;
  Begin();
  Run(0.2f);
  // Moves on to a line that has a gift of its own, so the box must remember which line earned the
  // bonus.
  Click(At(ChoiceButton(0)));
  Run(0.2f);
  ASSERT_EQ(shown.back(), "Salt for you too.");
  ASSERT_TRUE(Shows(box->add_bonus_ad.Get()));

  Click(At(box->add_bonus_ad.Get()));
  ASSERT_TRUE(reward_video);
  reward_video();
  Inventory* stock = Inventory::GetGlobal();
  // The dates are given twice, 5 + 5, and the salt of the line now showing once. A bonus taken
  // from the current line would give 5 and 2.
  EXPECT_EQ(stock->CountItem(&dates), 10);
  EXPECT_EQ(stock->CountItem(&salt), 1);
  // The offer is gone after one reward, so the gift cannot be repeated again.
  EXPECT_FALSE(box->add_bonus_ad->activeSelf());
}

}  // namespace
}  // namespace Vessaro::Events
