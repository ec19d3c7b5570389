#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/references.h"
#include "engine/scene/event.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
class Label;
class LayoutGroup;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class AttributeData;
class ColonistData;
class ConstructionData;
class GroupData;
class TechData;

enum class MessageType : std::int32_t {
  None = 0,
  TechComplete = 11,
  ConstructionComplete = 12,
  AttributeLow = 13,
  ColonistDying = 14,
  GroupSumLow = 15,
  Diplomacy = 50,
};

/// A channel through which the colony announces one kind of definition to the feed.
template <typename T>
class DataEventChannel : public Engine::Asset {
 public:
  Engine::Event<T*> OnEventRaised;

  void RaiseEvent(T* data) {
    if (!OnEventRaised.Empty()) OnEventRaised.Raise(data);
  }
};

/// A finished technology.
class TechDataEventSO : public DataEventChannel<TechData> {
 public:
  static void Describe(Engine::Schema<TechDataEventSO>& schema);
};
/// A finished building.
class ConstructionDataEventSO : public DataEventChannel<ConstructionData> {
 public:
  static void Describe(Engine::Schema<ConstructionDataEventSO>& schema);
};
/// A need at its critical level.
class AttributeDataEventSO : public DataEventChannel<AttributeData> {
 public:
  static void Describe(Engine::Schema<AttributeDataEventSO>& schema);
};
/// A colonist about to die.
class ColonistDataEventSO : public DataEventChannel<ColonistData> {
 public:
  static void Describe(Engine::Schema<ColonistDataEventSO>& schema);
};
/// A group of goods running short.
class GroupDataEventSO : public DataEventChannel<GroupData> {
 public:
  static void Describe(Engine::Schema<GroupDataEventSO>& schema);
};

/// One row of the notification feed.
class MessageLine : public Engine::Component {
 public:
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::Label> message;

  static void Describe(Engine::Schema<MessageLine>& schema);

  void SetMessageLine(const std::string* text, const Engine::SpriteRef& typeIcon);
  void SetMessageLine(Engine::Asset* data, const Engine::SpriteRef& typeIcon);
  void Hide();

  /// The sentence the feed writes for a definition, in the current language; empty for a kind
  /// it does not announce.
  static std::string SentenceOf(Engine::Asset* data);

 private:
  void Fill(const std::string& text, const Engine::SpriteRef& sprite);
};

/// The HUD's notification feed: the newest messages of the scene, newest on top, in a ring that
/// drops the oldest when full. Nothing expires and nothing is saved.
class MessagePanel : public UIPanel {
 public:
  Engine::Handle<Engine::LayoutGroup> grid;
  Engine::Handle<Engine::SceneObject> message_line;
  int message_lists_max = 10;
  TechDataEventSO* techCompleteEvent = nullptr;
  ConstructionDataEventSO* constructionCompleteEvent = nullptr;
  AttributeDataEventSO* attributeLowEvent = nullptr;
  ColonistDataEventSO* colonistDyingEvent = nullptr;
  GroupDataEventSO* groupSumLowEvent = nullptr;
  Engine::SpriteRef DefaultIcon;
  Engine::SpriteRef TechCompleteIcon;
  Engine::SpriteRef ConstructionCompleteIcon;
  Engine::SpriteRef AttributeLowIcon;
  Engine::SpriteRef ColonistDyingIcon;
  Engine::SpriteRef GroupSumLowIcon;
  Engine::SpriteRef DiplomacyIcon;
  std::vector<Engine::Handle<MessageLine>> message_lines;
  std::vector<Engine::Asset*> datas;
  /// Set per position; a position without a text holds none.
  std::vector<std::optional<std::string>> string_datas;
  std::vector<MessageType> dataTypes;
  std::map<MessageType, Engine::SpriteRef> messageTypeIcon;
  int message_lists_count = 0;

  static inline Engine::Handle<MessagePanel> instance;

  static void Describe(Engine::Schema<MessagePanel>& schema);

  static MessagePanel* Get() { return instance.Get(); }
  void SetMessageData(std::optional<std::string> message, MessageType messageType);
  void PrintMessage(std::string message, MessageType messageType) {
    SetMessageData(std::move(message), messageType);
  }
  void SetMessageData(Engine::Asset* data, MessageType messageType);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDisable() override;

 private:
  /// The ring position of the next message; false when the feed holds none.
  bool NextPosition(int& position);
  void Draw();
  void MakeRows();
  std::vector<int> PositionsNewestFirst() const;
  void SubscribeChannels();
  void UnsubscribeChannels();
  /// Passes what the colony announces (a finished technology or building, a dying colonist, a
  /// group running short) into the matching channel, whether the feed shows or not.
  void AnnounceColonyEvents();

  bool changed_ = true;
};

}  // namespace Vessaro
