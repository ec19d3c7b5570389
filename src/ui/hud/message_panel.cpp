/*
 * Keeps the HUD's recent messages in a ring and draws them as rows. Colony events are relayed into
 * asset channels, whose handlers store a definition, while plain texts arrive through WorldLinks
 * or SetMessageData. datas, string_datas and dataTypes are parallel arrays indexed by ring
 * position, and message_lists_count is the cursor that says where the next message goes. Posting
 * only stores and sets changed_; the next update with the panel active turns the ring into rows,
 * newest first. OnCreate must run before a post, because it sizes the text and type arrays.
 */
#include "ui/hud/message_panel.h"

#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/localized.h"
#include "core/definitions/unit_data.h"
#include "engine/content/clone.h"
#include "engine/content/schema.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "units/needs/colonist_attribute.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/objects/world_links.h"
#include "world/research/tech_manager.h"

namespace Vessaro {

// The channels register no fields for content, since their listeners are attached at run time
// through OnEventRaised.
void TechDataEventSO::Describe(Engine::Schema<TechDataEventSO>&) {}
void ConstructionDataEventSO::Describe(Engine::Schema<ConstructionDataEventSO>&) {}
void AttributeDataEventSO::Describe(Engine::Schema<AttributeDataEventSO>&) {}
void ColonistDataEventSO::Describe(Engine::Schema<ColonistDataEventSO>&) {}
void GroupDataEventSO::Describe(Engine::Schema<GroupDataEventSO>&) {}

namespace {

/// The type a definition's class announces, or None for a class the feed does not know.
MessageType TypeOf(Engine::Asset* data) {
  // A null definition fails each of these casts and comes out as None, so callers may ask for the
  // type before they test the pointer.
  if (dynamic_cast<TechData*>(data)) return MessageType::TechComplete;
  if (dynamic_cast<ConstructionData*>(data)) return MessageType::ConstructionComplete;
  if (dynamic_cast<AttributeData*>(data)) return MessageType::AttributeLow;
  if (dynamic_cast<ColonistData*>(data)) return MessageType::ColonistDying;
  if (dynamic_cast<GroupData*>(data)) return MessageType::GroupSumLow;
  return MessageType::None;
}

// The English endings begin with a space and the Chinese ones do not, because SentenceOf joins
// title and ending directly: "Clinic" becomes "Clinic successfully built !".
const char* Ending(MessageType type, bool chinese) {
  switch (type) {
    case MessageType::TechComplete: return chinese ? "研制成功！" : " successfully developed !";
    case MessageType::ConstructionComplete: return chinese ? "建造完成！" : " successfully built !";
    case MessageType::AttributeLow:
      return chinese ? "降低至临界值。" : " has reduced to critical value";
    case MessageType::ColonistDying: return chinese ? "要死亡了！" : " is about to die!";
    case MessageType::GroupSumLow: return chinese ? "缺乏！" : " is almost depleted!";
    default: return "";
  }
}

}  // namespace

void MessageLine::Describe(Engine::Schema<MessageLine>& schema) {
  schema.Field("icon", &MessageLine::icon).Field("message", &MessageLine::message);
}

// Switching the row on comes last, so it appears with its new icon and text already in place.
// Either widget may be absent; the row is still shown.
void MessageLine::Fill(const std::string& text, const Engine::SpriteRef& sprite) {
  if (icon) icon->SetSprite(sprite.path);
  if (message) message->SetText(text);
  object().SetActive(true);
}

void MessageLine::SetMessageLine(const std::string* text, const Engine::SpriteRef& typeIcon) {
  // Without a text the row stays as it was, which after the sweep in Draw means hidden.
  if (text) Fill(*text, typeIcon);
}

// The sentence is built when a row is drawn, not when the message is posted, because the ring
// keeps the definition itself. A redraw after a change of language therefore rewrites older
// definition messages, while posted texts stay as they were given.
std::string MessageLine::SentenceOf(Engine::Asset* data) {
  const MessageType type = TypeOf(data);
  std::string title;
  if (auto* craft = dynamic_cast<CraftData*>(data)) {
    title = craft->GetTitle();
  } else if (auto* need = dynamic_cast<AttributeData*>(data)) {
    title = need->GetTitle();
  } else if (auto* group = dynamic_cast<GroupData*>(data)) {
    title = group->GetTitle();
  } else {
    return "";
  }
  return title + Ending(type, IsChinese());
}

void MessageLine::SetMessageLine(Engine::Asset* data, const Engine::SpriteRef& typeIcon) {
  if (!data) return;
  Engine::SpriteRef sprite = typeIcon;
  // A definition's own icon replaces the type's icon when it has a path. Colonists are left out of
  // this branch, so a dying colonist is shown with the type's icon even if its definition has one
  // of its own. Needs reach neither branch and keep the type's icon too.
  if (auto* craft = dynamic_cast<CraftData*>(data); craft && !dynamic_cast<ColonistData*>(data)) {
    if (!craft->icon.path.empty()) sprite = craft->icon;
  } else if (auto* group = dynamic_cast<GroupData*>(data)) {
    if (!group->icon.path.empty()) sprite = group->icon;
  }
  Fill(SentenceOf(data), sprite);
}

void MessageLine::Hide() {
  // The icon's own switch is put back on while the row goes off, so the icon is visible when Fill
  // next shows the row.
  if (icon && !icon->object().activeSelf()) icon->object().SetActive(true);
  object().SetActive(false);
}

void MessagePanel::Describe(Engine::Schema<MessagePanel>& schema) {
  schema.Base<UIPanel>()
      .Field("grid", &MessagePanel::grid)
      .Field("message_line", &MessagePanel::message_line)
      .Field("message_lists_max", &MessagePanel::message_lists_max)
      .Field("techCompleteEvent", &MessagePanel::techCompleteEvent)
      .Field("constructionCompleteEvent", &MessagePanel::constructionCompleteEvent)
      .Field("attributeLowEvent", &MessagePanel::attributeLowEvent)
      .Field("colonistDyingEvent", &MessagePanel::colonistDyingEvent)
      .Field("groupSumLowEvent", &MessagePanel::groupSumLowEvent)
      .Field("DefaultIcon", &MessagePanel::DefaultIcon)
      .Field("TechCompleteIcon", &MessagePanel::TechCompleteIcon)
      .Field("ConstructionCompleteIcon", &MessagePanel::ConstructionCompleteIcon)
      .Field("AttributeLowIcon", &MessagePanel::AttributeLowIcon)
      .Field("ColonistDyingIcon", &MessagePanel::ColonistDyingIcon)
      .Field("GroupSumLowIcon", &MessagePanel::GroupSumLowIcon)
      .Field("DiplomacyIcon", &MessagePanel::DiplomacyIcon);
}

void MessagePanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  // The colony's texts (a rally's call) go to whichever feed the scene has.
  WorldLinks::Get().post_message = [](std::string_view text, int type) {
    if (MessagePanel* feed = Get()) {
      feed->SetMessageData(std::string(text), static_cast<MessageType>(type));
    }
  };
  // An icon left without a path in the content falls back to DefaultIcon, so each announced type
  // has an entry in the map that Draw reads.
  auto own_or_default = [this](const Engine::SpriteRef& own) {
    return own.path.empty() ? DefaultIcon : own;
  };
  messageTypeIcon[MessageType::None] = DefaultIcon;
  messageTypeIcon[MessageType::TechComplete] = own_or_default(TechCompleteIcon);
  messageTypeIcon[MessageType::ConstructionComplete] = own_or_default(ConstructionCompleteIcon);
  messageTypeIcon[MessageType::AttributeLow] = own_or_default(AttributeLowIcon);
  messageTypeIcon[MessageType::ColonistDying] = own_or_default(ColonistDyingIcon);
  messageTypeIcon[MessageType::GroupSumLow] = own_or_default(GroupSumLowIcon);
  messageTypeIcon[MessageType::Diplomacy] = own_or_default(DiplomacyIcon);
  // The ring is made here rather than on the first frame, so that a post that comes earlier is
  // kept instead of landing outside it.
  const std::size_t capacity = static_cast<std::size_t>(std::max(message_lists_max, 0));
  // Both arrays get their full length at once, while datas starts empty and grows with the posts.
  // SetMessageData relies on that difference: the size of datas tells it whether the ring is still
  // in its first lap. A negative maximum is clamped to 0 above, as the cast to an unsigned size
  // would otherwise make it huge.
  string_datas.assign(capacity, std::nullopt);
  dataTypes.assign(capacity, MessageType::None);
  AnnounceColonyEvents();
}

