/*
 * Refreshes the HUD strip at each update from the save data and the running game, and turns clicks
 * and keys into speed changes. Speeds 2 and 4 need unlocked time in the save; without it a shared
 * notice offers a video, whose reward sets both the time and the speed. When the time behind a
 * visible badge runs out, the same notice asks again. The environment value is computed from wood
 * and water against references stored on the first frame, and it limits the number of wells.
 */
#include "ui/hud/game_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/definitions/colony_queries.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/localized.h"
#include "core/game/game_links.h"
#include "core/game/the_game.h"
#include "core/input/the_controls.h"
#include "core/modes/pattern_manager.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/framework/quiet_set.h"
#include "ui/widgets/small_widgets.h"

namespace Vessaro {

namespace {

// Speeds below this count as stopped, which avoids comparing a float with exactly zero.
constexpr float kStoppedSpeed = 0.001f;
// Points of environment value needed for one well, so the full 100 allows five.
constexpr int kWellsPerEnvironment = 20;
/// A build limit that allows none at all (0 would mean no limit).
constexpr int kNoneAllowed = -1;

// Gives null for a missing badge or one without children; the label must be on the first child.
Engine::Label* FirstChildLabel(Engine::SceneObject* badge) {
  if (!badge || badge->ChildCount() == 0) return nullptr;
  return badge->Child(0)->GetComponent<Engine::Label>();
}

}  // namespace

// Fractions are cut off and negative input counts as zero: 59.9 gives "59", 125 gives "02:05" and
// -3 gives "00". Minutes do not roll over into hours, so 3600 gives "60:00".
std::string ToTimeFormat(float seconds) {
  const int whole = std::max(0, static_cast<int>(seconds));
  if (whole < 60) return fmt::format("{:02}", whole);
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void GameUI::Describe(Engine::Schema<GameUI>& schema) {
  schema.Field("day", &GameUI::day)
      .Field("time", &GameUI::time)
      .Field("multiplier", &GameUI::multiplier)
      .Field("paused", &GameUI::paused)
      .Field("speedButtonsActiveBG", &GameUI::speedButtonsActiveBG)
      .Field("AdNotice", &GameUI::AdNotice)
      .Field("twoSpeedAdRemianTime", &GameUI::twoSpeedAdRemianTime)
      .Field("forSpeedAdRemianTime", &GameUI::forSpeedAdRemianTime)
      .Field("tower_pattern", &GameUI::tower_pattern)
      .Field("count_down", &GameUI::count_down)
      .Field("attack_times", &GameUI::attack_times)
      .Field("text", &GameUI::text)
      .Field("time_name", &GameUI::time_name)
      .Field("value_text", &GameUI::value_text)
      .Field("progress", &GameUI::progress)
      .Field("high_sprite", &GameUI::high_sprite)
      .Field("MediumSprite", &GameUI::MediumSprite)
      .Field("low_sprite", &GameUI::low_sprite)
      .Field("placement_id", &GameUI::placement_id)
      .Operation("OnClickSpeed0", &GameUI::OnClickSpeed0)
      .Operation("OnClickSpeed1", &GameUI::OnClickSpeed1)
      .Operation("OnClickSpeed2", &GameUI::OnClickSpeed2)
      .Operation("OnClickSpeed3", &GameUI::OnClickSpeed3)
      .Operation("TogglePause", &GameUI::TogglePause)
      .Operation("CloseAdNotice", &GameUI::CloseAdNotice);
}

void GameUI::OnCreate() {
  instance = this;
  // The button and label of the notice are found by child name, so renaming "Confirm" or "Content"
  // in the content leaves the handle empty.
  if (AdNotice) {
    if (auto* confirm = AdNotice->FindChild("Confirm")) {
      AdNotice_btn = confirm->GetComponent<Engine::Button>();
    }
    if (auto* content = AdNotice->FindChild("Content")) {
      AdNoticeText = content->GetComponent<Engine::Label>();
    }
  }
  twoSpeedAdRemianTimeText = FirstChildLabel(twoSpeedAdRemianTime.Get());
  forSpeedAdRemianTimeText = FirstChildLabel(forSpeedAdRemianTime.Get());
  SetActive(AdNotice.Get(), false);
  SetActive(twoSpeedAdRemianTime.Get(), false);
  SetActive(forSpeedAdRemianTime.Get(), false);
  GameLinks::Get().set_speed_button_image = [] {
    if (GameUI* hud = GameUI::Get()) hud->SetSpeedButtonImage();
  };
}

void GameUI::OnFirstFrame() {
  const PatternManager* modes = PatternManager::Get();
  // Read once here; a later change of the pattern does not reach this HUD.
  is_tower_pattern = modes && modes->GamePattern == GamePattern::TowerDefensePattern;
  SetActive(tower_pattern.Get(), is_tower_pattern);
  InitEnvironment();
  // The entries of the link may be empty, and calling an empty std::function throws, hence the
  // test before each use.
  if (rewarded_video.load) rewarded_video.load(placement_id);
}

void GameUI::OnDestroy() {
  if (rewarded_video.dispose) rewarded_video.dispose();
}

void GameUI::OnUpdate(float) {
  ShowClock();
  if (is_tower_pattern) UpdateTowerPattern();
  SetEnvironment();
  ReadKeys();
  SaveData* save = SaveData::Get();
  if (!save) return;
  // Both badges share one notice. If both times run out in the same update, the prompt for double
  // speed comes second and replaces the other.
  FollowBadge(forSpeedAdRemianTime.Get(), forSpeedAdRemianTimeText.Get(),
              save->viewed4TimeSpeedADTime, _4SpeedTimeOut, &GameUI::OnClickAd4Speed);
  FollowBadge(twoSpeedAdRemianTime.Get(), twoSpeedAdRemianTimeText.Get(),
              save->viewed2TimeSpeedADTime, _2SpeedTimeOut, &GameUI::OnClickAd2Speed);
}

void GameUI::ShowClock() {
  const TheGame* game = TheGame::Get();
  if (const SaveData* save = SaveData::Get()) {
    SetLabel(day.Get(), std::to_string(save->day));
    // The time of day is held in hours: 13.75 gives 13 hours, and 13.75 * 60 = 825, whose
    // remainder by 60 gives 45 minutes, shown as "13:45".
    const int hours = static_cast<int>(std::floor(save->day_time));
    const int minutes = static_cast<int>(std::floor(std::fmod(save->day_time * 60, 60.0f)));
    SetLabel(time.Get(), fmt::format("{}:{:02}", hours, minutes));
  }
  // Without a game the strip shows normal speed.
  const float speed = game ? game->GetSpeedMultiplier() : 1.0f;
  SetLabel(multiplier.Get(), fmt::format("X{}", Engine::Math::RoundToInt(speed)));
  if (paused) {
    const bool stopped = speed < kStoppedSpeed;
    if (paused->enabled() != stopped) paused->SetEnabled(stopped);
  }
}

// The keys call the same handlers as the buttons, so 2 and 3 also bring up the offer when their
// speed is locked. Key 3 stands for speed 4.
void GameUI::ReadKeys() {
  const TheControls* controls = TheControls::Get();
  if (!controls) return;
  if (controls->IsPressSpace()) TogglePause();
  if (controls->IsPressNumber(1)) OnClickSpeed1();
  if (controls->IsPressNumber(2)) OnClickSpeed2();
  if (controls->IsPressNumber(3)) OnClickSpeed3();
}

void GameUI::FollowBadge(Engine::SceneObject* badge, Engine::Label* label, float remaining,
                         const char* prompt, void (GameUI::*ad)()) {
  // Only a visible badge is followed, so a speed that was not unlocked brings up no expiry prompt.
  if (!badge || !badge->activeInHierarchy()) return;
  if (remaining > 0) {
    SetLabel(label, ToTimeFormat(remaining));
    return;
  }
  // Hiding the badge first makes the test at the top stop the next update; otherwise the prompt
  // would be raised again at each one.
  badge->SetActive(false);
  Offer(prompt, ad);
}

void GameUI::Offer(const char* notice, void (GameUI::*ad)()) {
  SetLabel(AdNoticeText.Get(), notice);
  if (AdNotice_btn) {
    // The button serves both speeds. Without clearing it, a click would also run the handlers of
    // earlier offers.
    AdNotice_btn->onClick.Clear();
    AdNotice_btn->onClick.Subscribe(this, [this, ad] { (this->*ad)(); });
  }
  SetActive(AdNotice.Get(), true);
}

void GameUI::SetSpeed(float speed) {
  if (TheGame* game = TheGame::Get()) game->SetGameSpeedMultiplier(speed);
}

void GameUI::SetSpeedButtonImage() {
  const TheGame* game = TheGame::Get();
  if (!game) return;
  // Speeds 0, 1, 2 and 4 belong to entries 0, 1, 2 and 3 of the list, so 4 is moved down by one.
  // Other values outside the list change nothing.
  int index = static_cast<int>(game->GetSpeedMultiplier());
  if (index == 4) index = 3;
  if (index < 0 || index >= static_cast<int>(speedButtonsActiveBG.size())) return;
  Engine::SceneObject* lit = speedButtonsActiveBG[index].Get();
  // An entry that is already lit ends the work here, so repeated calls do not touch the objects.
  if (!lit || lit->activeSelf()) return;
  lit->SetActive(true);
  for (auto& other : speedButtonsActiveBG) {
    if (other && other.Get() != lit) other->SetActive(false);
  }
}

// Leaves prev_mult alone, so TogglePause can return to the speed used before the stop.
void GameUI::OnClickSpeed0() { SetSpeed(0); }

void GameUI::OnClickSpeed1() {
  prev_mult = 1;
  SetSpeed(1);
}

void GameUI::OnClickSpeed2() {
  const SaveData* save = SaveData::Get();
  // prev_mult changes only when the speed is really granted; a mere offer must not alter what
  // TogglePause resumes.
  if (save && save->viewed2TimeSpeedADTime > 0) {
    prev_mult = 2;
    SetSpeed(2);
    return;
  }
  Offer(_2SpeedNotice, &GameUI::OnClickAd2Speed);
}

void GameUI::OnClickSpeed3() {
  const SaveData* save = SaveData::Get();
  if (save && save->viewed4TimeSpeedADTime > 0) {
    prev_mult = 4;
    SetSpeed(4);
    return;
  }
  Offer(_4SpeedNotice, &GameUI::OnClickAd4Speed);
}

// At speed 2 the first call sets 0, and the second sets 2 again from prev_mult.
void GameUI::TogglePause() {
  const TheGame* game = TheGame::Get();
  if (!game) return;
  SetSpeed(game->GetSpeedMultiplier() > kStoppedSpeed ? 0 : prev_mult);
}

void GameUI::CloseAdNotice() { SetActive(AdNotice.Get(), false); }

void GameUI::OnClickAd2Speed() { PlaySpeedAd(&GameUI::OnFinish2TimeSpeedAD, "二倍速"); }

void GameUI::OnClickAd4Speed() { PlaySpeedAd(&GameUI::OnFinish4TimeSpeedAD, "四倍速"); }

void GameUI::PlaySpeedAd(void (GameUI::*reward)(), const char* label) {
  SetActive(AdNotice.Get(), false);
  if (!rewarded_video.play) return;
  // The reward may arrive after this HUD is destroyed. The callback therefore holds a handle and
  // tests it instead of capturing a bare pointer.
  Engine::Handle<GameUI> self(this);
  rewarded_video.play(
      placement_id,
      [self, reward] {
        if (self) (self.Get()->*reward)();
      },
      label);
}

// The time is set, not added: a video watched with 100 seconds left gives 600, not 700. Showing
// the badge is what makes FollowBadge start watching the time.
void GameUI::OnFinish2TimeSpeedAD() {
  prev_mult = 2;
  SetSpeed(2);
  if (SaveData* save = SaveData::Get()) save->viewed2TimeSpeedADTime = kDoubleSpeedSeconds;
  SetActive(twoSpeedAdRemianTime.Get(), true);
}

void GameUI::OnFinish4TimeSpeedAD() {
  prev_mult = 4;
  SetSpeed(4);
  if (SaveData* save = SaveData::Get()) save->viewed4TimeSpeedADTime = kQuadSpeedSeconds;
  SetActive(forSpeedAdRemianTime.Get(), true);
}

void GameUI::UpdateTowerPattern() {
  const SaveData* save = SaveData::Get();
  if (!save) return;
  const bool zh = IsChinese();
  // These two texts are defaults for the countdown to the first attack; the later branches
  // overwrite them where they differ.
  SetLabel(text.Get(), zh ? "进攻倒计时：" : "Countdown to Attack:");
  SetLabel(time_name.Get(), zh ? "日" : "Day");
  const int today = save->day;
  // Day 1 shows 13 and day 13 shows 1.
  if (today >= 1 && today <= 13) {
    SetLabel(count_down.Get(), std::to_string(14 - today));
  } else if (today == 50) {
    if (count_down) SetActive(&count_down->object(), false);
    SetLabel(text.Get(), zh ? "大决战！" : "The final battle!");
  } else if (today < 50) {
    SetLabel(text.Get(), zh ? "剩余进攻次数：" : "Remaining attacks:");
    SetLabel(time_name.Get(), zh ? "次" : "Wave");
    // Integer division lowers the number once in two days: day 14 gives 18, day 15 gives 17, day
    // 48 gives 1 and day 49 gives 0.
    SetLabel(count_down.Get(), std::to_string(18 - (today - 13) / 2));
  }
}

// The wood standing at this moment becomes the reference that counts as 100 percent, while the one
// for water is a constant. SetEnvironment reads both back from the save.
void GameUI::InitEnvironment() {
  begin_wood_sum = WoodNodes();
  if (SaveData* save = SaveData::Get()) {
    save->SetCustomInt("environment_init_wood_sum", begin_wood_sum);
    save->SetCustomInt("environment_init_water_sum", kInitWaterSum);
  }
}

void GameUI::SetEnvironment() {
  SaveData* save = SaveData::Get();
  if (!save) return;
  const float wood = static_cast<float>(WoodNodes());
  float water = 0;
  const auto& stock_count = ColonyQueries::Get().stock_count;
  // Water stays 0 if the item is not defined or the stock query is not set.
  if (const ItemData* food_water = ItemData::Get("food_water"); food_water && stock_count) {
    water = static_cast<float>(stock_count(*food_water));
  }
  auto term = [](float now, int reference) {
    // A reference of zero counts as fully met, which also avoids dividing by it.
    if (reference == 0) return 100.0f;
    // Capping each part at 100 keeps a surplus of water from making up for lost wood, and the
    // reverse.
    return std::min(now * 100 / static_cast<float>(reference), 100.0f);
  };
  // Wood weighs a quarter and water three quarters. With 50 of 100 wood nodes and 750 of 1500
  // water, the value is 12.5 + 37.5 = 50, which allows two wells.
  const float value = term(wood, save->GetCustomInt("environment_init_wood_sum")) * 0.25f +
                      term(water, save->GetCustomInt("environment_init_water_sum")) * 0.75f;
  const int rounded = Engine::Math::RoundToInt(value);
  save->SetCustomInt("environment_value", rounded);
  if (ConstructionData* well = ConstructionData::Get("well")) {
    // Uses the unrounded value, so 19.6 is shown as 20 but allows no well yet. No wells must be
    // written as kNoneAllowed, because a limit of 0 would lift the restriction.
    const int wells = static_cast<int>(value / kWellsPerEnvironment);
    well->build_limit = wells > 0 ? wells : kNoneAllowed;
  }
  SetLabel(value_text.Get(), fmt::format("{} / 100", rounded));
  if (progress) {
    progress->value = value;
    progress->value_max = 100;
  }
  SetProgressFill(value, 20, 100);
}

// With the limits 20 and 100 passed by SetEnvironment, values below 20 take the low sprite, those
// from 20 to just under 80 the medium one, and 80 and above the high one.
void GameUI::SetProgressFill(float value, float lowThreshold, float valueMax) {
  if (!progress || !progress->fill) return;
  const Engine::SpriteRef* sprite = &high_sprite;
  if (value < lowThreshold) {
    sprite = &low_sprite;
  } else if (value < valueMax - lowThreshold) {
    sprite = &MediumSprite;
  }
  // This runs at each update, so the sprite is set only when its path differs.
  if (progress->fill->sprite != sprite->path) progress->fill->SetSprite(sprite->path);
}

}  // namespace Vessaro
