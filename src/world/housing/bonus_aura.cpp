/*
 * Applies a building's influence to the living colonists around it on every unpaused frame. The
 * attribute moves in small steps scaled by time, while the bonus is set afresh each frame and runs
 * out soon after a colonist leaves. A range marker is made hidden at creation, and
 * ShowHappyBonusRange switches it.
 */
#include "world/housing/bonus_aura.h"

#include "core/definitions/the_data.h"
#include "core/game/the_game.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "world/objects/world_links.h"

namespace Vessaro {

void BonusAura::Describe(Engine::Schema<BonusAura>& schema) {
  schema.Field("attribute", &BonusAura::attribute)
      .Field("bonus", &BonusAura::bonus)
      .Field("value", &BonusAura::value)
      .Field("range", &BonusAura::range)
      .Operation("ShowHappyBonusRange", &BonusAura::ShowHappyBonusRange);
}

void BonusAura::OnCreate() {
  const AssetData* assets = AssetData::Get();
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  if (!assets || !content) return;
  const std::string& marker = assets->attribute_happy_fx.path;
  if (marker.empty() || !content->HasTemplate(marker)) return;
  Engine::SceneObject* made = content->Instantiate(marker, object());
  if (!made) return;
  made->transform().SetLocalPosition(glm::vec3(0));
  // The range is read once here, so changing it later alters the aura's reach but not the marker's
  // size.
  made->transform().SetLocalScale(glm::vec3(range));
  made->SetActive(false);
  select_fx = made;
}

void BonusAura::ShowHappyBonusRange(bool show) {
  Engine::SceneObject* marker = select_fx.Get();
  if (attribute != AttributeType::Happiness || !marker) return;
  marker->SetActive(show);
}

void BonusAura::OnUpdate(float frame_time) {
  const TheGame* game = TheGame::Get();
  if (!game || game->IsPaused()) return;
  const WorldLinks& links = WorldLinks::Get();
  if (!links.colonists) return;
  const glm::vec3 centre = object().transform().position();
  // Value is a rate: 4 at time speed 0.5 over a frame of 0.1 adds 0.2.
  const float amount = game->GetGameTimeSpeed() * value * frame_time;
  for (Engine::SceneObject* colonist : links.colonists()) {
    // A colonist at exactly the range is already outside.
    if (glm::distance(colonist->transform().position(), centre) >= range) continue;
    if (links.is_dead && links.is_dead(*colonist)) continue;
    if (attribute != AttributeType::None && links.add_attribute)
      links.add_attribute(*colonist, attribute, amount);
    // The bonus takes the full value, not the frame's share, because it is a level being held and
    // not a sum being built up.
    if (bonus != BonusType::None && links.set_temp_bonus)
      links.set_temp_bonus(*colonist, bonus, value, kBonusHours);
  }
}

}  // namespace Vessaro
