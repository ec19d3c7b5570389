/*
 * Decides which battle hits count, raises their damage with relative speed and reports the outcome
 * on the battle's message lists. A dealer filters each collider through AcceptHit, by side and by
 * its owner's speed. The receiver works in two steps joined by speedDifference_: ModifyDamage
 * scales the value and stores the speed, then AfterDamage uses it for the on-screen lines, after
 * giving a stabbed horse its reaction. That reaction outlives the hit, since a routine hands
 * control back one second later. The mount reports its rider's deeds to the hero's feed by itself.
 */
#include "campaign/battle/damage_rules.h"

#include <fmt/format.h>

#include "campaign/battle/feeds.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "engine/actors/actor_input.h"
#include "engine/actors/ai.h"
#include "engine/actors/channels.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {

namespace {

constexpr Engine::Colour kRed{1, 0, 0, 1};
constexpr Engine::Colour kYellow{1, 0.92157f, 0.01569f, 1};

// The cast drops the fraction instead of rounding, so 12.9 is shown as "12".
std::string Whole(float value) { return std::to_string(static_cast<long long>(value)); }

// Null means no object or no agent on it. Callers compare the pointer with a side and do not
// dereference it.
Team* SideOf(const Engine::SceneObject* object) {
  SoldierAgent* agent = object ? SoldierAgent::Find(object) : nullptr;
  return agent ? &agent->GetTeam() : nullptr;
}

}  // namespace

// Dealer

void BattleDamageDealer::Describe(Engine::Schema<BattleDamageDealer>& schema) {
  schema.Base<Engine::Actors::DamageDealer>()
      .Field("dontHitAlly", &BattleDamageDealer::dontHitAlly)
      .Field("OnlyMove", &BattleDamageDealer::OnlyMove)
      .Field("SpeedThreshold", &BattleDamageDealer::SpeedThreshold);
}

// Side and body are looked up once when the owner is set, so AcceptHit can compare layers and
// speed without a component search for every collider touched.
void BattleDamageDealer::OnOwnerSet(Engine::SceneObject* owner) {
  if (!owner) return;
  if (SoldierAgent* agent = SoldierAgent::Find(owner)) ownerTeam = &agent->GetTeam();
  ownerRB = owner->GetComponent<Engine::Rigidbody>();
}

bool BattleDamageDealer::AcceptHit(const Engine::Collider& other) const {
  // A dealer whose owner has no side yet has nobody to spare.
  if (dontHitAlly && Owner() && ownerTeam) {
    // A side's fighters and its horses have a layer each, so both are compared; with TeamLayer
    // alone an allied horse would still be hit.
    const int layer = other.object().layer();
    if (layer == ownerTeam->TeamLayer() || layer == ownerTeam->MountLayer()) return false;
  }
  if (OnlyMove) {
    // An owner without a Rigidbody passes this test. With a threshold of 3, an owner moving at 2.9
    // deals nothing and one at exactly 3 counts.
    if (Engine::Rigidbody* body = ownerRB.Get(); body && body->speed() < SpeedThreshold)
      return false;
  }
  return true;
}

// Receiver

void BattleDamageReceiver::Describe(Engine::Schema<BattleDamageReceiver>& schema) {
  schema.Base<Engine::Actors::DamageReceiver>();
}

void BattleDamageReceiver::OnCreate() {
  // A controller found upwards wins over one below. If neither exists the handle stays empty, and
  // the receiver's own object stands in for the victim's name, tag and side.
  if (auto* found = object().GetComponentInParent<Engine::Actors::AnimalController>()) {
    animal = found;
  } else {
    animal = object().GetComponentInChildren<Engine::Actors::AnimalController>(true);
  }
}

float BattleDamageReceiver::GetSpeedDifference(Engine::SceneObject* Damager, float& damage) const {
  const Engine::Actors::AnimalController* attacker =
      Damager ? Damager->GetComponentInParent<Engine::Actors::AnimalController>() : nullptr;
  // Velocities are subtracted as vectors, so direction matters: 6 and 4 head-on give d = 10, the
  // same speeds side by side give 2. At d = 10 the factor is 1.5 and 20 damage becomes 30; at d =
  // 0 the damage is unchanged.
  const float d =
      glm::length(Engine::Actors::GetSpeed(animal.Get()) - Engine::Actors::GetSpeed(attacker));
  damage *= 1.0f + 0.05f * d;
  return d;
}

