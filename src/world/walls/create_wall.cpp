/*
 * Turns a pointer drag into a row of wall segments. Arming activates the tool, subscribes to press
 * and release and creates a build ghost. A press fixes the first pole, the frame updates add
 * segments while the stock can pay, and a release or an empty stock ends the drag. Ending it
 * deactivates the object, so the tool must be armed again for the next wall.
 */
#include "world/walls/create_wall.h"

#include <cmath>

#include "core/definitions/construction_data.h"
#include "core/input/the_controls.h"
#include "engine/content/schema.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/objects/spawn_helpers.h"
#include "world/placement/buildable.h"

using Vessaro::Construction;
using Vessaro::Inventory;
using Vessaro::TheControls;

void CreateWall::Describe(Engine::Schema<CreateWall>& schema) {
  schema.Field("data", &CreateWall::data)
      .Operation("Arm", &CreateWall::Arm)
      .Operation("setStart", &CreateWall::setStart);
}

// Rounds to whole units with halves going up: 2.5 becomes 3 and -2.5 becomes -2, where std::round
// would give -3.
glm::vec3 CreateWall::snapPosition(const glm::vec3& original) {
  return {std::floor(original.x + 0.5f), std::floor(original.y + 0.5f),
          std::floor(original.z + 0.5f)};
}

void CreateWall::Arm(Vessaro::ConstructionData* wall) {
  object().SetActive(true);
  setStart();
  data = wall;
  Construction* ghost = Construction::CreateBuildMode(wall);
  wall_ghost = ghost ? ghost->GetBuildable() : nullptr;
  // An empty ghost handle can mean that no ghost was made or that it is gone by now. This flag
  // tells the two apart, so a tool armed without a ghost isn't stood down by OnGhostCancelled.
  wall_armed_with_ghost = wall_ghost.Get() != nullptr;
}

void CreateWall::setStart() {
  TheControls* controls = TheControls::Get();
  if (!controls) return;
  // Arming twice must not lay two walls per drag.
  Unsubscribe();
  press_id = controls->onClick.Subscribe(this, [this](glm::vec3 wpos) { startFence(wpos); });
  release_id = controls->onRelease.Subscribe(this, [this](glm::vec3 wpos) { setFence(wpos); });
}

void CreateWall::Unsubscribe() {
  if (TheControls* controls = TheControls::Get()) {
    controls->onClick.Unsubscribe(press_id);
    controls->onRelease.Unsubscribe(release_id);
  }
  press_id = release_id = 0;
}

// Standing down goes through SetActive(false), and this hook then drops the subscriptions, so an
// idle tool doesn't react to the pointer.
void CreateWall::OnDisable() { Unsubscribe(); }

void CreateWall::startFence(const glm::vec3&) {
  // Set before the cost check because setFence returns at once when no drag is running, and would
  // then leave the tool active.
  creating = true;
  global = Inventory::GetGlobal();
  if (!global || !global->HasCraftCost(data, 1)) {
    setFence(glm::vec3(0));
    return;
  }
  const TheControls* controls = TheControls::Get();
  lastPole = snapPosition(controls ? controls->GetMouseWorldPos() : glm::vec3(0));
}

void CreateWall::OnUpdate(float) {
  if (creating) {
    updateFence();
    return;
  }
  OnGhostCancelled();
}

void CreateWall::OnGhostCancelled() {
  // A wall ghost cancelled before any drag leaves nothing to lay: the tool stands down, or the
  // next ordinary drag would buy walls.
  if (creating || !wall_armed_with_ghost) return;
  const Vessaro::Buildable* ghost = wall_ghost.Get();
  if (ghost && !ghost->IsKilled()) return;
  wall_armed_with_ghost = false;
  object().SetActive(false);
}

void CreateWall::updateFence() {
  const TheControls* controls = TheControls::Get();
  if (!controls) return;
  const glm::vec3 current = snapPosition(controls->GetMouseWorldPos());
  // The distance must exceed 6 between snapped points: from (0,0,0), (6,0,0) adds nothing while
  // (7,0,0) does. At most one segment is laid per update, however far the pointer jumped.
  if (glm::distance(lastPole, current) > kSegmentLength) createFenceSegment(current);
}

// The cost is checked anew for each segment, so the drag ends at the first one the stock can't
// pay. A step from (0,0,0) to (7,0,0) puts the segment at (3.5,0,0), turned to face back to the
// earlier pole.
void CreateWall::createFenceSegment(const glm::vec3& current) {
  Inventory* stock = global.Get();
  if (!data || !stock || !stock->HasCraftCost(data, 1)) {
    setFence(current);
    return;
  }
  // The segment's construction start pays its one cost from the stock.
  const glm::vec3 middle = (lastPole + current) * 0.5f;
  Engine::SceneObject* made =
      Vessaro::InstantiateTemplate(data->template_, middle, glm::quat(1, 0, 0, 0));
  Construction* segment = made ? made->GetComponent<Construction>() : nullptr;
  if (segment) {
    segment->data = data;
    Vessaro::AssignRuntimeUID(*made);
    const glm::vec3 towards = lastPole - middle;
    // A zero-length direction can't be normalized, so such a segment keeps the rotation it was
    // made with.
    if (glm::dot(towards, towards) > 0)
      made->transform().SetRotation(glm::quatLookAtLH(glm::normalize(towards), glm::vec3(0, 1, 0)));
    // Comes last so that the build is finished with the definition, the id and the rotation
    // already in place.
    if (Vessaro::Buildable* buildable = segment->GetBuildable()) buildable->FinishBuild();
  }
  lastPole = current;
}

// A release outside a drag is ignored, which keeps the tool armed. The position isn't used: a last
// stretch of 6 units or less gets no segment.
void CreateWall::setFence(const glm::vec3&) {
  if (!creating) return;
  creating = false;
  wall_armed_with_ghost = false;
  object().SetActive(false);
}
