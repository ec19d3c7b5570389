/*
 * Drives the battle screen's message lists and the holster picture. A list owns a fixed set of
 * rows: a string raised on one of its channels reaches SetNewUI, which moves the oldest row to the
 * first place, shifts the rest, fades the row in and fills it. The top and bottom indexes are the
 * shared state behind this, and the text, image and colour setters act on the top row. The
 * concrete lists differ in their channels and in the background they pass. EventInvoke raises a
 * message and then styles the row it landed in.
 */
#include "campaign/battle/feeds.h"

#include "engine/actors/animal.h"
#include "engine/actors/channels.h"
#include "engine/actors/weapons.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"

namespace {

/// The first label below the row (itself included) whose rich flag is as asked.
Engine::Label* FindLabel(Engine::SceneObject& row, bool rich) {
  for (Engine::Label* label : row.GetComponentsInChildren<Engine::Label>(true)) {
    if (label->rich == rich) return label;
  }
  return nullptr;
}

// Alpha counts too, so opaque black (0, 0, 0, 1) is a real colour, while all four channels near
// zero tell EventInvoke to leave the colour alone.
bool IsZero(const Engine::Colour& c) {
  return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
}

}  // namespace

void UIList::Describe(Engine::Schema<UIList>& schema) {
  schema.Field("UIDirEnum", &UIList::UIDirEnum);
}

void UIList::OnCreate() {
  if (!messageContainer) messageContainer = &object();
  Engine::SceneObject* container = messageContainer.Get();
  UIArray.clear();
  TextArray.clear();
  RichTextArray.clear();
  ImageArray.clear();
  FadeInOutArray.clear();
  // The five arrays run in parallel, index i being the container's child i in each. A part the row
  // lacks is stored as an empty handle; skipping it would shift later entries onto another row's
  // parts.
  for (std::size_t i = 0; i < container->ChildCount(); ++i) {
    Engine::SceneObject* row = container->Child(i);
    UIArray.emplace_back(row);
    TextArray.emplace_back(FindLabel(*row, false));
    RichTextArray.emplace_back(FindLabel(*row, true));
    ImageArray.emplace_back(row->GetComponentInChildren<Engine::UiImage>(true));
    FadeInOutArray.emplace_back(row->GetComponent<Engine::Actors::FadeInOut>());
  }
  // The first row's place in the layout becomes the spot where new messages appear, so it is read
  // before SetUIListPos moves anything.
  if (!UIArray.empty()) {
    Engine::SceneObject* first = UIArray.front().Get();
    if (auto* rect = first->GetComponent<Engine::RectTransform>()) {
      firstPosition_ = rect->position();
    } else {
      const glm::vec3 p = first->transform().position();
      firstPosition_ = glm::vec2(p.x, p.y);
    }
  }
  SetUIListPos(true);
}

void UIList::OnEnable() {
  // Rows rest at alpha 0, so a row shows from the FadeInThenOut in SetNewUI until it has faded
  // again.
  for (auto& fade : FadeInOutArray) {
    if (fade) fade->SetRestingAlpha(0);
  }
}

void UIList::Bind(std::shared_ptr<Engine::Actors::StringEventChannel>& channel,
                  std::function<void(const std::string&)> handler) {
  // A channel that is already assigned is kept, so whoever else holds it still reaches this list.
  if (!channel) channel = std::make_shared<Engine::Actors::StringEventChannel>();
  channel->Listen(this, std::move(handler));
}

// With init, row i moves i steps away, which expects all rows to start on the same spot. Otherwise
// the bottom row jumps to the first place and the others move one step. With three rows and bottom
// index 2, row 2 becomes the newest, rows 0 and 1 shift, and the next bottom index is 1.
void UIList::SetUIListPos(bool init) {
  for (int i = 0; i < RowCount(); ++i) {
    Engine::SceneObject* row = UIArray[static_cast<std::size_t>(i)].Get();
    auto* rect = row ? row->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) continue;
    if (!init && i == bottomUIIndex_) {
      rect->SetPosition(firstPosition_);
      topUIIndex_ = i;
      // This may become -1, which SetNewUI wraps before the next use. The lowered index cannot
      // match again in this loop, since i only grows.
      bottomUIIndex_ = i - 1;
      continue;
    }
    const glm::vec2 size = rect->size();
    glm::vec2 step = UIDirEnum == Direction::Up || UIDirEnum == Direction::Down
                         ? glm::vec2(0, size.y)
                         : glm::vec2(size.x, 0);
    step *= static_cast<float>(UIDirection());
    if (init) step *= static_cast<float>(i);
    rect->SetPosition(rect->position() + step);
  }
}

void UIList::SetNewUI(const std::string& text, const std::string& sprite) {
  if (UIArray.empty()) return;
  // Rows are reused in descending order: after row 0 the index is -1 and wraps to the last row.
  if (bottomUIIndex_ < 0) bottomUIIndex_ = RowCount() - 1;
  if (bottomUIIndex_ >= RowCount()) bottomUIIndex_ = 0;
  // This must come before the fade, text and picture, because it makes the recycled row the top
  // one. Done later, they would overwrite the previous message.
  SetUIListPos(false);
  if (auto& fade = FadeInOutArray[static_cast<std::size_t>(topUIIndex_)]) fade->FadeInThenOut();
  SetMessage(text);
  SetImage(sprite);
}

