/*
 * Runs the placing of a building from ghost to finished object. StartBuild switches build mode on,
 * and while it lasts each update puts the ghost back at the pointer, lets FindAutoPosition correct
 * the spot, then tints the ghost by the result of CheckIfCanBuild. The pointer events subscribed
 * on the first frame end the mode through FinishBuild or CancelBuild. The validity checks read the
 * object's transform, so they must run after it has been positioned. `build_mode` and `killed`
 * gate these steps, and once `killed` is set the object can be neither started nor finished.
 */
#include "world/placement/buildable.h"

#include <algorithm>
#include <cmath>

#include "core/audio/the_audio.h"
#include "core/camera/the_camera.h"
#include "core/definitions/craft_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/tools/material_tool.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/components/mesh_renderer.h"
#include "world/objects/spawn_helpers.h"
#include "world/objects/world_links.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

constexpr float kMinGrid = 0.1f;
constexpr float kOpaqueAlpha = 0.99f;
// Compared with a squared distance, so it stands for a colour difference of about 0.00001.
constexpr float kSameColor = 0.0000000001f;
constexpr float kSoundVolume = 0.5f;
constexpr float kSoundNear = 10;
constexpr float kSoundFar = 40;
const glm::vec3 kDown(0, -1, 0);
const glm::vec4 kOpaque(1, 1, 1, 1);

// The ghost is moved through its transform within the frame, so the physics world is synced before
// each round of queries; otherwise they could still see it at its former place. Null when there is
// no physics world, which each caller handles.
Engine::PhysicsWorld* Physics() {
  Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  if (physics) physics->SyncTransforms();
  return physics;
}

/// The heading of a rotation in degrees, in [0, 360).
float HeadingDegrees(const glm::quat& rot) {
  const glm::vec3 forward = rot * glm::vec3(0, 0, 1);
  // The arguments are x then z, so forward +z gives 0 and forward +x gives 90. Forward -x gives
  // -90, which the next line turns into 270.
  float degrees = glm::degrees(std::atan2(forward.x, forward.z));
  if (degrees < 0) degrees += 360;
  // A tiny negative angle plus 360 can round to exactly 360 in a float, which would leave the
  // promised range.
  return degrees >= 360 ? 0 : degrees;
}

glm::quat TurnAboutY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

}  // namespace

void Buildable::Describe(Engine::Schema<Buildable>& schema) {
  schema.Field("type", &Buildable::type)
      .Field("grid_size", &Buildable::grid_size)
      .Field("snap_group", &Buildable::snap_group)
      .Field("floor_layer", &Buildable::floor_layer)
      .Field("obstacle_layer", &Buildable::obstacle_layer)
      .Field("build_obstacle_radius", &Buildable::build_obstacle_radius)
      .Field("build_ground_dist", &Buildable::build_ground_dist)
      .Field("build_obstacle_trigger", &Buildable::build_obstacle_trigger)
      .Field("build_audio", &Buildable::build_audio)
      .Field("build_fx", &Buildable::build_fx)
      .Operation("CancelBuild", &Buildable::CancelBuild);
}

Selectable* Buildable::GetSelectable() const { return selectable.Get(); }
std::string Buildable::GetUID() const { return uid ? uid->uid : std::string(); }

void Buildable::OnCreate() {
  selectable = GetComponent<Selectable>();
  uid = GetComponent<UniqueID>();
  CollectRenderers();
  // Only colliders that are enabled and solid at creation are kept; CheckIfOverlap later takes the
  // size of its test boxes from them.
  for (Engine::Collider* collider : object().GetComponentsInChildren<Engine::Collider>()) {
    if (collider->enabled() && !collider->is_trigger) colliders.emplace_back(collider);
  }
}

void Buildable::CollectRenderers() {
  for (Engine::MeshRenderer* renderer : object().GetComponentsInChildren<Engine::MeshRenderer>())
    renders.emplace_back(renderer);
  CollectMaterials();
}

// Fills the four parallel lists, one entry per material slot. It can be called again at any time:
// renderers that already have slots are skipped, and one that still has no materials adds nothing
// and is tried again next time.
void Buildable::CollectMaterials() {
  // A renderer's model may load after this component is created (it loads when the renderer is
  // enabled), so a renderer whose slots are not known yet is looked at again before a tint.
  for (const auto& handle : renders) {
    Engine::MeshRenderer* renderer = handle.Get();
    if (!renderer) continue;
    const bool known = std::any_of(slots.begin(), slots.end(),
                                   [&](const Slot& slot) { return slot.renderer == handle; });
    if (known) continue;
    for (int index = 0; index < renderer->MaterialCount(); ++index) {
      slots.push_back(Slot{handle, index});
      Engine::Material opaque = renderer->GetMaterial(index);
      Engine::Material fading = opaque;
      MaterialTool::ChangeRenderMode(&fading, BlendMode::Fade);
      // The colour has to be read before the next line moves the material away.
      materials_color.push_back(opaque.colour);
      materials.push_back(std::move(opaque));
      materials_transparent.push_back(std::move(fading));
    }
  }
}

