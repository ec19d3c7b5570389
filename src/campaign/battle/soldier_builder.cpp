/*
 * Builds a battle fighter from a kind's templates, with armour, side, optional horse, weapons and
 * division. InstantiateSoldier runs the steps in order, and they pass their finds to one another
 * through the handles in the kind: SetTeam fills the agent, ConnectBones the controller, weapon
 * manager and rider. InitMount reads the rider and the agent, so it must come after both. The
 * handles describe one soldier at a time, and the next build from the same kind replaces them.
 */
#include "campaign/battle/soldier_builder.h"

#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "core/definitions/item_data.h"
#include "engine/actors/ai.h"
#include "engine/actors/animal.h"
#include "engine/actors/look_at.h"
#include "engine/actors/weapons.h"
#include "engine/content/database.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {

namespace {

// An empty path gives null, which is how a kind goes without armour or a horse. The current world
// is needed only when there is no parent to hold the copy.
Engine::SceneObject* Instantiate(const Engine::TemplateRef& ref, Engine::SceneObject* parent) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!content || ref.path.empty()) return nullptr;
  if (parent) return content->Instantiate(ref, *parent);
  if (!world) return nullptr;
  return content->Instantiate(ref, world->scene());
}

// The position is local, so it is set after the parent; the identity rotation turns the object the
// way its parent faces.
void PlaceAt(Engine::SceneObject& object, Engine::SceneObject* parent, const glm::vec3& position) {
  object.SetParent(parent, false);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

/// The package's lookup on a fighter's hierarchy: the object itself, then up its parents, then
/// below it.
template <typename T>
T* FindOn(Engine::SceneObject& object) {
  if (T* own = object.GetComponent<T>()) return own;
  if (T* above = object.GetComponentInParent<T>()) return above;
  return object.GetComponentInChildren<T>(true);
}

// The caller passes whether a horse was really made: a missile kind whose horse failed to appear
// gives false and true, hence Archer, not HorseArcher.
Divisions DivisionOf(bool mounted, bool missile) {
  if (mounted) return missile ? Divisions::HorseArcher : Divisions::Cavalry;
  return missile ? Divisions::Archer : Divisions::Infantry;
}

}  // namespace

// Returns null, with `mount` null too, when the template cannot be made. For a soldier on foot
// `mount` is also null, so callers must test the result itself.
Engine::SceneObject* SoldierBuilder::InstantiateSoldier(SoldierItemData& kind, Team& team,
                                                        Engine::SceneObject*& mount,
                                                        Engine::SceneObject* parent,
                                                        const glm::vec3& position) {
  // Without this, a build that finds no bones would go on with the previous soldier's rider and
  // controller.
  kind.animal.Reset();
  kind.sdAgent.Reset();
  kind.weaponManager.Reset();
  kind.rider.Reset();
  mount = nullptr;

  Engine::SceneObject* soldier = Instantiate(kind.template_, nullptr);
  if (!soldier) return nullptr;
  soldier->SetName(kind.GetTitle());
  soldier->SetActive(false);

  // Armour comes first because its bones decide whether a rider is found, and the side comes
  // before the horse, which copies it.
  InitArmors(kind, *soldier);
  SetTeam(kind, *soldier, team);
  mount = InitMount(kind, *soldier, parent, position);
  soldier->SetActive(true);
  InitWeapons(kind, *soldier);
  // A mounted soldier was already placed by InitMount; placing him again would move him after he
  // has mounted.
  if (!mount) PlaceAt(*soldier, parent, position);

  if (auto* animal = kind.animal.Get()) {
    if (auto* brain = animal->object().GetComponentInChildren<Engine::Actors::AIBrain>(true))
      brain->SetEnabled(true);
  }
  if (SoldierAgent* agent = kind.sdAgent.Get()) {
    agent->SetDivision(DivisionOf(mount != nullptr, kind.HasMissileWeapon()));
    agent->SetEnabled(true);
  }
  return soldier;
}

void SoldierBuilder::SetTeam(SoldierItemData& kind, Engine::SceneObject& soldier, Team& team) {
  kind.sdAgent = SoldierAgent::Find(&soldier);
  if (SoldierAgent* agent = kind.sdAgent.Get()) agent->ChangeTeam(&team);
}

