/*
 * Shows story messages in the HUD box and passes the player's presses on to the event manager. The
 * manager's start event fills the box, starts the typing and decides which buttons are up; its end
 * event only starts a short timer, after which the box hides. What the buttons allow is decided
 * once per message and kept in the button states and closes_with_ok, which the click handlers then
 * rely on. Both video offers share one finish handler, which tells them apart by the offer object
 * that is active.
 */
#include "narrative/dialogue/dialogue_panel.h"

#include "core/audio/the_audio.h"
#include "core/camera/the_camera.h"
#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "narrative/events/event_effect.h"
#include "narrative/events/event_manager.h"
#include "narrative/events/event_trigger.h"
#include "narrative/narrative_links.h"
#include "ui/hud/game_ui.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Events {
namespace {

// Without a save the guide counts as unfinished, so OnFirstFrame then locks the camera.
bool GuideFinished() {
  const SaveData* save = SaveData::Get();
  return save && save->has_finished_guide;
}

/// The byte offset after each character of a UTF-8 text, so that typing goes by characters.
std::vector<std::size_t> CharacterEnds(const std::string& text) {
  // For "aé帕", whose characters take 1, 2 and 3 bytes, the result is 1, 3, 6.
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length of the character. A stray continuation byte (0x80 to 0xBF)
    // counts as one character, so the loop moves on whatever the text holds.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    // Keeps a character cut off at the end inside the text: a three-byte lead at offset 4 of 5
    // bytes ends at 5, not 7.
    at = std::min(text.size(), at + length);
    ends.push_back(at);
  }
  return ends;
}

bool GivesItems(const EventLine* line) {
  if (!line) return false;
  for (const auto& handle : line->effects) {
    const EventEffect* effect = handle.Get();
    if (effect && effect->type == NarrativeEffectType::GainItem) return true;
  }
  return false;
}

void SetObjectActive(Engine::Component* component, bool active) {
  if (component) component->object().SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Choice buttons

void DialogueChoiceButton::Describe(Engine::Schema<DialogueChoiceButton>& schema) {
  schema.Field("text", &DialogueChoiceButton::text)
      .Field("highlight", &DialogueChoiceButton::highlight)
      .Operation("OnClick", &DialogueChoiceButton::OnClick);
}

// These two parts are looked up on the button's own object, while text and highlight are set
// through the schema.
void DialogueChoiceButton::OnCreate() {
  rect = object().GetComponent<Engine::RectTransform>();
  button = object().GetComponent<Engine::Button>();
}

Engine::RectTransform* DialogueChoiceButton::GetRect() const { return rect.Get(); }

void DialogueChoiceButton::ShowButton(int new_index, DialogueChoice* new_choice) {
  index = new_index;
  choice = new_choice;
  // Activated first: a button shown for the first time finds its parts as it wakes.
  object().SetActive(true);
  if (Engine::Label* caption = text.Get())
    caption->SetText(new_choice ? new_choice->GetText() : "");
  // The answer is kept in interactable for as long as the message is shown, and HasTakeableChoice
  // reads it from there.
  if (Engine::Button* pressable = button.Get()) pressable->interactable = CanDoChoice();
  SetHighlight(false);
}

void DialogueChoiceButton::HideButton() {
  object().SetActive(false);
  SetHighlight(false);
}

// A choice is open only if it leads to an event and that event's conditions hold, so one without a
// go_to is barred.
bool DialogueChoiceButton::CanDoChoice() const {
  const DialogueChoice* shown = choice.Get();
  const EventTrigger* next = shown ? shown->go_to.Get() : nullptr;
  return next && next->AreConditionsMet(nullptr);
}

void DialogueChoiceButton::SetHighlight(bool visible) {
  if (Engine::UiImage* frame = highlight.Get()) frame->SetEnabled(visible);
}

void DialogueChoiceButton::OnClick() {
  DialoguePanel* box = DialoguePanel::Get();
  // Must come before SelectChoice, which can bring up the next message and so replace
  // current_line. The shared pointer handed over keeps this line and its effects alive until the
  // video has been watched.
  if (box && GivesItems(box->CurrentLine())) box->OfferBonusFor(box->current_line);
  if (EventManager* manager = EventManager::Get()) manager->SelectChoice(index);
}

// ---------------------------------------------------------------------------------------------
// The box

void DialoguePanel::Describe(Engine::Schema<DialoguePanel>& schema) {
  schema.Base<UIPanel>()
      .Field("portrait", &DialoguePanel::portrait)
      .Field("title", &DialoguePanel::title)
      .Field("text", &DialoguePanel::text)
      .Field("type_fx", &DialoguePanel::type_fx)
      .Field("type_fx_speed", &DialoguePanel::type_fx_speed)
      .Field("ok_button", &DialoguePanel::ok_button)
      .Field("choices", &DialoguePanel::choices)
      .Field("normal_ad_button", &DialoguePanel::normal_ad_button)
      .Field("normal_ad_text", &DialoguePanel::normal_ad_text)
      .Field("add_bonus_ad", &DialoguePanel::add_bonus_ad)
      .Field("noviceGuideTipPanel", &DialoguePanel::noviceGuideTipPanel)
      .Field("placement_id", &DialoguePanel::placement_id)
      .Operation("OnClickOk", &DialoguePanel::OnClickOk)
      .Operation("OnPressCancel", &DialoguePanel::OnPressCancel)
      .Operation("OnClickViewAD", &DialoguePanel::OnClickViewAD);
}

void DialoguePanel::OnCreate() {
  UIPanel::OnCreate();
  _instance = this;
}

void DialoguePanel::OnFirstFrame() {
  UIPanel::OnFirstFrame();
  Hide(false);
  if (EventManager* manager = EventManager::Get()) {
    manager->onDialogueMessageStart.Subscribe(
        this, [this](EventLine* line, DialogueMessage* msg) { OnStart(line, msg); });
    manager->onDialogueMessageEnd.Subscribe(
        this, [this](EventLine* line, DialogueMessage* msg) { OnEnd(line, msg); });
  }
  // Without a tip panel the camera is neither locked nor unlocked here.
  Engine::SceneObject* tip = noviceGuideTipPanel.Get();
  if (!tip) return;
  tip->SetActive(false);
  TheCamera* camera = TheCamera::Get();
  if (!camera) return;
  if (GuideFinished()) {
    camera->Unlock();
  } else {
    // The lock set here is lifted by OnFinshGuide.
    camera->CallLater("Lock", kCameraLockDelay);
  }
}

void DialoguePanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  // The timer runs all the time but matters only after OnEnd has set it to 0. With frames of 0.06
  // it reads 0.18 on the third and 0.24 on the fourth, which hides the box. A message that starts
  // sooner clears should_hide, so the box stays up between two messages in a row.
  hide_timer += frame_time;
  if (visible && should_hide && hide_timer > kHideDelay) Hide(false);
}

