/*
 * Turns the player's keys, touch presses and aim into orders for the army, and fits weapons and a
 * horse to the hero. Each frame traces the aim before it reads the keys, so an order uses that
 * frame's point and enemy. Orders to the army pass through the hero's own SoldierAgent and do
 * nothing until it is initialized. Equipment slots reach the hero's weapons through the functions
 * set in Link, while the engine's weapon manager holds the one in hand. The touch stick is a
 * separate component that sends its value to the player's keys.
 */
#include "campaign/battle/battle_hero.h"

#include <algorithm>
#include <array>
#include <limits>

#include "campaign/battle/battle_links.h"
#include "campaign/battle/feeds.h"
#include "campaign/battle/fighter_ai.h"
#include "campaign/battle/formation.h"
#include "campaign/battle/loot_chest.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "core/definitions/item_data.h"
#include "core/presentation/view_mode_change.h"
#include "core/save/save_data.h"
#include "engine/actors/actor_input.h"
#include "engine/actors/animal.h"
#include "engine/actors/hero.h"
#include "engine/actors/weapons.h"
#include "engine/animation/animator.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"

namespace Vessaro {

namespace {

/// The keys of the orders, in the order of their values; the bindings list in content shows
/// the same keys.
constexpr std::array kCommandKeys{Engine::Key::F1, Engine::Key::F2, Engine::Key::F3,
                                  Engine::Key::F4, Engine::Key::F5};
// The digits 1 to 4 belong to the divisions, so shapes begin at 5: Digit5 gives shape 0 and Digit9
// shape 4.
constexpr std::array kShapeKeys{Engine::Key::Digit5, Engine::Key::Digit6, Engine::Key::Digit7,
                                Engine::Key::Digit8, Engine::Key::Digit9};
constexpr std::array kDivisionKeys{Engine::Key::Digit1, Engine::Key::Digit2, Engine::Key::Digit3,
                                   Engine::Key::Digit4};
constexpr Engine::Key kAllDivisionsKey = Engine::Key::Digit0;
constexpr Engine::Key kSpreadKey = Engine::Key::Equals;
constexpr Engine::Key kCloseKey = Engine::Key::Minus;
constexpr Engine::Key kRetreatKey = Engine::Key::R;
constexpr Engine::Key kBindingsKey = Engine::Key::H;

/// How near the line of the aim an enemy must stand to be the one aimed at.
constexpr float kAimWidth = 3;
// Raises the start of the aim above the hero's position when the controller has no view to aim
// from.
constexpr float kEyeHeight = 1.6f;
constexpr const char* kSeat = "Seat";

}  // namespace

// ---- BattleHero ---------------------------------------------------------------------------

void BattleHero::Describe(Engine::Schema<BattleHero>& schema) {
  schema.Field("aimRange", &BattleHero::aimRange)
      .Field("horse", &BattleHero::horse)
      .Field("touchControls", &BattleHero::touchControls)
      .Field("bindings", &BattleHero::bindings)
      .Operation("Command", &BattleHero::Command)
      .Operation("Shape", &BattleHero::Shape)
      .Operation("Spread", &BattleHero::Spread)
      .Operation("Close", &BattleHero::Close)
      .Operation("Listen", &BattleHero::Listen)
      .Operation("ListenAll", &BattleHero::ListenAll)
      .Operation("Retreat", &BattleHero::Retreat)
      .Operation("Press", &BattleHero::Press);
}

void BattleHero::Link() {
  ViewModeChange::dismount = [](Engine::SceneObject& rider) {
    if (auto* seated = rider.GetComponent<Engine::Actors::Rider>()) seated->ForceDismount();
  };
  HeroEquipment::find_weapons = [](Engine::SceneObject& hero) -> HeroWeapons* {
    return hero.GetComponent<BattleHero>();
  };
  // Reads the holster number from the weapon's template without making a weapon. The answer is -1
  // when no content is loaded, the template is unknown or it holds no weapon.
  HeroEquipment::holster_of = [](const Engine::TemplateRef& weapon) {
    Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
    Engine::SceneObject* made =
        content && content->HasTemplate(weapon.path) ? content->Template(weapon.path) : nullptr;
    auto* held = made ? made->GetComponentInChildren<Engine::Actors::Weapon>(true) : nullptr;
    return held ? held->holster : -1;
  };
}

void BattleHero::OnCreate() { instance = this; }

void BattleHero::OnEnable() {
  if (auto* rider = GetComponent<Engine::Actors::Rider>())
    rider->onEndMounting.Subscribe(this, [this] { TakeSideOfMount(); });
  if (Engine::Actors::WeaponManager* weapons = Weapons())
    weapons->onEquipWeapon.Subscribe(this, [this](Engine::SceneObject*) { ShowHeldWeapon(); });
}

void BattleHero::OnDisable() {
  // The subscribed functions capture this hero, so they are removed under the same owner before it
  // can go away.
  if (auto* rider = GetComponent<Engine::Actors::Rider>()) rider->onEndMounting.Unsubscribe(this);
  if (Engine::Actors::WeaponManager* weapons = Weapons()) weapons->onEquipWeapon.Unsubscribe(this);
}

Engine::Actors::WeaponManager* BattleHero::Weapons() const {
  return GetComponent<Engine::Actors::WeaponManager>();
}

void BattleHero::Hang(Engine::SceneObject& weapon, int index) {
  auto* held = weapon.GetComponentInChildren<Engine::Actors::Weapon>(true);
  Engine::Actors::WeaponManager* weapons = Weapons();
  // The index is checked before it reaches the array. A weapon refused here is neither recorded in
  // a slot nor given a new parent.
  if (!held || !weapons || index < 0 || index >= kWeaponSlots) return;
  slots_[static_cast<std::size_t>(index)] = held;
  // Held in the model's hand, whose bones it follows.
  Engine::Actors::HeroController* hero = Controller();
  if (Engine::Animator* model = hero ? hero->animator.Get() : nullptr)
    weapon.SetParent(&model->object(), false);
  weapons->Holster(held);
  // The first weapon hung goes straight to the hand. With one already held, nothing is equipped
  // here, so ShowHeldWeapon is called directly to hide the newcomer.
  if (!weapons->CurrentWeapon()) {
    weapons->Equip(held);
  } else {
    ShowHeldWeapon();
  }
}

void BattleHero::DestroyWeapon(int index) {
  if (index < 0 || index >= kWeaponSlots) return;
  Engine::Actors::Weapon* held = slots_[static_cast<std::size_t>(index)].Get();
  slots_[static_cast<std::size_t>(index)].Reset();
  if (!held) return;
  Engine::Actors::WeaponManager* weapons = Weapons();
  // The weapon leaves the hand before its object is destroyed, so the manager is not left with a
  // destroyed weapon as its current one.
  if (weapons && weapons->CurrentWeapon() == held) weapons->Equip(nullptr);
  held->object().Destroy();
}

void BattleHero::ShowHeldWeapon() {
  Engine::Actors::WeaponManager* weapons = Weapons();
  if (!weapons) return;
  Engine::Actors::Weapon* current = weapons->CurrentWeapon();
  // With empty hands current is null, no carried weapon matches it, and all of them are hidden.
  for (Engine::Actors::Weapon* carried : weapons->HolsteredWeapons())
    carried->object().SetActive(carried == current);
  if (!current) return;
  for (::HolsterUI* picture : world().scene().FindComponents<::HolsterUI>(true)) {
    picture->weaponManager = weapons;
    picture->OnWeaponInHolster(current->holster);
  }
}

void BattleHero::OnFirstFrame() {
  ShowControls();
  SeatOnHorse();
  WearSavedEquipment();
}

void BattleHero::SeatOnHorse() {
  Engine::SceneObject* steed = horse.Get();
  auto* mount = steed ? steed->GetComponent<Engine::Actors::Mount>() : nullptr;
  // A mount point that is already set is kept; the child is looked up only to fill an empty one.
  if (!mount || mount->mountPoint) return;
  if (Engine::SceneObject* seat = steed->FindChild(kSeat)) mount->mountPoint = seat;
}

void BattleHero::WearSavedEquipment() {
  auto* gear = GetComponent<HeroEquipment>();
  const SaveData* save = SaveData::Get();
  if (!gear || !save) return;
  for (int slot = 0; slot < static_cast<int>(HeroEquipment::kSlots); ++slot) {
    const SaveEquipItemData* record = save->GetEquip(slot);
    ItemEquipData* item =
        record && record->equipId ? ItemEquipData::Get(*record->equipId) : nullptr;
    // An empty slot, or a saved id that no longer names an item, is passed over and the other
    // slots are still worn.
    if (!item) continue;
    // The id is recorded for each worn slot, even one that gets no battle weapon below.
    HeroEquipment::InventoryIds[static_cast<std::size_t>(slot)] = item->id;
    // An item without a battle weapon of its own leaves the default weapon in hand.
    if (slot < static_cast<int>(HeroEquipment::Inventory.size()) && !item->template_.path.empty())
      gear->AddItem(item->template_, slot);
  }
  // Called once after the loop, when the ids of all the saved slots are in place.
  gear->ShowPieces();
}

// Sets only the starting state: controls on a touch device, the bindings list elsewhere. The
// bindings key can switch the list later.
void BattleHero::ShowControls() {
  const bool touch = world().input().IsTouchDevice();
  if (Engine::SceneObject* controls = touchControls.Get()) controls->SetActive(touch);
  if (Engine::SceneObject* list = bindings.Get()) list->SetActive(!touch);
}

SoldierAgent* BattleHero::Agent() const { return GetComponent<SoldierAgent>(); }

Engine::Actors::HeroController* BattleHero::Controller() const {
  return GetComponent<Engine::Actors::HeroController>();
}

void BattleHero::OnUpdate(float) {
  UpdateAim();
  ReadKeys();
  auto* input = GetComponent<Engine::Actors::ActorInput>();
  if (input && input->TakeButton(Engine::Actors::HeroButtons::Use)) OpenNearest();
}

// A key's place in its table is the value of its order, so F3 gives Command(2). Several keys in
// one frame all act, in the order below: a command pressed together with a division key still goes
// to the divisions that were listening before.
void BattleHero::ReadKeys() {
  const Engine::Input& keys = world().input();
  for (std::size_t i = 0; i < kCommandKeys.size(); ++i) {
    if (keys.GetKeyDown(kCommandKeys[i])) Command(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < kShapeKeys.size(); ++i) {
    if (keys.GetKeyDown(kShapeKeys[i])) Shape(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < kDivisionKeys.size(); ++i) {
    if (keys.GetKeyDown(kDivisionKeys[i])) Listen(static_cast<int>(i));
  }
  if (keys.GetKeyDown(kAllDivisionsKey)) ListenAll();
  if (keys.GetKeyDown(kSpreadKey) || keys.GetKeyDown(Engine::Key::KeypadPlus)) Spread();
  if (keys.GetKeyDown(kCloseKey) || keys.GetKeyDown(Engine::Key::KeypadMinus)) Close();
  if (keys.GetKeyDown(kRetreatKey)) Retreat();
  if (keys.GetKeyDown(kBindingsKey)) {
    if (Engine::SceneObject* list = bindings.Get()) list->SetActive(!list->activeSelf());
  }
}

// Finds the aimed point first and then the aimed enemy, both along the same line from the hero's
// view. The two are independent: the point may lie on the floor in front of an enemy who is still
// the one aimed at.
void BattleHero::UpdateAim() {
  Engine::Actors::HeroController* hero = Controller();
  Engine::SceneObject* eye = hero ? hero->view.Get() : nullptr;
  const Engine::Transform& from = eye ? eye->transform() : object().transform();
  const glm::vec3 origin = eye ? from.position() : from.position() + glm::vec3(0, kEyeHeight, 0);
  const glm::vec3 ahead = from.forward();
  // The point at full range stands when the ray meets nothing or the scene has no physics world.
  aim_point_ = origin + ahead * aimRange;
  if (Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(world())) {
    const Engine::LayerMask floor = Engine::LayerBit(BattleLayers::Floor) | Engine::LayerBit(0);
    if (auto hit = physics->Raycast(origin, ahead, aimRange, floor)) aim_point_ = hit->point;
    // Only ever lifts the point: at height 3 over ground at 5 it becomes 5, while a point above
    // the ground keeps its height.
    if (auto ground = physics->TerrainHeight(aim_point_.x, aim_point_.z))
      aim_point_.y = std::max(aim_point_.y, *ground);
  }
  // Cleared each frame, so an enemy who has died or left the line is not kept as the target.
  aimed_enemy_.Reset();
  SoldierAgent* own = Agent();
  float best = std::numeric_limits<float>::max();
  for (const auto& handle : SoldierAgent::SoldierAgents()) {
    SoldierAgent* other = handle.Get();
    if (!other || !other->IsAlive() || !own || !own->IsSoldierEnemy(other)) continue;
    const glm::vec3 offset = other->object().transform().position() - origin;
    // The distance ahead of the eye, measured along the aim; zero or less means the soldier is
    // beside or behind the hero.
    const float along = glm::dot(offset, ahead);
    if (along <= 0 || along > aimRange) continue;
    // What remains of the offset once the part along the aim is taken away, height included. An
    // enemy 20 ahead and 2 aside is within the width of 3.
    const float aside = glm::length(offset - ahead * along);
    // Of the enemies within the width, the least distance ahead wins, not the closest to the line:
    // one at 20 ahead and 2 aside beats one at 30 and dead centre.
    if (aside > kAimWidth || along >= best) continue;
    best = along;
    aimed_enemy_ = &other->object();
  }
}

void BattleHero::Command(int command) {
  SoldierAgent* agent = Agent();
  if (!agent || !agent->IsInitialized()) return;
  agent->SetCommand(command);
  // The orders that need a place or a foe take them from the hero's aim, after the command has
  // cleared the old ones.
  const glm::vec3 facing = aim_point_ - object().transform().position();
  BattleOrders::SetAim(agent->GetTeam(), aim_point_, aimed_enemy_.Get());
  for (const auto& division : agent->GetTeam().GetDivisions()) {
    // Divisions that are not listening keep the destination and target they had.
    if (!division->IsListening()) continue;
    if (command == static_cast<int>(Commands::GotToPoint))
      division->SetDestination(aim_point_, facing);
    // With nobody aimed at, the attack command has still been given above, but no division
    // receives a target from here.
    if (command == static_cast<int>(Commands::AttackFocusedEnemy) && aimed_enemy_)
      division->SetTarget(aimed_enemy_.Get());
  }
}

void BattleHero::Shape(int shape) {
  if (SoldierAgent* agent = Agent(); agent && agent->IsInitialized()) agent->SetFormation(shape);
}

void BattleHero::Spread() {
  if (SoldierAgent* agent = Agent(); agent && agent->IsInitialized()) agent->SpreadOutOrClose(true);
}

void BattleHero::Close() {
  if (SoldierAgent* agent = Agent(); agent && agent->IsInitialized())
    agent->SpreadOutOrClose(false);
}

// Which divisions listen decides whom the point and target of a later Command reach.
void BattleHero::Listen(int division) {
  if (SoldierAgent* agent = Agent(); agent && agent->IsInitialized())
    agent->SetSingleDivisionListening(division);
}

void BattleHero::ListenAll() {
  if (SoldierAgent* agent = Agent(); agent && agent->IsInitialized())
    agent->SetAllDivisionsListening();
}

// Only asks for the retreat screen; the army's orders do not change here. Without a link the key
// does nothing.
void BattleHero::Retreat() {
  const BattleLinks& battle = BattleLinks::Get();
  if (battle.show_retreat_ui) battle.show_retreat_ui();
}

// True only when a chest is within reach and it did open.
bool BattleHero::OpenNearest() {
  ::Openable* chest = ::Openable::NearestWithinReach(object().transform().position());
  return chest && chest->TryOpen();
}

// Goes into the same input from which OnUpdate takes the Use button, so a touch button can open a
// chest as a key does.
void BattleHero::Press(const std::string& button) {
  if (auto* input = GetComponent<Engine::Actors::ActorInput>()) input->SetButton(button, true);
}

void BattleHero::TakeSideOfMount() {
  auto* rider = GetComponent<Engine::Actors::Rider>();
  Engine::Actors::Mount* mount = rider ? rider->CurrentMount() : nullptr;
  SoldierAgent* agent = Agent();
  // The team is asked for its layer only once the agent is initialized, and a hero without a mount
  // changes nothing.
  if (!mount || !agent || !agent->IsInitialized()) return;
  // Nothing else tells a horse whose side it is on; untold, it stays neutral.
  mount->object().SetLayer(agent->GetTeam().MountLayer());
}

// ---- TouchStick ---------------------------------------------------------------------------

void TouchStick::Describe(Engine::Schema<TouchStick>& schema) {
  // The keys it steers are the battle hero's unless named, as the colony's hero names its own.
  schema.Field("knob", &TouchStick::knob)
      .Field("radius", &TouchStick::radius)
      .Field("keys", &TouchStick::keys);
}

void TouchStick::OnFirstFrame() {
  // Keys named in content win. With none named and no battle hero in the scene, the stick still
  // moves its knob but steers nobody.
  if (keys) return;
  if (BattleHero* hero = BattleHero::Get())
    keys = hero->object().GetComponent<Engine::Actors::PlayerKeys>();
}

void TouchStick::OnPointerDown(const Engine::PointerEvent& event) {
  // The centre is where the thumb came down, not the middle of the drawn stick, so a press alone
  // does not steer.
  centre_ = event.press_position;
  Follow(event);
}

void TouchStick::OnPointerUp(const Engine::PointerEvent&) { Release(); }
void TouchStick::OnBeginDrag(const Engine::PointerEvent& event) { Follow(event); }
void TouchStick::OnDrag(const Engine::PointerEvent& event) { Follow(event); }
void TouchStick::OnEndDrag(const Engine::PointerEvent&) { Release(); }

void TouchStick::Follow(const Engine::PointerEvent& event) {
  // The pointer's y grows upwards, as the hero's forward axis does: pushing the knob up walks
  // ahead.
  const glm::vec2 offset = (event.position - centre_) / std::max(radius, 1.0f);
  const float length = glm::length(offset);
  // Shortens a long push to length 1 and keeps its direction. With a radius of 70, a drag of 105
  // to the right gives 1.5, cut to 1, and the knob stops at 70; a drag of 35 gives 0.5 and the
  // knob stands at 35.
  value_ = length > 1 ? offset / length : offset;
  if (Engine::SceneObject* thumb = knob.Get()) {
    if (auto* rect = thumb->GetComponent<Engine::RectTransform>())
      rect->SetPosition(glm::vec2(value_.x, value_.y) * radius);
  }
  if (Engine::Actors::PlayerKeys* player = keys.Get()) player->SetStick(value_);
}

// Both lifting the thumb and ending a drag come here; a second call only sets the same zeros
// again.
void TouchStick::Release() {
  value_ = glm::vec2(0);
  if (Engine::SceneObject* thumb = knob.Get()) {
    if (auto* rect = thumb->GetComponent<Engine::RectTransform>()) rect->SetPosition(glm::vec2(0));
  }
  // The zero has to be sent as well: the stick speaks to the keys only on pointer events, so the
  // last push would otherwise be the last value they were given.
  if (Engine::Actors::PlayerKeys* player = keys.Get()) player->SetStick(value_);
}

}  // namespace Vessaro