void MessagePanel::OnFirstFrame() {
  UIPanel::OnFirstFrame();
  if (message_line) message_line->SetActive(false);
}

// First half of the route: a colony event raises the channel asset, and the handler from
// SubscribeChannels then stores the message. These subscriptions are made once, in OnCreate, and
// OnDisable leaves them in place, so other listeners on a channel still hear it while this panel
// is disabled. A channel that is not set is skipped.
void MessagePanel::AnnounceColonyEvents() {
  // Only the scene's feed announces, so that a message is posted once.
  TechManager::onAnyTechComplete.Subscribe(this, [this](TechData* tech) {
    if (techCompleteEvent && instance.Get() == this) techCompleteEvent->RaiseEvent(tech);
  });
  Construction::onAnyConstructionComplete.Subscribe(this, [this](Construction& site) {
    if (constructionCompleteEvent && instance.Get() == this)
      constructionCompleteEvent->RaiseEvent(site.data);
  });
  ColonistAttribute::onAnyColonistDying.Subscribe(this, [this](ColonistData* kind) {
    if (colonistDyingEvent && instance.Get() == this) colonistDyingEvent->RaiseEvent(kind);
  });
  Inventory::onAnyGroupSumLow.Subscribe(this, [this](GroupData* group) {
    if (groupSumLowEvent && instance.Get() == this) groupSumLowEvent->RaiseEvent(group);
  });
}