void Buildable::OnFirstFrame() { Subscribe(); }

void Buildable::OnDestroy() { Unsubscribe(); }

void Buildable::Subscribe() {
  TheControls* controls = TheControls::Get();
  if (!controls || subscribed) return;
  subscribed = true;
  // One release event feeds both handlers. OnClick acts only off mobile and OnRelease only on
  // mobile, so a release places the building at most once.
  controls->onRelease.Subscribe(this, [this](glm::vec3 wpos) {
    OnClick(wpos);
    OnRelease(wpos);
  });
  controls->onRClick.Subscribe(this, [this](glm::vec3 wpos) { OnRightClick(wpos); });
}

// The handlers capture `this`, so they have to be gone before the component is.
void Buildable::Unsubscribe() {
  if (TheControls* controls = TheControls::Get()) {
    controls->onRelease.Unsubscribe(this);
    controls->onRClick.Unsubscribe(this);
  }
  subscribed = false;
}

// The ghost must not be selected or damaged while it is being placed, so both siblings are
// switched together: off in StartBuild, on again in FinishBuild. The hit points are reached
// through a link that may be empty, hence the test before the call.
void Buildable::SetSiblingsEnabled(bool enabled) {
  if (Selectable* select = selectable.Get()) select->SetEnabled(enabled);
  if (const auto& enable = WorldLinks::Get().enable_destructible) enable(object(), enabled);
}

void Buildable::StartBuild() {
  if (killed) return;
  build_mode = true;
  // OnUpdate pauses itself outside build mode, so without this the ghost would stay where it is.
  ResumeUpdates();
  SetSiblingsEnabled(false);
  if (TheControls* controls = TheControls::Get()) controls->SetBuildMode(this);
  // On mobile the ghost starts hidden and OnUpdate shows it while the press is held.
  SetBuildVisible(!TheGame::IsMobile());
}

void Buildable::OnUpdate(float frame_time) {
  // Outside placing there is nothing to follow until the next StartBuild.
  if (!build_mode || killed) {
    PauseUpdates();
    return;
  }
  TheControls* controls = TheControls::Get();
  if (!controls) return;
  // In degrees: a `rotate_build` of 1 over a frame of 0.02 seconds adds 1 * 100 * 0.02 = 2.
  manual_rotate += controls->rotate_build * kRotateSpeed * frame_time;
  glm::quat facing(1, 0, 0, 0);
  if (const TheCamera* camera = TheCamera::Get()) facing = camera->GetFacingRotation();
  // Each frame starts again from the raw pointer position and heading, so the snapping below never
  // builds on the result of the frame before. The player's turn is added on top of the camera's
  // facing.
  object().transform().SetPositionAndRotation(controls->GetMouseWorldPos(),
                                              TurnAboutY(manual_rotate) * facing);
  FindAutoPosition();
  if (TheGame::IsMobile()) SetBuildVisible(controls->mouse_hold_left);
  // The valid tint multiplies the authored colours and only makes them half transparent; the
  // invalid one replaces them with flat red.
  if (CheckIfCanBuild()) {
    SetModelColor(kValidColor, false);
  } else {
    SetModelColor(kInvalidColor, true);
  }
}

void Buildable::RotateManually(float angle_y) {
  if (build_mode) manual_rotate += angle_y;
}

void Buildable::FindAutoPosition() {
  Engine::Transform& transform = object().transform();
  glm::vec3 position = transform.position();
  glm::quat rotation = transform.rotation();
  if (IsGrid()) {
    position = FindGridPosition(position);
    rotation = FindGridRotation(rotation);
  } else if (IsSnap()) {
    if (FindSnapTarget(position)) {
      // The rotation is looked up first, because both calls search again for the nearest target
      // from `position`. Once the position has moved onto the target, the search would start from
      // another point and could pick a different object.
      rotation = FindSnapRotation(position, rotation);
      position = FindSnapPosition(position);
    }
  }
  // Runs for every type, so a snapped ghost is still lifted onto the floor.
  position = FindBuildPosition(position, floor_layer);
  transform.SetPositionAndRotation(position, rotation);
}