void DialoguePanel::Show(bool instant) {
  UIPanel::Show(instant);
  // The video is requested each time the box is shown, ahead of a possible press on an offer.
  // Without a load hook the step is skipped.
  if (const auto& load = GameUI::rewarded_video.load) load(placement_id);
}

void DialoguePanel::OnStart(EventLine* line, DialogueMessage* msg) {
  if (!msg) return;
  // The guide's offer waits while the story speaks.
  if (Engine::SceneObject* tip = noviceGuideTipPanel.Get()) tip->SetActive(false);
  // The box is filled before Show, so that it does not come up with the previous message.
  SetDialogue(line, msg);
  Show(false);
  if (TheAudio* audio = TheAudio::Get()) audio->PlaySFX(kChannel, msg->audio_clip, kVolume, true);
}

void DialoguePanel::SetDialogue(EventLine* line, DialogueMessage* msg) {
  // The line arrives as a bare pointer, so shared ownership is taken from the manager, and only if
  // its current line is this very one. Otherwise current_line stays empty and HasChoices answers
  // false.
  current_line.reset();
  if (EventManager* manager = EventManager::Get(); manager && manager->GetCurrentLine() == line)
    current_line = manager->current_event_line;
  current_text = msg->GetText();
  if (Engine::Label* body = text.Get()) {
    body->SetText(current_text);
    // npos sets no limit, so the whole text is visible unless the typing below cuts it back.
    body->shown_bytes = std::string::npos;
  }
  if (Engine::Label* heading = title.Get()) heading->SetText(msg->GetTitle());

  if (Engine::UiImage* picture = portrait.Get()) {
    picture->colour = Engine::Colour::White();
    picture->SetSprite(msg->icon.path);
    picture->object().SetActive(!msg->icon.path.empty());
  }

  text_skipable = true;
  event_skipable = false;
  // Stays true when no typing is started below, so that the first OK closes the message.
  text_anim_completed = true;
  should_hide = false;

  // The speed test also keeps the division in AnimateText away from zero.
  if (type_fx && type_fx_speed > 1) {
    ShowText(0);
    object().SetActive(true);
    text_anim_completed = false;
    // Typing left over from the previous message must stop, or two routines would both write to
    // the label.
    StopRoutine(text_anim);
    text_anim = StartRoutine(AnimateText());
  }

  // All buttons are hidden first because HasTakeableChoice counts those that are active: one left
  // from a line with more choices would be taken for a choice of this line.
  for (const auto& button : choices) {
    if (DialogueChoiceButton* choice_button = button.Get()) choice_button->HideButton();
  }
  if (line && line->HasChoices() && !choices.empty()) {
    text_skipable = false;
    // The loop ends at the shorter list, so five choices on a box with four buttons show the first
    // four. A button's index is also the choice's index, which OnClick hands to the manager.
    for (std::size_t i = 0; i < line->choices.size() && i < choices.size(); ++i) {
      if (DialogueChoiceButton* choice_button = choices[i].Get())
        choice_button->ShowButton(static_cast<int>(i), line->choices[i].Get());
    }
  }
  // A line whose every choice is barred must still be closable, or its event would hold the
  // story, and a pausing event the game, for good.
  // Decided once per message, as the buttons are: a condition that changes while it is read
  // must not leave an OK shown that does nothing.
  closes_with_ok = !HasTakeableChoice();
  SetObjectActive(ok_button.Get(), closes_with_ok);
  // Takes back the false set above for a line with choices. If all of them are barred, the first
  // OK completes the typing and the next one closes the message.
  if (closes_with_ok) text_skipable = true;

  DecideNormalOffer(line);
}

