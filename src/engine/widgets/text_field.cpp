/*
 * Edits one line of text from typed input and edit keys, and shows it through a label with a
 * blinking caret. OnTextInput is the main path: it takes the input method's composition, passes
 * text to Insert and keys to Erase or the caret, then calls Show to bring label, placeholder and
 * caret in line. The caret position counts characters, not bytes, and is turned into a byte offset
 * by ByteOffset wherever the string is cut. Text being composed is only displayed and stays out of
 * text_ until it arrives as input text.
 */
#include "engine/widgets/text_field.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"

namespace Engine {
namespace {

// Half of a blink: the caret is lit for 0.53 seconds, then dark for as long.
constexpr float kBlinkSeconds = 0.53f;

/// Byte offset of the character at `index`.
std::size_t ByteOffset(std::string_view text, std::size_t index) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped with it. In "aéb" the é
  // takes two bytes, so index 2 gives offset 3. An index past the end gives the text's size.
  std::size_t at = 0;
  for (std::size_t n = 0; n < index && at < text.size(); ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

}  // namespace

Label* TextField::TextLabel() const {
  SceneObject* holder = text_label.empty() ? nullptr : FindRelative(object(), text_label);
  return holder ? holder->GetComponent<Label>() : nullptr;
}

void TextField::OnFirstFrame() {
  Selectable::OnFirstFrame();
  if (Label* label = TextLabel()) {
    label->rich = false;  // what the player types is shown as typed, tags and all
    label->Restyle();
    SceneObject* mark = object().scene().CreateObject("Caret", &label->object());
    auto* rect = mark->AddComponent<RectTransform>();
    // Anchored and pivoted at the label's lower left corner, the point from which Show measures
    // the caret's position.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    auto* image = mark->AddComponent<UiImage>();
    image->raycast_target = false;
    image->colour = label->colour;
    caret_image_ = image;
  }
  caret_ = CountCharacters(text_);
  Show(nullptr);
}

void TextField::SetText(const std::string& text) {
  std::string accepted = Accept(text);
  if (accepted == text_) return;
  text_ = std::move(accepted);
  // The new text may be shorter, and the caret must not lie beyond its end.
  caret_ = std::min(caret_, CountCharacters(text_));
  Show(nullptr);
  onValueChanged.Raise(text_);
}

void TextField::SetTextWithoutNotify(const std::string& text) {
  text_ = Accept(text);
  caret_ = std::min(caret_, CountCharacters(text_));
  Show(nullptr);
}

std::string TextField::Accept(std::string_view typed) const {
  std::string out;
  std::string_view kept = typed;
  if (content_type == ContentType::Any) {
    for (char c : kept) {
      // Filtering byte by byte cannot split a character, as the bytes of a multi-byte UTF-8
      // character are all 0x80 or above.
      if (c != '\n' && c != '\r' && c != '\t') out += c;
    }
    return out;
  }
  bool point = false;
  for (char c : kept) {
    bool digit = c >= '0' && c <= '9';
    // The sign is judged by what has been kept so far, so "x-5" becomes "-5". As Decimal,
    // "1-2.3.4" becomes "12.34".
    bool sign = c == '-' && out.empty();
    bool dot = c == '.' && content_type == ContentType::Decimal && !point;
    if (!(digit || sign || dot)) continue;
    point = point || dot;
    out += c;
  }
  return out;
}

void TextField::Insert(std::string_view typed) {
  std::size_t at = ByteOffset(text_, caret_);
  std::string next = text_;
  next.insert(at, typed);
  // The whole result is filtered, not just the typed part, because a sign or point depends on its
  // surroundings: "-" typed inside the number "12" is dropped and nothing changes.
  std::string accepted = Accept(next);
  // Input that would pass the limit is refused whole, not cut: with a limit of 5, adding "xy" to
  // "abcd" leaves "abcd".
  if (character_limit > 0 && CountCharacters(accepted) > static_cast<std::size_t>(character_limit))
    return;
  if (accepted == text_) return;
  caret_ += CountCharacters(accepted) - CountCharacters(text_);
  text_ = std::move(accepted);
  onValueChanged.Raise(text_);
}

void TextField::Erase(bool before) {
  std::size_t count = CountCharacters(text_);
  if (before ? caret_ == 0 : caret_ >= count) return;
  std::size_t from = before ? caret_ - 1 : caret_;
  std::size_t begin = ByteOffset(text_, from);
  std::size_t end = ByteOffset(text_, from + 1);
  text_.erase(begin, end - begin);
  // Backspace moves the caret back by one and Delete leaves it in place. It is set before the
  // event, so listeners find text and caret in agreement.
  caret_ = from;
  onValueChanged.Raise(text_);
}

void TextField::OnSelect() {
  focused_ = true;
  caret_ = CountCharacters(text_);
  blink_ = 0;
  Show(UiSystem::Current());
}

void TextField::OnDeselect() {
  focused_ = false;
  // Cleared before Show, so an unfinished composition disappears from the label and is not part of
  // the text given to onEndEdit.
  composition_.clear();
  Show(nullptr);
  onEndEdit.Raise(text_);
}

void TextField::OnTextInput(const UiInput& input, UiSystem& ui) {
  if (!IsInteractable()) {
    ui.Select(nullptr);
    return;
  }
  blink_ += world().frame_time();
  composition_ = input.composition;
  composition_cursor_ =
      std::min<std::size_t>(std::max(0, input.composition_cursor), CountCharacters(composition_));
  if (!input.text.empty()) Insert(input.text);
  // While an input method composes, the keys are its own.
  if (composition_.empty()) {
    for (EditKey key : input.keys) {
      std::size_t count = CountCharacters(text_);
      switch (key) {
        case EditKey::Backspace: Erase(true); break;
        case EditKey::Delete: Erase(false); break;
        case EditKey::Left: caret_ = caret_ > 0 ? caret_ - 1 : 0; break;
        case EditKey::Right: caret_ = std::min(count, caret_ + 1); break;
        case EditKey::Home: caret_ = 0; break;
        case EditKey::End: caret_ = count; break;
        case EditKey::Return: {
          // A listener of onSubmit may destroy this field, so the handle is checked before going
          // on. Returning here also drops the keys left in this input.
          Handle<TextField> self(this);
          onSubmit.Raise(text_);
          if (self) ui.Select(nullptr);
          return;
        }
        case EditKey::Escape: ui.Select(nullptr); return;
      }
      // Restarts the blink, so the caret stays visible while keys are being used.
      blink_ = 0;
    }
  }
  Show(&ui);
}

void TextField::Show(UiSystem* ui) {
  Label* label = TextLabel();
  std::string shown = text_;
  if (!composition_.empty()) shown.insert(ByteOffset(text_, caret_), composition_);
  if (label) label->SetText(shown);
  if (SceneObject* holder = placeholder.empty() ? nullptr : FindRelative(object(), placeholder)) {
    // A path that leads to the field itself is skipped, since hiding that object would switch off
    // the whole field.
    if (holder != &object()) holder->SetActive(shown.empty());
  }
  UiImage* mark = caret_image_.Get();
  if (!mark || !label) return;
  bool lit = focused_ && std::fmod(blink_, 2 * kBlinkSeconds) < kBlinkSeconds;
  mark->object().SetActive(focused_);
  // Blinking changes only the alpha; the caret object stays active for as long as the field has
  // focus.
  mark->colour.a = lit ? label->colour.a : 0;
  if (!focused_) return;
  // With "ab", the caret at 1, composition "xyz" and its cursor at 2, the label shows "axyzb" and
  // the caret stands at 3.
  std::size_t at = caret_ + (composition_.empty() ? 0 : composition_cursor_);
  auto [bottom, height] = label->CaretAt(std::min(at, CountCharacters(shown)));
  auto* rect = mark->GetComponent<RectTransform>();
  const Rect& area = label->rectTransform()->rect();
  // Subtracting area.min makes the position relative to the label, and one unit to the left
  // centres the two-unit bar on the gap between characters.
  rect->SetPosition(bottom - area.min - glm::vec2(1, 0));
  rect->SetSize({2, height});
  if (ui) {
    if (const Canvas* canvas = rect->canvas()) {
      Rect caret{bottom, bottom + glm::vec2(2, height)};
      ui->SetTextEntryCaret(canvas->ToScreen(caret));
    }
  }
}

}  // namespace Engine