// Rounds x and z to the nearest multiple of the grid size and leaves the height alone: with a size
// of 2, x = 5.2 gives 2.6, rounds to 3 and becomes 6. Sizes below `kMinGrid` switch the snapping
// off, which also keeps zero out of the division.
glm::vec3 Buildable::FindGridPosition(const glm::vec3& pos) const {
  if (grid_size < kMinGrid) return pos;
  return {static_cast<float>(Engine::Math::RoundToInt(pos.x / grid_size)) * grid_size, pos.y,
          static_cast<float>(Engine::Math::RoundToInt(pos.z / grid_size)) * grid_size};
}

glm::quat Buildable::FindGridRotation(const glm::quat& rot) const {
  // A heading of 200 gives 2.22, so 2 quarters or 180 degrees. A heading of 350 gives 4 quarters,
  // and 360 is the same turn as 0.
  const int quarter = Engine::Math::RoundToInt(HeadingDegrees(rot) / 90.0f);
  return TurnAboutY(static_cast<float>(quarter) * 90.0f);
}

Selectable* Buildable::FindSnapTarget(const glm::vec3& pos) const {
  return Selectable::GetNearest(snap_group, pos, kSnapRange);
}

glm::vec3 Buildable::FindSnapPosition(const glm::vec3& pos) const {
  const Selectable* target = FindSnapTarget(pos);
  return target ? target->Position() : pos;
}

glm::quat Buildable::FindSnapRotation(const glm::vec3& pos, const glm::quat& rot) const {
  const Selectable* target = FindSnapTarget(pos);
  return target ? target->object().transform().rotation() : rot;
}

std::vector<glm::vec3> Buildable::ProbeStarts(const glm::vec3& start) const {
  const float r = build_obstacle_radius;
  return {start, start + glm::vec3(r, 0, 0), start - glm::vec3(r, 0, 0), start + glm::vec3(0, 0, r),
          start - glm::vec3(0, 0, r)};
}

// Lifts the spot onto the highest floor under the five probes, and never lowers it. With a radius
// of 1 and y = 0 the rays start at 1; a floor at 0.3 is hit after 0.7, so the result is 1 - 0.7 =
// 0.3. A floor at -0.2 is hit after 1.2, which is not below the starting lift of 1, so y stays 0.
glm::vec3 Buildable::FindBuildPosition(const glm::vec3& pos, Engine::LayerMask mask) const {
  const float r = build_obstacle_radius;
  const glm::vec3 start = pos + glm::vec3(0, r, 0);
  float lift = r;
  const Engine::PhysicsWorld* physics = Physics();
  if (!physics) return pos;
  for (const glm::vec3& from : ProbeStarts(start)) {
    auto hit = physics->Raycast(from, kDown, r + build_ground_dist, mask);
    if (hit && hit->distance < lift) lift = hit->distance;
  }
  return start - glm::vec3(0, lift, 0);
}

bool Buildable::CheckIfOverlap() {
  const Engine::PhysicsWorld* physics = Physics();
  if (!physics) return false;
  // Floor layers are taken out, or the ground the ghost stands on would block it.
  const Engine::LayerMask mask = obstacle_layer & ~floor_layer;
  const glm::vec3 pivot = object().transform().position();
  std::vector<Engine::Collider*> hits;
  for (const auto& own : colliders) {
    if (!own) continue;
    for (Engine::Collider* hit :
         physics->OverlapBox(pivot, own->bounds().Extents(), glm::quat(1, 0, 0, 0), mask)) {
      // Triggers never count for the boxes; for the sphere below, `build_obstacle_trigger`
      // decides.
      if (!hit->is_trigger) hits.push_back(hit);
    }
  }
  if (build_obstacle_radius > 0.01f) {
    const auto triggers =
        build_obstacle_trigger ? Engine::TriggerQuery::Collide : Engine::TriggerQuery::Ignore;
    for (Engine::Collider* hit :
         physics->OverlapSphere(pivot, build_obstacle_radius, mask, triggers))
      hits.push_back(hit);
  }
  for (Engine::Collider* hit : hits) {
    // Hits on the ghost's own colliders lead back to this component and are ignored. Anything else
    // blocks, including objects that have no Buildable at all.
    if (hit->object().GetComponentInParent<Buildable>() != this) return true;
  }
  return false;
}

bool Buildable::CheckIfFlatGround() {
  const Engine::PhysicsWorld* physics = Physics();
  if (!physics) return false;
  const glm::vec3 start = object().transform().position() + glm::vec3(0, build_ground_dist, 0);
  for (const glm::vec3& from : ProbeStarts(start)) {
    if (!physics->Raycast(from, kDown, 2 * build_ground_dist)) return false;
  }
  return true;
}

