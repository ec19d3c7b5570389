#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/save/ordered_map.h"

namespace Vessaro {

/// The quest part of the save: a status per quest id and named progress counters.
struct SaveQuestData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveQuestData";
  /// The languages whose story tells its quests under ids of their own, "<id>_<language>".
  static constexpr std::string_view kTranslatedLanguages[] = {"zh"};

  enum Status : std::int32_t { kNone = 0, kActive = 1, kCompleted = 2, kFailed = 3 };

  OrderedMap<std::string, std::int32_t> quests_status;
  /// Keyed by the quest id, "-" and the counter's name.
  OrderedMap<std::string, std::int32_t> quests_progress;

  /// The record of the current save; null when no game is in memory.
  static SaveQuestData* Get();

  /// The id a quest is kept under: a quest of a translated story is the same quest as the one it
  /// translates, so that a game continued in another language goes on with its quests.
  static std::string_view KeptId(std::string_view quest_id);
  /// The translated twin of a quest in that language, "<id>_<language>"; "" for a language that
  /// tells its quests under their own ids.
  static std::string TwinId(std::string_view quest_id, std::string_view language);
  /// Folds what an older save kept under a translated quest's own id into the quest it
  /// translates; a quest played in both languages keeps the furthest status and counters.
  void FixData();

  std::int32_t GetQuestStatus(std::string_view quest_id) const;
  bool IsQuestStarted(std::string_view quest_id) const { return GetQuestStatus(quest_id) > 0; }
  bool IsQuestActive(std::string_view quest_id) const {
    return GetQuestStatus(quest_id) == kActive;
  }
  bool IsQuestCompleted(std::string_view quest_id) const {
    return GetQuestStatus(quest_id) == kCompleted;
  }
  bool IsQuestFailed(std::string_view quest_id) const {
    return GetQuestStatus(quest_id) == kFailed;
  }

  /// Only from none or cancelled.
  void StartQuest(std::string_view quest_id);
  /// These three only from a started quest (active, completed or failed).
  void CompleteQuest(std::string_view quest_id);
  void FailQuest(std::string_view quest_id);
  void CancelQuest(std::string_view quest_id);

  std::int32_t GetQuestProgress(std::string_view quest_id, std::string_view progress) const;
  void AddQuestProgress(std::string_view quest_id, std::string_view progress, std::int32_t value);
  void SetQuestProgress(std::string_view quest_id, std::string_view progress, std::int32_t value);
  bool IsQuestProgressCompleted(std::string_view quest_id, std::string_view progress,
                                std::int32_t max) const;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("quests_status", self.quests_status);
    visit("quests_progress", self.quests_progress);
  }
};

}  // namespace Vessaro
