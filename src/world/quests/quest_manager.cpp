/*
 * Guards the changes of quest status: a quest must not have started yet to be started, and must be
 * active to be completed, failed or cancelled. Each accepted change is written to the save first
 * and announced by its event afterwards, so listeners already read the new status. A null quest or
 * a missing save makes the changing calls do nothing. Progress is passed to the save without an
 * event.
 */
#include "world/quests/quest_manager.h"

#include "core/save/save_quest_data.h"
#include "engine/content/schema.h"
#include "world/quests/quest_data.h"

namespace Vessaro {

void QuestManager::Describe(Engine::Schema<QuestManager>&) {}

void QuestManager::StartQuest(QuestData* quest) {
  SaveQuestData* quests = SaveQuestData::Get();
  // Any status above 0 stops a second start, and with it a second event.
  if (!quest || !quests || quests->GetQuestStatus(quest->quest_id) > 0) return;
  quests->StartQuest(quest->quest_id);
  onQuestStart.Raise(quest);
}

void QuestManager::Settle(QuestData* quest, int status, Engine::Event<QuestData*>& event) {
  SaveQuestData* quests = SaveQuestData::Get();
  // A quest that has been completed can no longer fail, and settling it twice raises only one
  // event.
  if (!quest || !quests || !quests->IsQuestActive(quest->quest_id)) return;
  // Written under the kept id, so that a quest and its translated twin share the result.
  quests->quests_status.Set(SaveQuestData::KeptId(quest->quest_id), status);
  event.Raise(quest);
}

void QuestManager::CompleteQuest(QuestData* quest) {
  Settle(quest, SaveQuestData::kCompleted, onQuestComplete);
}
void QuestManager::FailQuest(QuestData* quest) {
  Settle(quest, SaveQuestData::kFailed, onQuestFail);
}
void QuestManager::CancelQuest(QuestData* quest) {
  Settle(quest, SaveQuestData::kNone, onQuestCancel);
}

int QuestManager::GetQuestStatus(const QuestData* quest) const {
  return quest ? quest->GetQuestStatus() : 0;
}

// The quest's status is not looked at here, unlike in Settle.
void QuestManager::SetQuestProgress(const QuestData* quest, std::string_view progress, int value) {
  SaveQuestData* quests = SaveQuestData::Get();
  if (quest && quests) quests->SetQuestProgress(quest->quest_id, progress, value);
}

void QuestManager::AddQuestProgress(const QuestData* quest, std::string_view progress, int value) {
  SaveQuestData* quests = SaveQuestData::Get();
  if (quest && quests) quests->AddQuestProgress(quest->quest_id, progress, value);
}

int QuestManager::GetQuestProgress(const QuestData* quest, std::string_view progress) const {
  return quest ? quest->GetQuestProgress(progress) : 0;
}

}  // namespace Vessaro