// One probe on a floor layer is enough, as CheckIfFlatGround already demands ground under all
// five. The ray carries no mask, so an object of another layer lying on the floor is what gets
// hit, and that probe does not count.
bool Buildable::CheckValidFloor() {
  const Engine::PhysicsWorld* physics = Physics();
  if (!physics) return false;
  const glm::vec3 start = object().transform().position() + glm::vec3(0, build_ground_dist, 0);
  for (const glm::vec3& from : ProbeStarts(start)) {
    auto hit = physics->Raycast(from, kDown, 2 * build_ground_dist);
    if (hit && hit->collider && Engine::MaskHasLayer(floor_layer, hit->collider->object().layer()))
      return true;
  }
  return false;
}

// Unlike CheckValidFloor, the mask goes into the ray itself, so objects on other layers, such as a
// building standing there, do not hide the floor beneath them.
bool Buildable::CheckValidFloorBuilt() {
  const Engine::PhysicsWorld* physics = Physics();
  if (!physics) return false;
  const glm::vec3 start = object().transform().position() + glm::vec3(0, build_ground_dist, 0);
  for (const glm::vec3& from : ProbeStarts(start)) {
    if (physics->Raycast(from, kDown, 2 * build_ground_dist, floor_layer)) return true;
  }
  return false;
}

bool Buildable::CheckValidSnap() {
  return !IsSnap() || FindSnapTarget(object().transform().position());
}

bool Buildable::CheckIfCanBuild() {
  const TheControls* controls = TheControls::Get();
  // Keeps a release over the interface or outside the view from placing the building. Without
  // controls no spot is valid.
  const bool pointer_in_view =
      controls && !controls->IsMouseOverUI() && controls->IsMouseInsideCamera();
  return !CheckIfOverlap() && CheckIfFlatGround() && CheckValidFloor() && CheckValidSnap() &&
         pointer_in_view;
}

void Buildable::SetBuildVisible(bool visible) {
  if (visible == visible_set) return;
  visible_set = visible;
  for (const auto& renderer : renders) {
    if (renderer) renderer->SetEnabled(visible);
  }
}

void Buildable::SetModelColor(const glm::vec4& color, bool replace) {
  const glm::vec4 change = color - prev_color;
  // OnUpdate asks for a tint every frame; materials are rebuilt only when the colour really
  // changes. `prev_color` starts as opaque white, the untinted look.
  if (glm::dot(change, change) < kSameColor) return;
  CollectMaterials();
  for (std::size_t n = 0; n < slots.size(); ++n) {
    Engine::MeshRenderer* renderer = slots[n].renderer.Get();
    if (!renderer) continue;
    // Works on a copy, so the stored materials stay untouched and the authored look can be
    // restored. Both ghost tints have an alpha of 0.5 and take the fading copy; the opaque white
    // of FinishBuild takes the opaque one.
    Engine::Material material = color.a < kOpaqueAlpha ? materials_transparent[n] : materials[n];
    material.colour = replace ? color : color * materials_color[n];
    renderer->SetMaterial(slots[n].index, material);
  }
  prev_color = color;
}

void Buildable::OnClick(const glm::vec3&) {
  // The spot is checked again at the moment of the release, as the pointer may have moved since
  // the last update.
  if (!TheGame::IsMobile() && build_mode && !killed && CheckIfCanBuild()) FinishBuild();
}

void Buildable::OnRelease(const glm::vec3&) {
  if (TheGame::IsMobile() && build_mode && !killed && CheckIfCanBuild()) FinishBuild();
}

void Buildable::OnRightClick(const glm::vec3&) {
  if (build_mode) CancelBuild();
}

// Does not check the spot itself; the click handlers do that before calling.
void Buildable::FinishBuild() {
  if (killed) return;
  object().SetActive(true);
  build_mode = false;
  SetSiblingsEnabled(true);
  // White multiplied by the authored colours gives those colours back.
  SetModelColor(kOpaque, false);
  if (TheControls* controls = TheControls::Get()) controls->SetSelectMode();
  const glm::vec3 pos = object().transform().position();
  InstantiateTemplate(build_fx, pos, glm::quat(1, 0, 0, 0));
  if (TheAudio* audio = TheAudio::Get())
    audio->PlaySFX3D("build", build_audio, pos, kSoundVolume, kSoundNear, kSoundFar, false);
  // Raised last, so listeners find the object out of build mode, with its siblings enabled and its
  // colours restored.
  onBuild.Raise();
}

// Does nothing to a building that is already placed, since build mode is over by then.
void Buildable::CancelBuild() {
  if (!build_mode || killed) return;
  // Set before Destroy, so that an update or pointer event still arriving for this object does
  // nothing.
  killed = true;
  if (TheControls* controls = TheControls::Get()) controls->SetSelectMode();
  Selectable::SetOutlineAll(false);
  object().Destroy();
}

}  // namespace Vessaro
