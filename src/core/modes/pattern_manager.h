#pragma once

#include <functional>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class AttributeData;

/// The mode a game is played in, kept in the save as the custom int "GamePattern".
enum class GamePattern {
  FreePattern = 0,
  TowerDefensePattern = 1,
  CivilizationAchievementPattern = 2,
  TradeTycoonPattern = 3,
};

/// Bends the rules of a colony scene for the game's mode: scales the need rates and the workshop
/// speeds, and sets how many random technologies are offered.
class PatternManager : public Engine::Component {
 public:
  static constexpr float kTowerDefenseWorkSpeed = 4;
  static constexpr float kTowerDefenseNeedRate = 0.45f;
  static constexpr float kCivilizationNeedRate = 1.5f;
  static constexpr float kTradeTycoonNeedRate = 0.5f;
  static constexpr int kTradeTycoonRandomTechs = 5;

  ::Vessaro::GamePattern GamePattern = ::Vessaro::GamePattern::FreePattern;
  std::vector<AttributeData*> attributes;
  /// Templates that carry a workshop; their worker speed is scaled, so every later copy works
  /// at the mode's pace.
  std::vector<Engine::TemplateRef> factorys;

  static inline Engine::Handle<PatternManager> instance;
  /// The worker speed of the workshop on an object, or null when it has none; the workshops fill
  /// this in.
  static inline std::function<float*(Engine::SceneObject&)> factory_work_speed;

  static void Describe(Engine::Schema<PatternManager>& schema);
  static PatternManager* Get() { return instance.Get(); }

  /// Puts every value a mode may scale back to what was authored, then applies the current
  /// mode's factors once.
  void OnDifferentPattern();

 protected:
  void OnCreate() override;
};

}  // namespace Vessaro
