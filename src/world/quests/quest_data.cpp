/*
 * Answers questions about quests and passes on requests to change them. The definitions are loaded
 * and sorted once into `quest_list`, while status and progress are read from the save on every
 * call. Changes go through the QuestManager, which raises the events, and are dropped when there
 * is none. The list queries filter by status and then by the player's language, so a quest and its
 * translated twin do not both appear.
 */
#include "world/quests/quest_data.h"

#include <algorithm>

#include "core/definitions/craft_data.h"
#include "core/save/save_quest_data.h"
#include "engine/platform/language.h"
#include "world/quests/quest_manager.h"

namespace Vessaro {
namespace {

bool IsLoaded(std::string_view quest_id) {
  return std::any_of(QuestData::quest_list.begin(), QuestData::quest_list.end(),
                     [&](const QuestData* quest) { return quest->quest_id == quest_id; });
}

/// A quest and its translated twin share their status; the lists hold the one told in the
/// player's language, or the untranslated one where that language has no twin.
bool IsToldInThisLanguage(const QuestData& quest) {
  // The language is read at each call, so a change of language shows in the next query.
  const std::string twin = SaveQuestData::TwinId(quest.quest_id, Engine::CurrentLanguage());
  if (quest.quest_id == twin) return true;
  // A quest whose status is kept under another id is a translation, and here one for a language
  // other than the player's.
  if (SaveQuestData::KeptId(quest.quest_id) != quest.quest_id) return false;
  // What remains is the untranslated quest. It is listed when there is no twin, or when the twin's
  // definition is not loaded; with a loaded twin it gives way, and the twin passes the first test
  // instead.
  return twin.empty() || !IsLoaded(twin);
}

// Returns a new list in the order of `quest_list`, so a caller may change quest statuses while
// walking through it.
template <typename Test>
std::vector<QuestData*> QuestsWhere(Test test) {
  std::vector<QuestData*> found;
  for (QuestData* quest : QuestData::quest_list) {
    if (test(quest->GetQuestStatus()) && IsToldInThisLanguage(*quest)) found.push_back(quest);
  }
  return found;
}

/// Quests sort like the craftable definitions: by sort order, then by title.
bool SortsBefore(const QuestData* a, const QuestData* b) {
  // The title matters only between equal sort orders: 1 comes before 2 whatever the titles are.
  if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
  return TitleSortsBefore(a->title, b->title);
}

}  // namespace

void QuestData::Describe(Engine::Schema<QuestData>& schema) {
  schema.Field("quest_id", &QuestData::quest_id)
      .Field("icon", &QuestData::icon)
      .Field("title", &QuestData::title)
      .Field("optionTitle", &QuestData::optionTitle)
      .Field("desc", &QuestData::desc)
      .Field("sort_order", &QuestData::sort_order);
}

void QuestData::Start() {
  if (QuestManager* manager = QuestManager::Get()) manager->StartQuest(this);
}
void QuestData::Complete() {
  if (QuestManager* manager = QuestManager::Get()) manager->CompleteQuest(this);
}
void QuestData::Fail() {
  if (QuestManager* manager = QuestManager::Get()) manager->FailQuest(this);
}
void QuestData::Cancel() {
  if (QuestManager* manager = QuestManager::Get()) manager->CancelQuest(this);
}
void QuestData::AddQuestProgress(std::string_view progress, int value) {
  if (QuestManager* manager = QuestManager::Get()) manager->AddQuestProgress(this, progress, value);
}
void QuestData::SetQuestProgress(std::string_view progress, int value) {
  if (QuestManager* manager = QuestManager::Get()) manager->SetQuestProgress(this, progress, value);
}

// Without a save every quest reads as 0, so IsStarted is false.
int QuestData::GetQuestStatus() const {
  const SaveQuestData* quests = SaveQuestData::Get();
  return quests ? quests->GetQuestStatus(quest_id) : 0;
}
// Any status above 0 counts, not just the active one.
bool QuestData::IsStarted() const { return GetQuestStatus() > 0; }
bool QuestData::IsActive() const { return GetQuestStatus() == SaveQuestData::kActive; }
bool QuestData::IsCompleted() const { return GetQuestStatus() == SaveQuestData::kCompleted; }
bool QuestData::IsFailed() const { return GetQuestStatus() == SaveQuestData::kFailed; }
int QuestData::GetQuestProgress(std::string_view progress) const {
  const SaveQuestData* quests = SaveQuestData::Get();
  return quests ? quests->GetQuestProgress(quest_id, progress) : 0;
}

// Replaces the whole list. Sorting here is what gives all the queries their order, as none of them
// sorts again.
void QuestData::Load(std::string_view folder) {
  quest_list = ReadDefinitionsOf<QuestData>(folder);
  std::sort(quest_list.begin(), quest_list.end(), SortsBefore);
}

// Matches the exact id and does not look for a translated twin. Null for an unknown id; if an id
// occurs twice, the first in sort order wins.
QuestData* QuestData::Get(std::string_view actor_id) {
  if (!QuestManager::Get()) return nullptr;
  for (QuestData* quest : quest_list) {
    if (quest->quest_id == actor_id) return quest;
  }
  return nullptr;
}

std::vector<QuestData*> QuestData::GetAllActive() {
  return QuestsWhere([](int status) { return status == SaveQuestData::kActive; });
}
std::vector<QuestData*> QuestData::GetAllStarted() {
  return QuestsWhere([](int status) { return status > 0; });
}
std::vector<QuestData*> QuestData::GetAllActiveOrCompleted() {
  return QuestsWhere([](int status) {
    return status == SaveQuestData::kActive || status == SaveQuestData::kCompleted;
  });
}
std::vector<QuestData*> QuestData::GetAllActiveOrFailed() {
  return QuestsWhere([](int status) {
    return status == SaveQuestData::kActive || status == SaveQuestData::kFailed;
  });
}

}  // namespace Vessaro
