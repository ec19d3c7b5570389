#include "core/save/save_quest_data.h"

#include <fmt/format.h>

#include "core/save/save_data.h"

namespace Vessaro {
namespace {

std::string ProgressKey(std::string_view quest_id, std::string_view progress) {
  return fmt::format("{}-{}", quest_id, progress);
}

}  // namespace

SaveQuestData* SaveQuestData::Get() {
  SaveData* save = SaveData::Get();
  return save ? &save->quest_data : nullptr;
}

std::int32_t SaveQuestData::GetQuestStatus(std::string_view quest_id) const {
  const std::int32_t* status = quests_status.Find(quest_id);
  return status ? *status : kNone;
}

void SaveQuestData::StartQuest(std::string_view quest_id) {
  if (GetQuestStatus(quest_id) <= 0) quests_status.Set(quest_id, kActive);
}

void SaveQuestData::CompleteQuest(std::string_view quest_id) {
  if (IsQuestStarted(quest_id)) quests_status.Set(quest_id, kCompleted);
}

void SaveQuestData::FailQuest(std::string_view quest_id) {
  if (IsQuestStarted(quest_id)) quests_status.Set(quest_id, kFailed);
}

void SaveQuestData::CancelQuest(std::string_view quest_id) {
  if (IsQuestStarted(quest_id)) quests_status.Set(quest_id, kNone);
}

std::int32_t SaveQuestData::GetQuestProgress(std::string_view quest_id,
                                             std::string_view progress) const {
  const std::int32_t* value = quests_progress.Find(ProgressKey(quest_id, progress));
  return value ? *value : 0;
}

void SaveQuestData::AddQuestProgress(std::string_view quest_id, std::string_view progress,
                                     std::int32_t value) {
  quests_progress[ProgressKey(quest_id, progress)] += value;
}

void SaveQuestData::SetQuestProgress(std::string_view quest_id, std::string_view progress,
                                     std::int32_t value) {
  quests_progress.Set(ProgressKey(quest_id, progress), value);
}

bool SaveQuestData::IsQuestProgressCompleted(std::string_view quest_id, std::string_view progress,
                                             std::int32_t max) const {
  const std::int32_t* value = quests_progress.Find(ProgressKey(quest_id, progress));
  return value && *value >= max;
}

}  // namespace Vessaro
