/*
 * Keeps quest statuses and progress counters under one id per quest, whichever language's id the
 * caller passes. Status calls reduce the id with KeptId and counter calls build their key with
 * ProgressKey, which does the same. FixData moves entries stored under translated ids to those
 * keys; until it has run on an older record, the other methods do not see such entries.
 */
#include "core/save/save_quest_data.h"

#include <fmt/format.h>

#include "core/save/save_data.h"

namespace Vessaro {
namespace {

// The id is reduced first, so "q1_zh" and "q1" with counter "kills" both give "q1-kills".
std::string ProgressKey(std::string_view quest_id, std::string_view progress) {
  return fmt::format("{}-{}", SaveQuestData::KeptId(quest_id), progress);
}

/// How far a quest has come: a settled quest is further than an active one, which is further
/// than one never started.
int Reach(std::int32_t status) { return status == SaveQuestData::kActive ? 1 : status > 0 ? 2 : 0; }

/// A counter's key with a translated quest's id in it ("<id>_zh-<counter>") as kept.
std::string KeptProgressKey(const std::string& key) {
  // The text before the marker is joined to the rest from its final dash. In "q1_zh-kills" the
  // marker "_zh-" is at 2, so "q1" and "-kills" give "q1-kills".
  for (std::string_view language : SaveQuestData::kTranslatedLanguages) {
    const std::string marker = fmt::format("_{}-", language);
    const std::size_t at = key.find(marker);
    if (at != std::string::npos && at > 0)
      return key.substr(0, at) + key.substr(at + marker.size() - 1);
  }
  return key;
}

}  // namespace

SaveQuestData* SaveQuestData::Get() {
  SaveData* save = SaveData::Get();
  return save ? &save->quest_data : nullptr;
}

// The result is a view into the argument, so it is valid only as long as that text. "q1_zh" gives
// "q1", while "_zh" alone stays as it is because nothing would be left.
std::string_view SaveQuestData::KeptId(std::string_view quest_id) {
  for (std::string_view language : kTranslatedLanguages) {
    const std::size_t suffix = language.size() + 1;
    if (quest_id.size() > suffix && quest_id.ends_with(language) &&
        quest_id[quest_id.size() - suffix] == '_')
      return quest_id.substr(0, quest_id.size() - suffix);
  }
  return quest_id;
}

std::string SaveQuestData::TwinId(std::string_view quest_id, std::string_view language) {
  for (std::string_view translated : kTranslatedLanguages) {
    // Reducing the id first keeps the suffix from doubling: "q1_zh" asked for in "zh" gives
    // "q1_zh" again.
    if (translated == language) return fmt::format("{}_{}", KeptId(quest_id), language);
  }
  return "";
}

void SaveQuestData::FixData() {
  for (const std::string& key : quests_status.Keys()) {
    const std::string_view kept = KeptId(key);
    if (kept == key) continue;
    const std::int32_t twin = *quests_status.Find(key);
    const std::int32_t* own = quests_status.Find(kept);
    // On equal reach the quest's own entry stays, so own failed against twin completed remains
    // failed. Own active against twin completed becomes completed.
    if (!own || Reach(twin) > Reach(*own)) quests_status.Set(kept, twin);
    quests_status.Erase(key);
  }
  for (const std::string& key : quests_progress.Keys()) {
    const std::string counter = KeptProgressKey(key);
    if (counter == key) continue;
    const std::int32_t twin = *quests_progress.Find(key);
    const std::int32_t* own = quests_progress.Find(counter);
    // The larger counter wins and the two are not added: own 3 and twin 5 give 5.
    if (!own || twin > *own) quests_progress.Set(counter, twin);
    quests_progress.Erase(key);
  }
}

std::int32_t SaveQuestData::GetQuestStatus(std::string_view quest_id) const {
  const std::int32_t* status = quests_status.Find(KeptId(quest_id));
  return status ? *status : kNone;
}

void SaveQuestData::StartQuest(std::string_view quest_id) {
  if (GetQuestStatus(quest_id) <= 0) quests_status.Set(KeptId(quest_id), kActive);
}

void SaveQuestData::CompleteQuest(std::string_view quest_id) {
  if (IsQuestStarted(quest_id)) quests_status.Set(KeptId(quest_id), kCompleted);
}

void SaveQuestData::FailQuest(std::string_view quest_id) {
  if (IsQuestStarted(quest_id)) quests_status.Set(KeptId(quest_id), kFailed);
}

void SaveQuestData::CancelQuest(std::string_view quest_id) {
  // The entry stays with status kNone, and the progress counters are not touched, so a restarted
  // quest finds its old counts.
  if (IsQuestStarted(quest_id)) quests_status.Set(KeptId(quest_id), kNone);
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
  // A counter that was never set is not complete even when max is 0, although GetQuestProgress
  // reports it as 0.
  return value && *value >= max;
}

}  // namespace Vessaro
