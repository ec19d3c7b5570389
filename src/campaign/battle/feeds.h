#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actors/channels.h"
#include "engine/actors/weapons.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/widgets/geometry.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class UiImage;
namespace Actors {
class FadeInOut;
class StringEventChannel;
class WeaponManager;
}  // namespace Actors
}  // namespace Engine

// The battle screen's message lists and the holster picture stand outside the game's namespace,
// beside the widgets they drive.

/// A list of recycled text rows: the newest message stands at the first row's place and older
/// ones move away from it, one row a message, in the list's direction.
class UIList : public Engine::Component {
 public:
  enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

  Engine::Handle<Engine::SceneObject> messageContainer;
  Direction UIDirEnum = Direction::Up;

  static void Describe(Engine::Schema<UIList>& schema);

  int UIDirection() const {
    return UIDirEnum == Direction::Up || UIDirEnum == Direction::Right ? 1 : -1;
  }
  int TopUIIndex() const { return topUIIndex_; }
  int BottomUIIndex() const { return bottomUIIndex_; }
  int RowCount() const { return static_cast<int>(UIArray.size()); }
  glm::vec2 FirstPosition() const { return firstPosition_; }

  void SetUIListPos(bool init);
  virtual void SetNewUI(const std::string& text, const std::string& sprite);
  virtual void SetMessage(Engine::Label* label, const std::string& str);
  virtual void SetMessage(const std::string& str);
  virtual void SetImage(const std::string& sprite);
  virtual void ResetUIIndex();
  virtual void SetTextColor(const Engine::Colour& color);
  virtual void SetTextColor(const std::string& hex);
  virtual void SetTextFontSize(int size);
  virtual void EventInvoke(Engine::Actors::StringEventChannel* channel, const std::string& str,
                           int fontSize, const Engine::Colour& color);

  std::vector<Engine::Handle<Engine::SceneObject>> UIArray;
  std::vector<Engine::Handle<Engine::Label>> TextArray;
  std::vector<Engine::Handle<Engine::Label>> RichTextArray;
  std::vector<Engine::Handle<Engine::UiImage>> ImageArray;
  std::vector<Engine::Handle<Engine::Actors::FadeInOut>> FadeInOutArray;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  /// Listens to a channel with one of this list's handlers; a missing channel is made empty.
  void Bind(std::shared_ptr<Engine::Actors::StringEventChannel>& channel,
            std::function<void(const std::string&)> handler);
  Engine::Label* TopLabel(bool rich) const;

 private:
  glm::vec2 firstPosition_{0.0f};
  int topUIIndex_ = 0;
  int bottomUIIndex_ = 0;
};

/// The bottom-left list: the player's orders, the damage the hero takes, relative speeds.
class LeftBottomMessages : public UIList {
 public:
  static inline Engine::Handle<LeftBottomMessages> instance;
  static LeftBottomMessages* Instance() { return instance.Get(); }

  std::shared_ptr<Engine::Actors::StringEventChannel> OnSetLeftBottomMessage;

  static void Describe(Engine::Schema<LeftBottomMessages>& schema);
  void A_LeftBottomMessage(const std::string& message) { SetNewUI(message, {}); }

 protected:
  void OnCreate() override;
};

/// The kill feed: an ally or an enemy has fallen.
class KillMessagesUI : public UIList {
 public:
  static inline Engine::Handle<KillMessagesUI> instance;
  static KillMessagesUI* Instance() { return instance.Get(); }

  std::shared_ptr<Engine::Actors::StringEventChannel> OnAllyBeKilled;
  std::shared_ptr<Engine::Actors::StringEventChannel> OnEnemyBeKilled;
  std::string allyBeKilledBackground;
  std::string enemyBeKilledBackground;

  static void Describe(Engine::Schema<KillMessagesUI>& schema);
  void A_AllyBeKilled(const std::string& message) { SetNewUI(message, allyBeKilledBackground); }
  void A_EnemyBeKilled(const std::string& message) { SetNewUI(message, enemyBeKilledBackground); }

 protected:
  void OnCreate() override;
};

/// The hero's own hits and kills.
class PlayerKillDmageUI : public UIList {
 public:
  static inline Engine::Handle<PlayerKillDmageUI> instance;
  static PlayerKillDmageUI* Instance() { return instance.Get(); }

  std::shared_ptr<Engine::Actors::StringEventChannel> OnPlayerKill;
  std::shared_ptr<Engine::Actors::StringEventChannel> OnPlayerDamage;

  static void Describe(Engine::Schema<PlayerKillDmageUI>& schema);
  void A_PlayerKill(const std::string& message) { SetNewUI(message, {}); }
  void A_PlayerDmage(const std::string& message) { SetNewUI(message, {}); }

 protected:
  void OnCreate() override;
};

/// Shows the picture of the weapon in one of the hero's holsters.
class HolsterUI : public Engine::Component {
 public:
  Engine::Handle<Engine::UiImage> image;
  Engine::Handle<Engine::Actors::WeaponManager> weaponManager;

  static void Describe(Engine::Schema<HolsterUI>& schema);
  void OnWeaponInHolster(int holster);

 protected:
  void OnCreate() override;
};
