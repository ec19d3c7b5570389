#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/localized.h"
#include "engine/content/asset.h"
#include "engine/content/references.h"

namespace Vessaro {

/// An authored goal of the campaign. Its status and counters live in the save; what it does comes
/// from the narrative events that drive it.
class QuestData : public Engine::Asset {
 public:
  std::string quest_id;
  Engine::SpriteRef icon;
  std::string title;
  OptionTexts optionTitle;
  std::string desc;
  int sort_order = 0;

  static void Describe(Engine::Schema<QuestData>& schema);

  const std::string& GetTitle() const { return Localized(title, optionTitle); }
  const std::string& GetDesc() const { return desc; }

  void Start();
  void Complete();
  void Fail();
  void Cancel();
  void AddQuestProgress(std::string_view progress, int value);
  void SetQuestProgress(std::string_view progress, int value);

  bool IsStarted() const;
  bool IsActive() const;
  bool IsCompleted() const;
  bool IsFailed() const;
  int GetQuestStatus() const;
  int GetQuestProgress(std::string_view progress) const;

  static inline std::vector<QuestData*> quest_list;
  static void Load(std::string_view folder);
  /// Null while no quest manager is registered.
  static QuestData* Get(std::string_view actor_id);
  static std::vector<QuestData*>& GetAll() { return quest_list; }
  static std::vector<QuestData*> GetAllActive();
  static std::vector<QuestData*> GetAllStarted();
  static std::vector<QuestData*> GetAllActiveOrCompleted();
  static std::vector<QuestData*> GetAllActiveOrFailed();
};

}  // namespace Vessaro
