#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Division;
class SoldierAgent;

enum class FormationType { Line = 0, Square = 1, Wedge = 2, Circle = 3, None = 4 };

/// The members of a division with one slot each, laid out around a destination. The layout is
/// recomputed on every change of members, destination, direction, spacing or shape, and each
/// member is sent to its slot; it works with three members or more and a shape other than None.
class Formation {
 public:
  static constexpr float BaseSpace = 0.75f;
  static constexpr double FirstCircleMaxRadius = 10.0;
  static constexpr int minFormNum = 3;
  static constexpr float MaxSpace = 4.5f;

  /// Every formation made, in creation order; formations live as long as the process.
  static std::vector<Formation*>& Formations();

  Formation(Division& division, FormationType type, const glm::vec3& destination,
            const glm::vec3& direction, float space);
  ~Formation();
  Formation(const Formation&) = delete;
  Formation& operator=(const Formation&) = delete;

  Division& GetDivision() const { return *division_; }
  /// Members and their slots, in the order they joined.
  const std::vector<std::pair<Engine::Handle<SoldierAgent>, glm::vec3>>& AgentsSet() const {
    return agents_;
  }
  int AgentsCount() const { return static_cast<int>(agents_.size()); }
  /// Three members or more and a shape.
  bool IsWorking() const { return AgentsCount() >= minFormNum && type_ != FormationType::None; }

  const glm::vec3& Destination() const { return destination_; }
  void SetDestination(const glm::vec3& destination);
  const glm::vec3& Direction() const { return direction_; }
  void SetDirection(const glm::vec3& direction);
  float Space() const { return space_; }
  void SetSpace(float space);
  FormationType Type() const { return type_; }
  void SetType(FormationType type);
  Engine::SceneObject* Target() const { return target_.Get(); }
  void SetTarget(Engine::SceneObject* target);
  SoldierAgent* TargetSoldier() const { return targetSoldier_.Get(); }
  const glm::vec3& TargetLastPosition() const { return targetLastPosition_; }
  void SetTargetLastPosition(const glm::vec3& position) { targetLastPosition_ = position; }
  float StopDistance = 1;
  int Rows() const { return rows_; }
  SoldierAgent* MiddleAgent(int index) const { return middleAgents_[index].Get(); }

  /// The midpoint of the two middle members, each taken at its last known place when gone.
  glm::vec3 Position();
  glm::vec3 GetDestination(const SoldierAgent* agent) const;

  void AddAgent(SoldierAgent* agent);
  void RemoveAgent(SoldierAgent* agent);
  bool Contains(const SoldierAgent* agent) const;
  void UpdateDestination();
  void CalculateAgentsPositions();
  void AgentsSetDestination();

  struct Circles {
    int circles;
    double radius;
  };
  static Circles CalculateCircles(int numTroops, double space, double distance, int circles);

 private:
  static bool Same(const glm::vec3& a, const glm::vec3& b);
  void LayLine();
  void LaySquare();
  void LayWedge();
  void LayCircle();
  void SetMiddle(int slot, int member);

  Division* division_;
  std::vector<std::pair<Engine::Handle<SoldierAgent>, glm::vec3>> agents_;
  glm::vec3 destination_;
  glm::vec3 direction_;
  float space_ = 1.5f;
  int rows_ = 1;
  std::array<Engine::Handle<SoldierAgent>, 2> middleAgents_;
  FormationType type_;
  Engine::Handle<Engine::SceneObject> target_;
  glm::vec3 lastPosition_{0.0f};
  Engine::Handle<SoldierAgent> targetSoldier_;
  glm::vec3 targetLastPosition_{0.0f};
};

/// Checks every formation once a second: re-sends members that drifted from their slots and
/// moves formations after their moving targets.
class FormationAI : public Engine::Component {
 public:
  float Interval = 1.0f;
  float CurrentTime = 0;
  bool isInit = false;

  static void Describe(Engine::Schema<FormationAI>& schema);

  virtual void CheckMove();

 protected:
  void OnCreate() override { isInit = false; }
  void OnUpdate(float frame_time) override;
  void OnDisable() override { StopAllRoutines(); }
};

}  // namespace Vessaro
