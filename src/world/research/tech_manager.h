#pragma once

#include "core/definitions/types.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class CraftData;
class GroupData;
class Interactable;
class Selectable;
class TechData;

/// Runs every research of the colony over game time, completes technologies with their rewards
/// and answers what the completed technologies add to units and buildings.
class TechManager : public Engine::Component {
 public:
  static constexpr const char* kBasicGroup = "tech_basic";
  static constexpr const char* kFolkLiterature = "tech_folk_literature";
  static constexpr const char* kMathematicalStatistic = "tech_mathematical_statistic";
  static constexpr const char* kRewardItem = "gold";
  static constexpr float kBasicHappiness = 6;
  static constexpr float kAdvancedHappiness = 9;
  static constexpr float kFolkLiteratureHappiness = 20;
  static constexpr int kStatisticGold = 900;

  Engine::Event<TechData*> OnTechComplete;
  /// Raised with every technology that completes, for the notification feed.
  static inline Engine::Event<TechData*> onAnyTechComplete;

  static inline Engine::Handle<TechManager> instance;

  static void Describe(Engine::Schema<TechManager>& schema);
  static TechManager* Get();

  void StartTechResearch(TechData* tech);
  void CancelTechResearch(TechData* tech);
  void AddTechProgress(TechData* tech, float speed);
  void CompleteTech(TechData* tech);
  bool IsTechCompleted(const TechData* tech) const;
  bool IsTechResearch(const TechData* tech) const;
  bool IsTechStarted(const TechData* tech) const;
  float GetTechProgress(const TechData* tech) const;
  float GetTechProgressPercent(const TechData* tech) const;
  int CountTechs(const GroupData* group) const;

  /// The sum of the completed technologies' values of that kind which reach the receiver and the
  /// target (object or definition); any of them may be null.
  float GetTechBonus(BonusType type, const Selectable* receiver = nullptr,
                     const Selectable* target = nullptr, const CraftData* itarget = nullptr) const;
  int GetTechBonusInt(BonusType type, const Selectable* receiver = nullptr,
                      const Selectable* target = nullptr, const CraftData* itarget = nullptr) const;

  bool HasTechRequirements(const TechData* tech) const;
  bool HasTechCost(const TechData* tech) const;
  bool CanBeResearched(const TechData* tech) const;
  void PayTechCost(const TechData* tech);

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void RewardColony(const TechData& tech);
};

}  // namespace Vessaro
