#pragma once

#include <functional>
#include <vector>

#include "core/definitions/craft_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
class Button;
class SceneObject;
class TextField;
template <typename T>
class Schema;
}  // namespace Engine

/// The colony's daily share: a button, shown once a day, that shares the game and offers a
/// reward; and the in-game gift-code form, whose goods go into the colony stock.
class MoskShareReward : public Engine::Component {
 public:
  Engine::Handle<Engine::Button> btn_share;
  std::vector<Vessaro::ItemSet> rewards;
  Engine::Handle<Engine::SceneObject> GiftCodePanel;
  Engine::Handle<Engine::TextField> text_code;
  Engine::Handle<Engine::Button> btn_confirm_gift;

  /// The preference holding the day of the year of the last share; 0 for never.
  static constexpr const char* kDayKey = "day_year";
  /// Today's day of the year (1 to 366) by the local date; tests replace it.
  static inline std::function<int()> today;

  static void Describe(Engine::Schema<MoskShareReward>& schema);

  void Share();
  void OnClickConfirmGift();
  void GiftCodeRequest();
  /// Opens the gift-code form, emptied.
  void ShowGiftCode();
  void HideGiftCode();

  static int DayOfYear();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};
