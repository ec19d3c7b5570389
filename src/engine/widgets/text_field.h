#pragma once

#include <string>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/ui_system.h"

namespace Engine {

template <typename T>
class Schema;
class Label;
class UiImage;

/// A box the player types into, in any language: pressing it selects it and starts the
/// platform's text entry (with an input method's window beside the caret); text being composed
/// shows at the caret until it is committed.
class TextField : public Selectable, public TextInputHandler {
 public:
  enum class ContentType { Any, Integer, Decimal };

  /// The label showing the text, and the one shown while it is empty, by path below.
  std::string text_label = "Text";
  std::string placeholder = "Placeholder";
  /// In characters; 0 for no limit.
  int character_limit = 0;
  ContentType content_type = ContentType::Any;
  Event<const std::string&> onValueChanged;
  /// Raised when the field loses the selection, and on Return (after onSubmit).
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  static void Describe(Schema<TextField>& schema);

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool IsFocused() const { return focused_; }
  /// The caret, in characters from the start.
  std::size_t caret() const { return caret_; }
  const std::string& composition() const { return composition_; }

  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const UiInput& input, UiSystem& ui) override;

 protected:
  void OnFirstFrame() override;

 private:
  std::string Accept(std::string_view typed) const;
  void Insert(std::string_view typed);
  void Erase(bool before);
  void Show(UiSystem* ui);
  Label* TextLabel() const;

  std::string text_;
  std::string composition_;
  /// The input method's cursor within the composition, in characters.
  std::size_t composition_cursor_ = 0;
  std::size_t caret_ = 0;
  bool focused_ = false;
  float blink_ = 0;
  Handle<UiImage> caret_image_;
};

}  // namespace Engine