// The offer is switched off first, so that one from an earlier message does not linger. The wave
// event gets its offer on every line, the two legends only while the line's own conditions are not
// met. OnFinishAD later works out from the same event ids what was offered.
void DialoguePanel::DecideNormalOffer(EventLine* line) {
  if (Engine::SceneObject* offer = normal_ad_button.Get()) offer->SetActive(false);
  const EventTrigger* event = line ? line->parent.Get() : nullptr;
  if (!event) return;
  const char* caption = nullptr;
  if (event->id == kEnemyWaves) {
    caption = kSkipBattleCaption;
  } else if ((event->id == kLegendOfFarhad || event->id == kLegendOfRostam) &&
             !line->AreConditionsMet()) {
    caption = kInviteCaption;
  }
  if (!caption) return;
  if (Engine::SceneObject* offer = normal_ad_button.Get()) offer->SetActive(true);
  if (Engine::Label* label = normal_ad_text.Get()) label->SetText(caption);
}

bool DialoguePanel::HasChoices() const { return current_line && current_line->HasChoices(); }

// Reads the buttons as they stand, so SetDialogue has to set them up before calling this.
bool DialoguePanel::HasTakeableChoice() const {
  if (!HasChoices()) return false;
  for (const auto& button : choices) {
    const DialogueChoiceButton* choice_button = button.Get();
    if (!choice_button || !choice_button->object().activeSelf()) continue;
    // What the button shows, not a second draw of the conditions, some of which are random.
    const Engine::Button* pressable = choice_button->button.Get();
    if (pressable ? pressable->interactable : choice_button->CanDoChoice()) return true;
  }
  return false;
}

void DialoguePanel::ShowText(std::size_t characters) {
  Engine::Label* body = text.Get();
  if (!body) return;
  // The whole text is set from the first letter, so that it keeps its size and line breaks while
  // the rest is typed in.
  const std::vector<std::size_t> ends = CharacterEnds(current_text);
  body->SetText(current_text);
  // For "a帕b" the ends are 1, 4, 5: two characters show 4 bytes, none show 0, and three or more
  // show everything. The size is tested first, which keeps the index in range and sends an empty
  // text to npos.
  body->shown_bytes = characters >= ends.size() ? std::string::npos
                      : characters == 0         ? 0
                                                : ends[characters - 1];
}

Engine::Routine DialoguePanel::AnimateText() {
  const std::size_t length = CharacterEnds(current_text).size();
  const float step = 1.0f / type_fx_speed;
  // The loop includes length itself, so the last pass shows the whole text. At a speed of 30, a
  // text of 90 characters takes 91 waits of 1/30 second, about three seconds.
  for (std::size_t shown = 0; shown <= length; ++shown) {
    ShowText(shown);
    co_await Engine::WaitSeconds{step};
  }
  text_anim_completed = true;
}

