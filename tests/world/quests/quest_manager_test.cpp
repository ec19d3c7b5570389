/*
 * Drives a QuestManager through starting, completing, failing and cancelling quests and checks
 * what ends up in the saved quest data. The fixture writes down the name of each event raised, so
 * a test can compare the stored status with what listeners were told. Status and counters are kept
 * in SaveQuestData by quest id, not in the QuestData, which is why tests clear or look up entries
 * there. The last test swaps the global quest list and the language, and has to put both back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/save_quest_data.h"
#include "engine/platform/language.h"
#include "world/quests/quest_data.h"
#include "world/quests/quest_manager.h"
#include "world/workshops/economy_fixture.h"

namespace Vessaro {
namespace {

class Quests : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    manager = world_->scene().CreateObject("Quests")->AddComponent<QuestManager>();
    quest.quest_id = "caravan";
    // The four events share one type, so one handler serves them all and the address of the event
    // decides which name it records.
    for (auto* event : {&manager->onQuestStart, &manager->onQuestComplete, &manager->onQuestFail,
                        &manager->onQuestCancel}) {
      const char* name = event == &manager->onQuestStart      ? "start"
                         : event == &manager->onQuestComplete ? "complete"
                         : event == &manager->onQuestFail     ? "fail"
                                                              : "cancel";
      event->Subscribe([this, name](QuestData* which) {
        // This holds for events about the fixture's own quest alone; a test that moves another
        // quest has to clear the subscriptions first.
        EXPECT_EQ(which, &quest);
        raised.emplace_back(name);
      });
    }
  }

  void Apply(const std::string& operation) {
    if (operation == "start") manager->StartQuest(&quest);
    if (operation == "complete") manager->CompleteQuest(&quest);
    if (operation == "fail") manager->FailQuest(&quest);
    if (operation == "cancel") manager->CancelQuest(&quest);
  }

  QuestManager* manager = nullptr;
  QuestData quest;
  std::vector<std::string> raised;
};

// Completed and failed are final: a later start or fail changes nothing and raises nothing.
// Cancelling goes back to kNone, from which the quest can be started again.
TEST_F(Quests, OnlyAnActiveQuestMovesOnAndEveryMoveIsTold) {
  struct Case {
    std::vector<std::string> before;
    std::string operation;
    int status;
    bool told;
  };
  const std::vector<Case> cases = {
      {{}, "start", SaveQuestData::kActive, true},
      {{"start"}, "start", SaveQuestData::kActive, false},
      {{}, "complete", SaveQuestData::kNone, false},
      {{"start"}, "complete", SaveQuestData::kCompleted, true},
      {{"start"}, "fail", SaveQuestData::kFailed, true},
      {{"start", "complete"}, "fail", SaveQuestData::kCompleted, false},
      {{"start", "fail"}, "start", SaveQuestData::kFailed, false},
      {{"start"}, "cancel", SaveQuestData::kNone, true},
      {{"start", "cancel"}, "start", SaveQuestData::kActive, true},
  };
  for (const Case& c : cases) {
    // The saved status outlives a case, so without this the second case would begin with the quest
    // already active from the first.
    SaveQuestData::Get()->quests_status.Erase(quest.quest_id);
    for (const std::string& step : c.before) Apply(step);
    // Drops the events of the preparing steps, so that the count below is for the tested operation
    // alone.
    raised.clear();
    Apply(c.operation);
    const std::string label = c.operation + " after " + std::to_string(c.before.size());
    EXPECT_EQ(quest.GetQuestStatus(), c.status) << label;
    EXPECT_EQ(raised.size(), c.told ? 1u : 0u) << label;
  }
  manager->StartQuest(nullptr);
  EXPECT_EQ(manager->GetQuestStatus(nullptr), 0);
}

TEST_F(Quests, CountersAddUpUnderTheQuestIdAndOutliveACancel) {
  manager->StartQuest(&quest);
  manager->AddQuestProgress(&quest, "kills", 3);
  manager->AddQuestProgress(&quest, "kills", 3);
  EXPECT_EQ(manager->GetQuestProgress(&quest, "kills"), 6);
  // The key is the quest id, a hyphen and the counter's name.
  EXPECT_NE(SaveQuestData::Get()->quests_progress.Find("caravan-kills"), nullptr);
  manager->CancelQuest(&quest);
  manager->StartQuest(&quest);
  EXPECT_EQ(quest.GetQuestProgress("kills"), 6);
  manager->SetQuestProgress(&quest, "kills", 1);
  EXPECT_EQ(quest.GetQuestProgress("kills"), 1);
  // The three are start, cancel and start; the two additions and the set left no event.
  EXPECT_EQ(raised.size(), 3u) << "counters raise nothing";
}

// A quest and its Chinese twin move together, and the quest lists hold the one of the player's
// language: a game saved in one language goes on in the other.
TEST_F(Quests, ATwinMovesWithItsQuestAndTheListsHoldTheOneOfThePlayersLanguage) {
  QuestData twin;
  // Nothing but the ids ties the two quests together: "caravan" and "caravan_zh".
  twin.quest_id = "caravan_zh";
  QuestData untranslated;
  untranslated.quest_id = "escort";
  const std::vector<QuestData*> kept = QuestData::quest_list;
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): kept while the language changes
  const std::string language = Engine::CurrentLanguage();
  QuestData::quest_list = {&quest, &twin, &untranslated};
  int started = 0;
  // The fixture's handlers expect the event to carry its own quest and would fail on the twin.
  // Fail and cancel are not raised here, so their handlers can stay.
  manager->onQuestStart.Clear();
  manager->onQuestComplete.Clear();
  manager->onQuestStart.Subscribe([&](QuestData*) { ++started; });

  manager->StartQuest(&twin);
  manager->AddQuestProgress(&twin, "kills", 2);
  manager->StartQuest(&untranslated);
  EXPECT_TRUE(quest.IsActive());
  EXPECT_EQ(quest.GetQuestProgress("kills"), 2);
  manager->StartQuest(&quest);
  EXPECT_EQ(started, 2) << "the quest was already started as its twin";

  Engine::SetCurrentLanguage("en");
  // A quest without a twin is listed in both languages; of a pair, one is listed.
  EXPECT_EQ(QuestData::GetAllActive(), (std::vector<QuestData*>{&quest, &untranslated}));
  Engine::SetCurrentLanguage("zh");
  EXPECT_EQ(QuestData::GetAllActive(), (std::vector<QuestData*>{&twin, &untranslated}));
  manager->CompleteQuest(&twin);
  EXPECT_TRUE(quest.IsCompleted());
  EXPECT_EQ(QuestData::GetAllActiveOrCompleted(), (std::vector<QuestData*>{&twin, &untranslated}));

  // The list holds pointers to quests local to this test, so it must be put back before they go.
  // The checks above are EXPECTs, which let a failing test still get here.
  Engine::SetCurrentLanguage(language);
  QuestData::quest_list = kept;
}

}  // namespace
}  // namespace Vessaro
