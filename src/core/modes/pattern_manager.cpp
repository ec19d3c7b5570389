/*
 * Applies the saved game mode to shared need rates and workshop speeds by multiplying them in
 * place. OnCreate reads the mode and calls OnDifferentPattern, which restores the authored values,
 * records newly met ones, and then scales. That order matters: the records live in process-wide
 * lists that outlast a scene, and scaling before recording would store altered values as authored.
 */
#include "core/modes/pattern_manager.h"

#include <array>

#include "core/definitions/unit_data.h"
#include "core/game/game_links.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"

namespace Vessaro {
namespace {

constexpr std::string_view kPatternKey = "GamePattern";

/// The four need rates a mode scales together.
std::array<float*, 4> Rates(AttributeData& need) {
  // Saving and restoring both go by this order, so each stored number returns to the field it came
  // from.
  return {&need.value_per_hour, &need.value_per_hour_low, &need.value_per_hour_extra_factory,
          &need.value_per_hour_threshold};
}

void ScaleRates(AttributeData& need, float factor) {
  for (float* rate : Rates(need)) *rate *= factor;
}

// The definitions and templates live for the whole process and are scaled in place, so their
// authored values are kept aside the first time a mode sees them: every scene start puts them
// back and applies the mode once, however many games and modes the process goes through.
struct AuthoredRates {
  Engine::Handle<AttributeData> need;
  std::array<float, 4> rates;
};
struct AuthoredSpeed {
  Engine::Handle<Engine::SceneObject> workshop;
  float speed;
};

// A function-local static, so the records survive the manager and are there for the next scene
// start.
std::vector<AuthoredRates>& KnownNeeds() {
  static std::vector<AuthoredRates> needs;
  return needs;
}

std::vector<AuthoredSpeed>& KnownWorkshops() {
  static std::vector<AuthoredSpeed> workshops;
  return workshops;
}

// Null when no lookup is installed or it finds no speed; callers then leave the workshop alone.
float* WorkSpeed(Engine::SceneObject& workshop) {
  const auto& find = PatternManager::factory_work_speed;
  return find ? find(workshop) : nullptr;
}

void RestoreAuthoredValues() {
  // Entries whose object is gone are dropped first, because the loop below dereferences every
  // handle left.
  std::erase_if(KnownNeeds(), [](const AuthoredRates& known) { return !known.need; });
  for (AuthoredRates& known : KnownNeeds()) {
    std::array<float*, 4> rates = Rates(*known.need);
    for (std::size_t i = 0; i < rates.size(); ++i) *rates[i] = known.rates[i];
  }
  std::erase_if(KnownWorkshops(), [](const AuthoredSpeed& known) { return !known.workshop; });
  for (AuthoredSpeed& known : KnownWorkshops()) {
    if (float* speed = WorkSpeed(*known.workshop)) *speed = known.speed;
  }
}

void RememberNeed(AttributeData& need) {
  for (const AuthoredRates& known : KnownNeeds()) {
    // The first record wins. Replacing it later could store a scaled rate as the authored one.
    if (known.need.Get() == &need) return;
  }
  std::array<float*, 4> rates = Rates(need);
  KnownNeeds().push_back({&need, {*rates[0], *rates[1], *rates[2], *rates[3]}});
}

void RememberWorkshop(Engine::SceneObject& workshop, float speed) {
  for (const AuthoredSpeed& known : KnownWorkshops()) {
    if (known.workshop.Get() == &workshop) return;
  }
  KnownWorkshops().push_back({&workshop, speed});
}

}  // namespace

void PatternManager::Describe(Engine::Schema<PatternManager>& schema) {
  // After the controller has a game in memory and the definitions are loaded.
  schema.Priority(-900)
      .Field("attributes", &PatternManager::attributes)
      .Field("factorys", &PatternManager::factorys);
}

void PatternManager::OnCreate() {
  instance = this;
  const SaveData* data = SaveData::Get();
  // Without save data the mode is number 0. The cast checks nothing, but a number without a case
  // of its own reaches the default below and scales nothing.
  GamePattern = static_cast<::Vessaro::GamePattern>(data ? data->GetCustomInt(kPatternKey) : 0);
  OnDifferentPattern();
}

void PatternManager::OnDifferentPattern() {
  // Without this, modes would pile up: a rate of 3 doubled to 6 would become 12 at the next start.
  RestoreAuthoredValues();
  std::vector<float*> speeds;
  for (const Engine::TemplateRef& factory : factorys) {
    Engine::SceneObject* workshop = factory.Get();
    float* speed = workshop ? WorkSpeed(*workshop) : nullptr;
    if (!speed) continue;
    RememberWorkshop(*workshop, *speed);
    // Only workshops with a speed are collected, so the mode cases can use these pointers
    // unchecked.
    speeds.push_back(speed);
  }
  for (AttributeData* need : attributes) {
    if (need) RememberNeed(*need);
  }

  using enum ::Vessaro::GamePattern;
  switch (GamePattern) {
    case TowerDefensePattern:
      // This is the one mode that changes workshop speeds; of the needs it scales only happiness
      // and hunger.
      for (float* speed : speeds) *speed *= kTowerDefenseWorkSpeed;
      for (AttributeData* need : attributes) {
        if (need && (need->type == AttributeType::Happiness || need->type == AttributeType::Hunger))
          ScaleRates(*need, kTowerDefenseNeedRate);
      }
      break;
    case CivilizationAchievementPattern:
      for (AttributeData* need : attributes) {
        if (need) ScaleRates(*need, kCivilizationNeedRate);
      }
      break;
    case TradeTycoonPattern:
      for (AttributeData* need : attributes) {
        // Happiness keeps its authored rates here, while every other listed need is scaled.
        if (need && need->type != AttributeType::Happiness) ScaleRates(*need, kTradeTycoonNeedRate);
      }
      if (const auto& set_random_tech_num = GameLinks::Get().set_random_tech_num)
        set_random_tech_num(kTradeTycoonRandomTechs);
      break;
    // Nothing to apply: the restore above has already brought back the authored values.
    case FreePattern:
    default: break;
  }
}

}  // namespace Vessaro