void MessagePanel::OnEnable() {
  SubscribeChannels();
  // Forces a redraw on the next active update, whatever happened to the ring while the panel was
  // disabled.
  changed_ = true;
}

void MessagePanel::OnDisable() {
  // At a scene's end the channels drop the feed's handlers by themselves, as it dies.
  if (IsSceneTeardown()) return;
  // From here on definitions raised on the channels are not stored until OnEnable subscribes
  // again. Texts sent through SetMessageData still are, as that path does not depend on the
  // channels.
  UnsubscribeChannels();
}

void MessagePanel::SubscribeChannels() {
  // One handler serves all five channels because each definition pointer converts to
  // Engine::Asset*. The None passed here has no effect: that overload works out the type from the
  // definition's class.
  auto post = [this](Engine::Asset* data) { SetMessageData(data, MessageType::None); };
  if (techCompleteEvent) techCompleteEvent->OnEventRaised.Subscribe(this, post);
  if (constructionCompleteEvent) constructionCompleteEvent->OnEventRaised.Subscribe(this, post);
  if (attributeLowEvent) attributeLowEvent->OnEventRaised.Subscribe(this, post);
  if (colonistDyingEvent) colonistDyingEvent->OnEventRaised.Subscribe(this, post);
  if (groupSumLowEvent) groupSumLowEvent->OnEventRaised.Subscribe(this, post);
}

void MessagePanel::UnsubscribeChannels() {
  if (techCompleteEvent) techCompleteEvent->OnEventRaised.Unsubscribe(this);
  if (constructionCompleteEvent) constructionCompleteEvent->OnEventRaised.Unsubscribe(this);
  if (attributeLowEvent) attributeLowEvent->OnEventRaised.Unsubscribe(this);
  if (colonistDyingEvent) colonistDyingEvent->OnEventRaised.Unsubscribe(this);
  if (groupSumLowEvent) groupSumLowEvent->OnEventRaised.Unsubscribe(this);
}

// Hands out the slot and moves the cursor in one step, so call it once per stored message and only
// after the message has been accepted.
bool MessagePanel::NextPosition(int& position) {
  // A feed without room keeps nothing.
  if (message_lists_max <= 0) return false;
  // The cursor runs from 1 to the maximum once something was posted, so it is not a total. With
  // room for 10, the tenth post takes position 9 and leaves the cursor at 10; the eleventh takes
  // 10 % 10 = 0 and leaves it at 1.
  position = message_lists_count % message_lists_max;
  message_lists_count = position + 1;
  changed_ = true;
  return true;
}

