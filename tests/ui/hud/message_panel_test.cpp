/*
 * Checks the message feed: its order, its limit of ten, its wording by language and the channels
 * it listens to. Messages arrive directly through SetMessageData or as a definition raised on a
 * channel, are kept in datas and appear as rows after a frame, newest on top. The fixture leaves
 * the feed hidden, so a test that reads rows calls Show(true) and steps a frame first.
 */
#include "ui/hud/message_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definitions/construction_data.h"
#include "core/definitions/unit_data.h"
#include "engine/platform/language.h"
#include "engine/widgets/widget_fixture.h"
#include "units/needs/colonist_attribute.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"

namespace Vessaro {
namespace {

// Channels are definitions, which outlive every scene.
TechDataEventSO tech_channel;
ConstructionDataEventSO built_channel;
ColonistDataEventSO dying_channel;
GroupDataEventSO short_channel;

/// A feed with a row template of an icon and a text, shown at once.
class FeedTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Engine::SetCurrentLanguage("en");
    Engine::SceneObject* holder = Widget(canvas_object, "Feed", {0, 0}, {400, 600});
    // Inactive until the channels are assigned, as the feed receives from them only while active.
    holder->SetActive(false);
    holder->AddComponent<Engine::CanvasGroup>();
    Engine::SceneObject* rows = Widget(holder, "Rows", {0, 0}, {400, 600});
    auto* grid = rows->AddComponent<Engine::VerticalStack>();
    // The template that message_line points to. It lies beside Rows, not in it, so it takes no
    // place in the stack.
    Engine::SceneObject* line = Widget(holder, "Line", {0, 0}, {400, 40});
    auto* row = line->AddComponent<MessageLine>();
    row->icon = line->GetComponent<Engine::UiImage>();
    Engine::SceneObject* text = Widget(line, "Text", {0, 0}, {360, 40});
    row->message = text->AddComponent<Engine::Label>();

    feed = holder->AddComponent<MessagePanel>();
    feed->grid = grid;
    feed->message_line = line;
    feed->DefaultIcon.path = "icons/default.png";
    feed->TechCompleteIcon.path = "icons/tech.png";
    feed->techCompleteEvent = &tech_channel;
    feed->constructionCompleteEvent = &built_channel;
    feed->colonistDyingEvent = &dying_channel;
    feed->groupSumLowEvent = &short_channel;
    holder->SetActive(true);
  }
  void TearDown() override { Engine::SetCurrentLanguage("en"); }

  /// The texts of the rows on screen, top first.
  std::vector<std::string> Rows() {
    // message_lines is in display order; empty entries and inactive rows are skipped.
    std::vector<std::string> shown;
    for (auto& row : feed->message_lines) {
      if (row && row->object().activeSelf()) shown.push_back(row->message->text());
    }
    return shown;
  }
  // The texts are the numbers 1 to count in posting order, so the rows show which message came
  // when.
  void Post(int count) {
    for (int i = 1; i <= count; ++i) feed->SetMessageData(std::to_string(i), MessageType::None);
  }

  MessagePanel* feed = nullptr;
};

TEST_F(FeedTest, NewestFirstAndOldestDroppedWhenFull) {
  feed->Show(true);
  Post(3);
  Frame();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"3", "2", "1"}));

  Post(7);  // messages 1..7 again: ten in all
  Frame();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1", "3", "2", "1"}));

  feed->SetMessageData(std::string("11"), MessageType::None);
  feed->SetMessageData(std::string("12"), MessageType::None);
  Frame();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], "12");
  EXPECT_EQ(rows[1], "11");
  // Posted in order: 1 to 3, 1 to 7, 11, 12. Of these twelve the first 1 and 2 go, so the bottom
  // row is the 3 of the first batch.
  EXPECT_EQ(rows[9], "3") << "the two oldest are gone";
}

TEST_F(FeedTest, DefinitionsSpeakTheCurrentLanguageAndTakeTheirIcons) {
  TechData tech;
  tech.title = "Irrigation";
  tech.optionTitle = {std::string("灌溉")};
  feed->Show(true);
  feed->SetMessageData(std::string("old"), MessageType::Diplomacy);
  feed->SetMessageData(&tech, MessageType::None);
  Frame();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Irrigation successfully developed !", "old"}));
  // The icon follows from the kind of definition, since the message type was None.
  EXPECT_EQ(feed->message_lines[0]->icon->sprite, "icons/tech.png");
  EXPECT_EQ(feed->message_lines[1]->icon->sprite, "icons/default.png") << "no own icon";

  // Chinese has its own sentence and takes the name from optionTitle; French falls back to English
  // in both parts.
  for (const char* code : {"zh", "fr"}) {
    Engine::SetCurrentLanguage(code);
    EXPECT_EQ(MessageLine::SentenceOf(&tech),
              std::string(code) == "zh" ? "灌溉研制成功！" : "Irrigation successfully developed !");
  }
}

TEST_F(FeedTest, ChannelsReachOnlyAnActiveFeed) {
  TechData tech;
  tech.title = "Mills";
  Frame();  // the feed starts hidden and goes inactive
  EXPECT_FALSE(feed->object().activeSelf());
  // The feed is inactive, so this message is lost. The direct post on the next line is kept and
  // appears once the feed is shown.
  tech_channel.RaiseEvent(&tech);
  feed->SetMessageData(std::string("kept"), MessageType::None);
  feed->Show(true);
  Frame();
  EXPECT_EQ(Rows(), std::vector<std::string>{"kept"});
  tech_channel.RaiseEvent(&tech);
  Frame();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Mills successfully developed !", "kept"}));
}

TEST_F(FeedTest, TheColonysNewsReachesItsChannels) {
  Construction* site = world.CreateObject("Site")->AddComponent<Construction>();
  ConstructionData house;
  house.title = "House";
  site->data = &house;
  ColonistData farmer;
  farmer.title = "Farmer";
  GroupData food;
  food.title = "Food";
  TechData mills;
  mills.title = "Mills";
  feed->Show(true);
  Frame();

  // These are the world's own events, not the channels of the fixture. The construction event
  // carries the site, whose data supplies the title; the others carry the definition.
  TechManager::onAnyTechComplete.Raise(&mills);
  Construction::onAnyConstructionComplete.Raise(*site);
  ColonistAttribute::onAnyColonistDying.Raise(&farmer);
  Inventory::onAnyGroupSumLow.Raise(&food);
  Frame();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Food is almost depleted!", "Farmer is about to die!",
                                              "House successfully built !",
                                              "Mills successfully developed !"}));
}

TEST(FeedRing, EarlyPostsAndNoRoomAreSafe) {
  Engine::World world;
  Engine::SceneObject* holder = world.CreateObject("Feed");
  holder->SetActive(false);
  auto* feed = holder->AddComponent<MessagePanel>();
  holder->SetActive(true);
  // This feed has been given no grid and no row template, so the check is on the stored message.
  feed->SetMessageData(std::string("before the first frame"), MessageType::None);
  EXPECT_EQ(feed->datas.size(), 1u);

  holder->SetActive(false);
  auto* empty = world.CreateObject("Empty")->AddComponent<MessagePanel>();
  empty->message_lists_max = 0;
  empty->object().SetActive(false);
  // The feed was active when the limit changed, so it is switched off and on to become active
  // again with room for none.
  empty->object().SetActive(true);
  empty->SetMessageData(std::string("nowhere"), MessageType::None);
  EXPECT_TRUE(empty->datas.empty());
  world.Step(0.1f);
}

}  // namespace
}  // namespace Vessaro