void BattleDamageReceiver::ModifyDamage(Engine::Actors::Hit& hit, float& value) {
  // Kept for AfterDamage, whose parameters carry no speed. Both calls must belong to the same hit,
  // or the screen shows another hit's speed.
  speedDifference_ = GetSpeedDifference(hit.attacker.Get(), value);
}

void BattleDamageReceiver::AfterDamage(const Engine::Actors::Hit& hit, float value,
                                       Engine::Actors::Stat& stat) {
  // The reaction changes animation and state and could end with this receiver destroyed. The
  // handle then reads empty, and returning avoids touching members of a dead object.
  Engine::Handle<BattleDamageReceiver> self(this);
  MountNeigh(hit.attacker.Get(), stat);
  if (!self) return;
  SetUIList(hit.attacker.Get(), value, speedDifference_, stat, hit.dealer.Get());
}

void BattleDamageReceiver::MountNeigh(Engine::SceneObject* Damager,
                                      const Engine::Actors::Stat& stat) {
  Engine::Actors::AnimalController* mount = animal.Get();
  if (!mount || !mount->MountRole() || stat.IsEmpty() || !Damager) return;
  auto* own_animator = mount->Animator();
  // A neigh still playing blocks a second reaction, so quick stabs do not each halt the horse and
  // start another AnimationRestore.
  if (own_animator &&
      own_animator->IsPlaying(Engine::Actors::ActorAnimator::BaseLayer, str_HorseNeigh))
    return;
  auto* attacker_animator = Damager->GetComponentInChildren<Engine::Actors::ActorAnimator>(true);
  if (!attacker_animator) return;
  // The stab is recognised by the attacker's animation, not by its weapon: the first clip on the
  // layer must carry exactly this name, and an idle layer means no reaction.
  const auto& clips = attacker_animator->CurrentClips(str_SpearAttackLayer);
  if (clips.empty() || clips.front() != str_SpearStabAttack) return;

  mount->StopMoving();
  mount->StopMode();
  if (own_animator) own_animator->Play(Engine::Actors::ActorAnimator::BaseLayer, str_HorseNeigh);
  auto* brain = mount->object().GetComponentInChildren<Engine::Actors::AIBrain>(true);
  if (brain && brain->Mover()) brain->Mover()->Stop();
  bool input_was_enabled = false;
  // The earlier setting travels to the routine, so an input that was already off is not switched
  // on a second later.
  if (Engine::Actors::ActorInput* input = mount->MountRole()->Input()) {
    input_was_enabled = input->enabled();
    input->SetEnabled(false);
  }
  mount->ActivateState(Engine::Actors::StateId::Jump);
  StartRoutine(AnimationRestore(mount, Damager, input_was_enabled));
}

Engine::Routine BattleDamageReceiver::AnimationRestore(
    Engine::Handle<Engine::Actors::AnimalController> mount,
    Engine::Handle<Engine::SceneObject> Damager, bool input) {
  // Horse and attacker may both vanish during the wait, which is why they arrive as handles and
  // are checked again. Without the horse nothing is restored; without the attacker the input comes
  // back but the mover gets no target.
  co_await Engine::WaitSeconds{1.0f};
  Engine::Actors::AnimalController* horse = mount.Get();
  if (!horse) co_return;
  if (Engine::Actors::Mount* role = horse->MountRole()) {
    if (Engine::Actors::ActorInput* source = role->Input(); source && input)
      source->SetEnabled(true);
  }
  auto* brain = horse->object().GetComponentInChildren<Engine::Actors::AIBrain>(true);
  if (brain && brain->Mover() && Damager) brain->Mover()->SetTarget(Damager.Get(), true);
}

std::string BattleDamageReceiver::VictimName() const {
  if (animal) return animal->object().name();
  return object().name();
}

void BattleDamageReceiver::SetUIList(Engine::SceneObject* Damager, float damage,
                                     float speedDifference, const Engine::Actors::Stat& stat,
                                     const Engine::Actors::DamageDealer* damager) {
  AllyEnemyBeKilledUI(Damager, stat, damager);
  PlayerKillDamageUI(Damager, damage, stat, speedDifference);
  PlayerHurtUI(damage, speedDifference);
}