void SoldierBuilder::InitArmors(SoldierItemData& kind, Engine::SceneObject& soldier) {
  Engine::SceneObject* armor = Instantiate(kind.ArmorsPrefab, &soldier);
  if (armor) ConnectBones(kind, soldier, *armor);
}

void SoldierBuilder::ConnectBones(SoldierItemData& kind, Engine::SceneObject& soldier,
                                  Engine::SceneObject& armor) {
  // The bones come from the armour's skeleton, and the others must lie below the root bone. With
  // no root, no handle is filled and the soldier is built on foot.
  Engine::SceneObject* root = armor.FindDescendant(kind.RootBone);
  if (!root) return;
  auto below = [root](const std::string& name) { return root->FindDescendant(name); };
  Engine::SceneObject* left = below(kind.LeftHandBone);
  Engine::SceneObject* right = below(kind.RightHandBone);
  Engine::SceneObject* neck = below(kind.NeckBone);
  Engine::SceneObject* head = below(kind.HeadBone);
  Engine::SceneObject* spine = below(kind.SpineBone);
  Engine::SceneObject* chest = below(kind.ChestBone);

  kind.animal = FindOn<Engine::Actors::AnimalController>(soldier);
  if (auto* animal = kind.animal.Get()) {
    animal->SetRootBone(root);
    animal->SetHead(head);
  }
  if (left && right) {
    kind.weaponManager = FindOn<Engine::Actors::WeaponManager>(soldier);
    if (auto* weapons = kind.weaponManager.Get()) {
      weapons->leftHand = left;
      weapons->leftHandEquipPoint = left;
      weapons->rightHandEquipPoint = right;
      weapons->rightHand = right;
    }
    // The rider needs both hands, spine and chest; if one is missing, InitMount treats the soldier
    // as a foot soldier even when the kind has a horse.
    if (spine && chest) {
      kind.rider = FindOn<Engine::Actors::Rider>(soldier);
      if (auto* rider = kind.rider.Get()) {
        rider->spine = spine;
        rider->chest = chest;
        rider->rightHand = right;
        rider->leftHand = left;
      }
    }
  }
  if (neck && head) {
    if (auto* look = FindOn<Engine::Actors::LookAt>(soldier)) {
      look->bones = {neck, head};
      look->SetEnabled(true);
    }
  }
}

void SoldierBuilder::InitWeapons(SoldierItemData& kind, Engine::SceneObject& soldier) {
  // Only the soldier's own object is searched here, unlike the wider search in ConnectBones.
  auto* weapons = soldier.GetComponent<Engine::Actors::WeaponManager>();
  if (!weapons) return;
  weapons->useHolsters = true;
  for (const Engine::TemplateRef* weapon :
       {&kind.ShortWeapon, &kind.LongWeapon, &kind.RangeWeapon, &kind.ThrowWeapon})
    weapons->HolsterSetWeapon(*weapon);
}

Engine::SceneObject* SoldierBuilder::InitMount(SoldierItemData& kind, Engine::SceneObject& soldier,
                                               Engine::SceneObject* parent,
                                               const glm::vec3& position) {
  Engine::Actors::Rider* rider = kind.rider.Get();
  if (kind.MountPrefab.path.empty() || !rider) {
    // A foot soldier carries no rider logic.
    if (rider) soldier.RemoveComponent(rider);
    kind.rider.Reset();
    return nullptr;
  }
  Engine::SceneObject* horse = Instantiate(kind.MountPrefab, nullptr);
  // The rider component stays in this case, and InstantiateSoldier places the soldier as if on
  // foot.
  if (!horse) return nullptr;
  PlaceAt(*horse, parent, position);
  soldier.transform().SetPosition(horse->transform().position());
  soldier.SetParent(parent);
  auto* saddle = horse->GetComponent<Engine::Actors::Mount>();
  rider->startMounted = true;
  rider->mountStored = saddle;
  rider->MountNow(saddle);
  // The horse fights for its rider's side: it takes the side's mount layer.
  if (SoldierAgent* agent = kind.sdAgent.Get()) {
    // GetTeam dereferences a pointer that starts null, so the rider's side must be set before
    // this.
    if (auto* beast = horse->GetComponent<SoldierAgent>()) beast->ChangeTeam(&agent->GetTeam());
  }
  return horse;
}

}  // namespace Vessaro
