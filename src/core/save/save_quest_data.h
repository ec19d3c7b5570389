#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/save/ordered_map.h"

namespace Vessaro {

/// The quest part of the save: a status per quest id and named progress counters.
struct SaveQuestData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveQuestData";

  enum Status : std::int32_t { kNone = 0, kActive = 1, kCompleted = 2, kFailed = 3 };

  OrderedMap<std::string, std::int32_t> quests_status;
  /// Keyed by the quest id, "-" and the counter's name.
  OrderedMap<std::string, std::int32_t> quests_progress;

  /// The record of the current save; null when no game is in memory.
  static SaveQuestData* Get();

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