void DialoguePanel::SkipTextAnim() {
  // The size in bytes is never below the number of characters ("帕" has 3 bytes and 1 character),
  // so ShowText takes it as the whole text.
  ShowText(current_text.size());
  text_anim_completed = true;
  StopRoutine(text_anim);
}

void DialoguePanel::OnClickOk() {
  if (visible && closes_with_ok) {
    if (text_anim_completed) {
      if (EventManager* manager = EventManager::Get()) manager->StopDialogue();
      // A message read to its end is confirmed: the guide is offered again until it is done.
      ShowGuideTip();
    } else if (text_skipable) {
      SkipTextAnim();
    }
  }
}

void DialoguePanel::ShowGuideTip() {
  Engine::SceneObject* tip = noviceGuideTipPanel.Get();
  if (!tip || GuideFinished()) return;
  tip->SetActive(true);
  // The tip can come up after each confirmed message, and this keeps the end of the guide from
  // being subscribed to twice.
  if (listening_to_guide) return;
  const auto& guide_finished = NarrativeLinks::Get().guide_finished;
  // If the link is not set or gives no event, listening_to_guide stays false and the next showing
  // tries again.
  if (Engine::Event<>* finished = guide_finished ? guide_finished(*tip) : nullptr) {
    finished->Subscribe(this, [this] { OnFinshGuide(); });
    listening_to_guide = true;
  }
}

void DialoguePanel::OnFinshGuide() {
  if (TheCamera* camera = TheCamera::Get()) camera->Unlock();
}

void DialoguePanel::OnEnd(EventLine*, DialogueMessage*) {
  if (!visible) return;
  // The typing is stopped before the full text is set, or its next step would shorten the text
  // again.
  StopRoutine(text_anim);
  ShowText(current_text.size());
  should_hide = true;
  hide_timer = 0;
}

// Cancel stops the whole event and hides the box at once, while OK stops only the dialogue and
// leaves the hiding to OnEnd and its timer.
void DialoguePanel::OnPressCancel() {
  if (!visible || !event_skipable) return;
  if (EventManager* manager = EventManager::Get()) manager->StopEvent();
  Hide(false);
}

void DialoguePanel::OnClickViewAD() {
  const auto& play = GameUI::rewarded_video.play;
  if (!play) return;
  // The video may end after the box is gone, so the callback holds a handle and checks it instead
  // of keeping a bare pointer.
  Engine::Handle<DialoguePanel> self = this;
  play(
      placement_id,
      [self] {
        if (DialoguePanel* box = self.Get()) box->OnFinishAD();
      },
      kAdPosition);
}

void DialoguePanel::OfferBonusFor(std::shared_ptr<EventLine> line) {
  bonus_line = std::move(line);
  if (Engine::SceneObject* offer = add_bonus_ad.Get()) offer->SetActive(true);
}

void DialoguePanel::OnFinishAD() {
  EventManager* manager = EventManager::Get();
  Engine::SceneObject* normal_offer = normal_ad_button.Get();
  // The normal offer is looked at first, and while it is active the bonus part below is not
  // reached.
  if (normal_offer && normal_offer->activeSelf()) {
    const EventTrigger* event = current_line ? current_line->parent.Get() : nullptr;
    const std::string id = event ? event->id : std::string();
    if (id == kEnemyWaves) {
      if (manager) manager->StopEvent();
      Hide(false);
      normal_offer->SetActive(false);
    } else if (id == kLegendOfFarhad || id == kLegendOfRostam) {
      // Index 0 is the line's first choice; it goes straight to the manager and not through the
      // button.
      if (manager) manager->SelectChoice(0);
      normal_offer->SetActive(false);
    }
    return;
  }
  Engine::SceneObject* bonus_offer = add_bonus_ad.Get();
  if (!bonus_offer || !bonus_offer->activeSelf()) return;
  if (Inventory* stock = Inventory::GetGlobal(); stock && bonus_line) {
    // The gifts of the kept line are given once more in the same amounts, so a gain of 5 brings
    // another 5. Effects of other types are not repeated.
    for (const auto& handle : bonus_line->effects) {
      const EventEffect* effect = handle.Get();
      if (!effect || effect->type != NarrativeEffectType::GainItem) continue;
      if (const auto* item = dynamic_cast<const ItemData*>(effect->value_data))
        stock->AddItem(item, effect->value_int);
    }
  }
  bonus_line.reset();
  bonus_offer->SetActive(false);
}

}  // namespace Vessaro::Events
