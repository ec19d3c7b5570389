#pragma once

#include <string_view>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace Vessaro {

class QuestData;

/// Changes the status of quests and tells who listens.
class QuestManager : public Engine::Component {
 public:
  Engine::Event<QuestData*> onQuestStart;
  Engine::Event<QuestData*> onQuestComplete;
  Engine::Event<QuestData*> onQuestFail;
  Engine::Event<QuestData*> onQuestCancel;

  static inline Engine::Handle<QuestManager> instance;
  static void Describe(Engine::Schema<QuestManager>& schema);
  /// The registered manager, without searching the scene.
  static QuestManager* Get() { return instance.Get(); }

  void StartQuest(QuestData* quest);
  void CompleteQuest(QuestData* quest);
  void FailQuest(QuestData* quest);
  void CancelQuest(QuestData* quest);
  int GetQuestStatus(const QuestData* quest) const;
  void SetQuestProgress(const QuestData* quest, std::string_view progress, int value);
  void AddQuestProgress(const QuestData* quest, std::string_view progress, int value);
  int GetQuestProgress(const QuestData* quest, std::string_view progress) const;

 protected:
  void OnCreate() override { instance = this; }

 private:
  /// Moves an active quest to a new status and raises the event.
  void Settle(QuestData* quest, int status, Engine::Event<QuestData*>& event);
};

}  // namespace Vessaro
