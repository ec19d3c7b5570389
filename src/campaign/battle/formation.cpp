/*
 * Lays a division's members out in a line, square, wedge or circle around a destination and sends
 * each one to its slot. Changing the destination, direction, space, type or membership leads to
 * UpdateDestination, which drops dead entries, computes the slots and hands them to the members'
 * movers. FormationAI drives this over time: at each interval it walks the shared list that
 * formations join on construction, re-sends those that are far from their destination, and moves
 * those with a target after it. A member's place in the list decides its slot, so joining and
 * leaving can shift others.
 */
#include "campaign/battle/formation.h"

#include <algorithm>
#include <cmath>

#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "engine/actors/ai.h"
#include "engine/content/schema.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {

// The list is built on first use, so it exists before the first constructor adds to it. It holds
// plain pointers and owns nothing; the destructor takes each entry out.
std::vector<Formation*>& Formation::Formations() {
  static std::vector<Formation*> all;
  return all;
}

Formation::Formation(Division& division, FormationType type, const glm::vec3& destination,
                     const glm::vec3& direction, float space)
    : division_(&division),
      destination_(destination),
      direction_(direction),
      space_(space),
      type_(type) {
  Formations().push_back(this);
}

Formation::~Formation() { std::erase(Formations(), this); }

// Compares squared lengths, so points closer than about 0.00001 units count as equal. The setters
// use this to avoid laying out again for an unchanged value.
bool Formation::Same(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

bool Formation::Contains(const SoldierAgent* agent) const {
  return std::any_of(agents_.begin(), agents_.end(),
                     [&](const auto& entry) { return entry.first.Get() == agent; });
}

void Formation::SetDestination(const glm::vec3& destination) {
  if (Same(destination, destination_)) return;
  destination_ = destination;
  if (type_ != FormationType::None) UpdateDestination();
}

// The stored direction has unit length, so slot offsets scale with the space alone. A near-zero
// input becomes the zero vector instead of being divided by its tiny length.
void Formation::SetDirection(const glm::vec3& direction) {
  if (Same(direction, direction_)) return;
  const float length = glm::length(direction);
  direction_ = length > 1e-5f ? direction / length : glm::vec3(0);
  if (type_ != FormationType::None) UpdateDestination();
}

void Formation::SetSpace(float space) {
  // Clamping comes before the comparison, so asking twice for more than MaxSpace lays out only
  // once.
  const float clamped = std::clamp(space, BaseSpace, MaxSpace);
  if (clamped == space_) return;
  space_ = clamped;
  if (type_ != FormationType::None) UpdateDestination();
}

void Formation::SetType(FormationType type) {
  if (type == type_) return;
  type_ = type;
  if (type != FormationType::None) UpdateDestination();
}

void Formation::SetTarget(Engine::SceneObject* target) {
  if (target == target_.Get()) return;
  target_ = target;
  if (target) {
    // Records the starting point from which CheckMove measures the target's next movement.
    targetLastPosition_ = target->transform().position();
    if (SoldierAgent* agent = SoldierAgent::Find(target)) targetSoldier_ = agent;
    // The first destination is the target's own position; StopDistance is applied once CheckMove
    // sees the target move. Clearing the target leaves the destination as it was.
    SetDestination(target->transform().position());
  } else {
    targetSoldier_.Reset();
  }
}

// The centre is the midpoint of the two middle members chosen by the layout. A missing one is
// replaced by the last result, so with both gone the position stays put. Each call stores its
// result, so it isn't a pure query.
glm::vec3 Formation::Position() {
  auto at = [this](int slot) {
    SoldierAgent* agent = middleAgents_[static_cast<std::size_t>(slot)].Get();
    if (agent && !agent->object().IsBeingDestroyed()) return agent->object().transform().position();
    return lastPosition_;
  };
  const glm::vec3 p0 = at(0);
  const glm::vec3 p1 = at(1);
  lastPosition_ = (p0 + p1) / 2.0f;
  return lastPosition_;
}

glm::vec3 Formation::GetDestination(const SoldierAgent* agent) const {
  for (const auto& [member, slot] : agents_) {
    if (member.Get() == agent) return slot;
  }
  // An agent that isn't a member gets the formation's own destination.
  return destination_;
}

void Formation::AddAgent(SoldierAgent* agent) {
  if (!agent || Contains(agent)) return;
  // The slot starts as the place where the agent stands, so it is meaningful even if no layout
  // replaces it.
  agents_.emplace_back(agent, agent->object().transform().position());
  UpdateDestination();
}

void Formation::RemoveAgent(SoldierAgent* agent) {
  if (!agent || !Contains(agent)) return;
  std::erase_if(agents_, [&](const auto& entry) { return entry.first.Get() == agent; });
  UpdateDestination();
}

void Formation::UpdateDestination() {
  // Members destroyed without leaving (never in a running scene) hold no slot.
  std::erase_if(agents_, [](const auto& entry) { return !entry.first; });
  if (!IsWorking()) return;
  CalculateAgentsPositions();
  AgentsSetDestination();
}

void Formation::CalculateAgentsPositions() {
  // Below the minimum the old slots and middle members stay, and UpdateDestination still sends
  // members to those slots.
  if (AgentsCount() < minFormNum) return;
  rows_ = 0;
  // Cleared first because a layout may fill only some of these, and an old member must not linger
  // as the centre.
  middleAgents_[0].Reset();
  middleAgents_[1].Reset();
  switch (type_) {
    case FormationType::Line: LayLine(); break;
    case FormationType::Square: LaySquare(); break;
    case FormationType::Wedge: LayWedge(); break;
    case FormationType::Circle: LayCircle(); break;
    case FormationType::None: break;
  }
}

void Formation::SetMiddle(int slot, int member) {
  // A member number past the end, as a partly filled square can produce, leaves the slot empty,
  // and Position falls back on its last result.
  if (member >= 0 && member < AgentsCount())
    middleAgents_[static_cast<std::size_t>(slot)] = agents_[static_cast<std::size_t>(member)].first;
}

void Formation::LayLine() {
  const int n = AgentsCount();
  // The horizontal perpendicular of the direction, along which the line spreads.
  const glm::vec3 left(-direction_.z, 0, direction_.x);
  // With four members the offsets are -2, -1, 0 and 1 steps, and members 2 and 1 are the middle
  // pair.
  const int middle = n / 2;  // slots stand whole steps away from the middle one
  for (int k = 0; k < n; ++k)
    agents_[static_cast<std::size_t>(k)].second =
        destination_ + left * space_ * static_cast<float>(k - middle);
  rows_ = 1;
  if (n % 2 == 1) {
    SetMiddle(0, (n - 1) / 2);
    SetMiddle(1, (n - 1) / 2);
  } else {
    SetMiddle(0, n / 2);
    SetMiddle(1, n / 2 - 1);
  }
}

void Formation::LaySquare() {
  const int n = AgentsCount();
  // The side is the square root rounded up: seven members give c = 3 and h = 1, so member 5 falls
  // in row 1, column 2, one step to the side of the destination.
  const int c = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  const int h = c / 2;
  const glm::vec3 left(-direction_.z, 0, direction_.x);
  for (int k = 0; k < n; ++k) {
    const int r = k / c;
    const int q = k - r * c;
    agents_[static_cast<std::size_t>(k)].second = destination_ +
                                                  left * space_ * static_cast<float>(q - h) +
                                                  direction_ * space_ * static_cast<float>(r - h);
  }
  rows_ = c;
  if (c % 2 == 1) {
    SetMiddle(0, (c * c - 1) / 2);
    SetMiddle(1, (c * c - 1) / 2);
  } else {
    // Picks two diagonal neighbours at the centre: for c = 4 these are members 5 and 10.
    SetMiddle(0, (c / 2 - 1) * (c + 1));
    SetMiddle(1, (c / 2) * (c + 1));
  }
}

void Formation::LayWedge() {
  const int n = AgentsCount();
  int k = 0;
  for (int r = 0; k < n; ++r) {
    // Row r holds r + 1 members centred on the tip, so six members fill rows of 1, 2 and 3, the
    // last at offsets -1, 0 and 1. The tip stands on the destination and serves as both middle
    // members.
    for (int j = 0; j <= r && k < n; ++j, ++k) {
      agents_[static_cast<std::size_t>(k)].second =
          destination_ + glm::vec3(1, 0, 0) * space_ * (static_cast<float>(j) - r / 2.0f) +
          glm::vec3(0, 0, 1) * space_ * static_cast<float>(r);
    }
    rows_ = r + 1;
  }
  SetMiddle(0, 0);
  SetMiddle(1, 0);
}

Formation::Circles Formation::CalculateCircles(int numTroops, double space, double distance,
                                               int circles) {
  constexpr double kTwoPi = 6.283185307179586;
  // Solves for the inner radius at which the circumferences of c rings, each `distance` wider than
  // the last, add up to numTroops * space. Twelve troops at space 2 and distance 1 need 3.82 with
  // one ring and 1.41 with two, so adding rings shrinks it. The count must start at 1 or more, as
  // it is a divisor.
  auto radius = [&](int c) { return numTroops * space / (c * kTwoPi) - (c - 1) * distance / 2.0; };
  double r = radius(circles);
  while (r > FirstCircleMaxRadius) {
    ++circles;
    r = radius(circles);
  }
  return {circles, r};
}

void Formation::LayCircle() {
  const int n = AgentsCount();
  // The gap between rings is half the space at BaseSpace and widens faster than the space does.
  const float d = space_ * 0.5f + (space_ - BaseSpace);
  const Circles rings = CalculateCircles(n, space_, d, 1);
  rows_ = rings.circles;
  float rho = static_cast<float>(rings.radius);
  constexpr float kTwoPi = 6.2831855f;
  int placed = 0;
  for (int k = 1; placed < n; ++k) {
    int m;
    if (k < rings.circles) {
      m = static_cast<int>(std::floor(rho * kTwoPi / space_));
    } else {
      // The last ring takes everyone left over, spread evenly. Its first member and the one
      // halfway round stand roughly opposite, so their midpoint lies near the centre.
      m = n - placed;
      SetMiddle(0, placed);
      SetMiddle(1, placed + (n - placed) / 2);
    }
    if (m >= 1) {
      const float step = 360.0f / static_cast<float>(m);
      for (int j = 0; j < m && placed < n; ++j, ++placed) {
        const float theta = glm::radians(static_cast<float>(j) * step);
        agents_[static_cast<std::size_t>(placed)].second =
            destination_ + glm::vec3(rho * std::cos(theta), 0, rho * std::sin(theta));
      }
    }
    rho += d;
    if (k >= rings.circles && placed < n) break;
  }
}

void Formation::AgentsSetDestination() {
  // Sending members to their slots can run any handler; walk a copy.
  const auto members = agents_;
  for (const auto& [member, slot] : members) {
    SoldierAgent* agent = member.Get();
    if (!agent) continue;
    Engine::Actors::AIBrain* brain = agent->Brain();
    // Members without a brain or a mover keep their slot but aren't sent to it.
    if (!brain) continue;
    if (Engine::Actors::AIMovement* mover = brain->Mover()) mover->SetDestination(slot, true);
  }
}

// FormationAI

void FormationAI::Describe(Engine::Schema<FormationAI>& schema) {
  schema.Field("Interval", &FormationAI::Interval);
}

void FormationAI::OnUpdate(float) { CheckMove(); }

void FormationAI::CheckMove() {
  const float now = world().time();
  if (now - CurrentTime < Interval) return;
  // Walks a copy, so a formation created during the pass can't invalidate the iteration.
  for (Formation* formation : std::vector(Formation::Formations())) {
    if (!formation->IsWorking()) continue;
    if (!isInit) {
      formation->UpdateDestination();
      isInit = true;
    } else if (glm::distance(formation->Position(), formation->Destination()) >
               formation->Space()) {
      formation->UpdateDestination();
    }
    Engine::SceneObject* target = formation->Target();
    if (!target) continue;
    SoldierAgent* soldier = formation->TargetSoldier();
    // A dead soldier is dropped as target, and the formation keeps its current destination.
    if (soldier && !soldier->IsAlive()) {
      formation->SetTarget(nullptr);
      continue;
    }
    const glm::vec3 p = target->transform().position();
    const glm::vec3 moved = p - formation->TargetLastPosition();
    // The squared movement since the previous pass is compared, so a StopDistance of 4 needs more
    // than 0.2 units.
    const bool has_moved = glm::dot(moved, moved) > formation->StopDistance * 0.01f;
    formation->SetTargetLastPosition(p);
    if (!has_moved) continue;
    // Followers face the way their leader faces; otherwise the formation faces from its centre
    // towards the target.
    const glm::vec3 direction = formation->GetDivision().Command() == Commands::FollowLeader
                                    ? target->transform().forward()
                                    : p - formation->Position();
    formation->SetDirection(direction);
    // Needs the direction set just before, already normalised: a target at x = 10 approached along
    // +x with StopDistance 3 gives a destination at x = 7.
    formation->SetDestination(p - formation->Direction() * formation->StopDistance);
  }
  CurrentTime = now;
}

}  // namespace Vessaro