void BattleDamageReceiver::AllyEnemyBeKilledUI(Engine::SceneObject* Damager,
                                               const Engine::Actors::Stat& stat,
                                               const Engine::Actors::DamageDealer* damager) {
  if (!stat.IsEmpty()) return;
  // A horse's death gives no line in the kill feed.
  if (animal && animal->MountRole()) return;
  KillMessagesUI* feed = KillMessagesUI::Instance();
  if (!feed) return;
  // Sprite 1 marks a death dealt through a dealer, sprite 5 one without. With no attacker the name
  // before the icon is left blank.
  const std::string icon = damager ? "<sprite=1>" : "<sprite=5>";
  const std::string text =
      " " + (Damager ? Damager->name() : std::string()) + " " + icon + " " + VictimName() + " ";
  Team* side = SideOf(animal ? &animal->object() : &object());
  auto& channel = side == Team::PlayerTeam() ? feed->OnAllyBeKilled : feed->OnEnemyBeKilled;
  if (channel) channel->Raise(text);
}

void BattleDamageReceiver::PlayerKillDamageUI(Engine::SceneObject* Damager, float damage,
                                              const Engine::Actors::Stat& stat,
                                              float speedDifference) {
  if (!Damager || !Damager->CompareTag("Player")) return;
  if (PlayerKillDmageUI* feed = PlayerKillDmageUI::Instance()) {
    if (feed->OnPlayerDamage) feed->OnPlayerDamage->Raise(Whole(damage));
    // A killing blow raises two messages, the damage number and then the kill line. A victim on
    // Teams::Default() gives the number alone.
    if (stat.IsEmpty() && SideOf(animal ? &animal->object() : &object()) != &Teams::Default() &&
        feed->OnPlayerKill) {
      feed->OnPlayerKill->Raise("  <sprite=7> " + VictimName() + " ");
    }
  }
  SpeedDifferenceUI(speedDifference, -1, kYellow);
}

void BattleDamageReceiver::PlayerHurtUI(float damage, float speedDifference) {
  const Engine::SceneObject& victim = animal ? animal->object() : object();
  // The tag may sit on the animal or on the receiver's own object, so either one makes this the
  // player's hurt.
  if (!victim.CompareTag("Player") && !object().CompareTag("Player")) return;
  if (LeftBottomMessages* list = LeftBottomMessages::Instance()) {
    // A font size of -1 tells EventInvoke to keep the label's size and change just the colour.
    list->EventInvoke(list->OnSetLeftBottomMessage.get(),
                      fmt::format("Receive {} Damage!", Whole(damage)), -1, kRed);
  }
  SpeedDifferenceUI(speedDifference, -1, kRed);
}

void BattleDamageReceiver::SpeedDifferenceUI(float speedDifference, int fontSize,
                                             const Engine::Colour& color) {
  LeftBottomMessages* list = LeftBottomMessages::Instance();
  if (!list) return;
  list->EventInvoke(list->OnSetLeftBottomMessage.get(),
                    fmt::format("Relative velocity: {:.1f}", speedDifference), fontSize, color);
}

// Mount

void BattleMount::Describe(Engine::Schema<BattleMount>& schema) {
  schema.Base<Engine::Actors::Mount>().Operation("DamgeUI", &BattleMount::DamgeUI);
}

void BattleMount::DamgeUI(float damage) {
  if (!RiderIsPlayer()) return;
  if (PlayerKillDmageUI* feed = PlayerKillDmageUI::Instance(); feed && feed->OnPlayerDamage)
    feed->OnPlayerDamage->Raise("  <sprite=4> " + Whole(damage));
}

void BattleMount::KillUI(Engine::SceneObject* killed) {
  if (!RiderIsPlayer() || !killed) return;
  if (PlayerKillDmageUI* feed = PlayerKillDmageUI::Instance(); feed && feed->OnPlayerKill)
    feed->OnPlayerKill->Raise("  <sprite=3> " + killed->name() + " ");
}

}  // namespace Vessaro