void MessagePanel::SetMessageData(std::optional<std::string> message, MessageType messageType) {
  int position = 0;
  if (!NextPosition(position)) return;
  // During the first lap datas grows by one per post, and its new last index equals the position
  // just handed out. Once it has reached the maximum, the oldest entry is overwritten in place.
  if (static_cast<int>(datas.size()) < message_lists_max) {
    datas.push_back(nullptr);
    position = static_cast<int>(datas.size()) - 1;
  } else {
    // The old definition has to be cleared, since Draw looks at datas first and would show it
    // instead of the new text.
    datas[position] = nullptr;
  }
  string_datas[position] = std::move(message);
  dataTypes[position] = messageType;
}

void MessagePanel::SetMessageData(Engine::Asset* data, MessageType) {
  const MessageType type = TypeOf(data);
  // Refused definitions leave before NextPosition, so they neither use up a slot nor put the
  // cursor out of step with the size of datas.
  if (!data || type == MessageType::None) return;
  int position = 0;
  if (!NextPosition(position)) return;
  if (static_cast<int>(datas.size()) < message_lists_max) {
    datas.push_back(data);
    position = static_cast<int>(datas.size()) - 1;
  } else {
    datas[position] = data;
  }
  dataTypes[position] = type;
}

void MessagePanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  // This test comes before changed_ is cleared, so a message posted while the object is inactive
  // is still pending when it becomes active.
  if (!object().activeSelf()) return;
  // The rows are a function of the ring alone, so they are drawn again only when it changed.
  if (!changed_) return;
  changed_ = false;
  Draw();
}

void MessagePanel::MakeRows() {
  if (!message_line || !grid) return;
  // Rows are cloned as the ring fills and then reused, so there are never more than the ring has
  // held entries. A row belongs to a place on screen, not to a ring position.
  while (message_lines.size() < datas.size()) {
    Engine::SceneObject* row =
        Engine::CloneObject(*message_line, object().scene(), &grid->object());
    message_lines.emplace_back(row->GetComponent<MessageLine>());
  }
}

// Walks back from the cursor to 0, then from the end of the ring down to the cursor. With room for
// 10 and 12 posts the cursor is 2, which gives 1, 0, 9, 8 and so on down to 2.
std::vector<int> MessagePanel::PositionsNewestFirst() const {
  std::vector<int> order;
  for (int position = message_lists_count - 1; position >= 0; --position) order.push_back(position);
  // Fullness is judged by the number of rows, so MakeRows has to run first, as it does in Draw.
  // When the cursor equals the maximum, the first loop has already covered the whole ring and the
  // second would add nothing.
  const bool full = static_cast<int>(message_lines.size()) == message_lists_max;
  if (full && message_lists_count != message_lists_max) {
    for (int position = message_lists_max - 1; position >= message_lists_count; --position) {
      order.push_back(position);
    }
  }
  return order;
}

void MessagePanel::Draw() {
  MakeRows();
  // Hiding every row first means that rows which get no message this time do not keep showing an
  // old one.
  for (auto& row : message_lines) {
    if (row) row->Hide();
  }
  if (message_lines.empty()) return;
  std::size_t filled = 0;
  for (int position : PositionsNewestFirst()) {
    if (filled >= message_lines.size()) break;
    MessageLine* row = message_lines[filled].Get();
    if (!row || position >= static_cast<int>(datas.size())) continue;
    const Engine::SpriteRef& sprite = messageTypeIcon[dataTypes[position]];
    // The definition takes precedence over the text at the same position, because posting a
    // definition leaves an earlier text in string_datas. A position with neither is passed over
    // without using up a row, so the list has no gap.
    if (datas[position]) {
      row->SetMessageLine(datas[position], sprite);
    } else if (string_datas[position]) {
      row->SetMessageLine(&*string_datas[position], sprite);
    } else {
      continue;
    }
    ++filled;
  }
}

}  // namespace Vessaro