Engine::Label* UIList::TopLabel(bool rich) const {
  if (topUIIndex_ < 0 || topUIIndex_ >= RowCount()) return nullptr;
  const auto& labels = rich ? RichTextArray : TextArray;
  return labels[static_cast<std::size_t>(topUIIndex_)].Get();
}

void UIList::SetMessage(Engine::Label* label, const std::string& str) {
  if (label) label->SetText(str);
}

void UIList::SetMessage(const std::string& str) {
  // A row may hold a plain label, a rich one or both, and whichever exist get the same text.
  SetMessage(TopLabel(false), str);
  SetMessage(TopLabel(true), str);
}

void UIList::SetImage(const std::string& sprite) {
  // An empty name leaves the row's picture as it is, which is the case for lists that pass {}.
  if (sprite.empty() || topUIIndex_ < 0 || topUIIndex_ >= RowCount()) return;
  if (Engine::UiImage* image = ImageArray[static_cast<std::size_t>(topUIIndex_)].Get())
    image->SetSprite(sprite);
}

void UIList::ResetUIIndex() {
  topUIIndex_ = 0;
  bottomUIIndex_ = RowCount() - 1;
}

void UIList::SetTextColor(const Engine::Colour& color) {
  for (Engine::Label* label : {TopLabel(false), TopLabel(true)}) {
    if (label) {
      label->colour = color;
      label->Restyle();
    }
  }
}

void UIList::SetTextColor(const std::string& hex) {
  if (hex.empty()) return;
  std::optional<Engine::Colour> read = Engine::Colour::Parse(hex);
  // A bare "ff0000" gets a second try as "#ff0000". Text that fails both ways changes nothing.
  if (!read) read = Engine::Colour::Parse("#" + hex);
  if (read) SetTextColor(*read);
}

void UIList::SetTextFontSize(int size) {
  for (Engine::Label* label : {TopLabel(false), TopLabel(true)}) {
    if (label) {
      label->size = static_cast<float>(size);
      label->Restyle();
    }
  }
}

void UIList::EventInvoke(Engine::Actors::StringEventChannel* channel, const std::string& str,
                         int fontSize, const Engine::Colour& color) {
  // Raising comes first because the list's own handler runs SetNewUI, after which TopLabel gives
  // the new message's row; styling earlier would recolour the previous one. The handle notices a
  // list destroyed by a listener.
  Engine::Handle<UIList> self(this);
  if (channel) channel->Raise(str);
  if (!self) return;
  for (Engine::Label* label : {TopLabel(false), TopLabel(true)}) {
    if (!label) continue;
    if (fontSize != -1) label->size = static_cast<float>(fontSize);
    if (!IsZero(color)) label->colour = color;
    label->Restyle();
  }
}

void LeftBottomMessages::Describe(Engine::Schema<LeftBottomMessages>& schema) {
  schema.Base<UIList>();
}

void LeftBottomMessages::OnCreate() {
  // The base goes first so that the rows exist before a channel can deliver a message. The list
  // created last is the one Instance() returns.
  UIList::OnCreate();
  instance = this;
  Bind(OnSetLeftBottomMessage, [this](const std::string& m) { A_LeftBottomMessage(m); });
}

void KillMessagesUI::Describe(Engine::Schema<KillMessagesUI>& schema) {
  schema.Base<UIList>()
      .Field("allyBeKilledBackground", &KillMessagesUI::allyBeKilledBackground)
      .Field("enemyBeKilledBackground", &KillMessagesUI::enemyBeKilledBackground);
}

void KillMessagesUI::OnCreate() {
  UIList::OnCreate();
  instance = this;
  Bind(OnAllyBeKilled, [this](const std::string& m) { A_AllyBeKilled(m); });
  Bind(OnEnemyBeKilled, [this](const std::string& m) { A_EnemyBeKilled(m); });
}

void PlayerKillDmageUI::Describe(Engine::Schema<PlayerKillDmageUI>& schema) {
  schema.Base<UIList>();
}

void PlayerKillDmageUI::OnCreate() {
  UIList::OnCreate();
  instance = this;
  Bind(OnPlayerKill, [this](const std::string& m) { A_PlayerKill(m); });
  Bind(OnPlayerDamage, [this](const std::string& m) { A_PlayerDmage(m); });
}

void HolsterUI::Describe(Engine::Schema<HolsterUI>& schema) {
  schema.Operation("OnWeaponInHolster", &HolsterUI::OnWeaponInHolster);
}

void HolsterUI::OnCreate() {
  if (!image) image = object().GetComponentInChildren<Engine::UiImage>(true);
  // An image without a picture would show a blank square.
  if (Engine::UiImage* picture = image.Get(); picture && picture->sprite.empty())
    picture->SetEnabled(false);
  if (!weaponManager) {
    // Falls back to the weapons of the main animal that exists at creation. If there is none,
    // OnWeaponInHolster does nothing.
    if (auto* hero = Engine::Actors::AnimalController::MainAnimal.Get())
      weaponManager = hero->object().GetComponentInChildren<Engine::Actors::WeaponManager>(true);
  }
}

void HolsterUI::OnWeaponInHolster(int holster) {
  if (holster <= 0 || !image || !weaponManager) return;
  Engine::Actors::Weapon* weapon = weaponManager->WeaponInHolster(holster);
  if (!weapon) return;
  // A weapon without an identity, or whose identity names no picture, yields an empty sprite, and
  // the image is then hidden instead of drawn blank.
  image->SetSprite(weapon->identity ? weapon->identity->weaponImage : std::string());
  image->SetEnabled(!image->sprite.empty());
}
