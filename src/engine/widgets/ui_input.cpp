/*
 * Gathers the frame's input into a UiInput, runs the interface on it, then starts, moves or ends
 * the platform's text entry to match the caret.
 */
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_system.h"

namespace Engine {

UiInput ReadUiInput(const Input& input) {
  UiInput out;
  out.screen_size = glm::vec2(input.ScreenSize());
  out.pointer = input.Pointer();
  out.left_down = input.GetMouseButtonDown(MouseButton::Left);
  out.left_up = input.GetMouseButtonUp(MouseButton::Left);
  out.right_down = input.GetMouseButtonDown(MouseButton::Right);
  out.right_up = input.GetMouseButtonUp(MouseButton::Right);
  out.wheel = input.Wheel();
  out.text = std::string(input.TextEntered());
  out.composition = input.CurrentComposition().text;
  out.composition_cursor = input.CurrentComposition().cursor;
  static constexpr std::pair<Key, EditKey> kEditing[] = {
      {Key::Backspace, EditKey::Backspace}, {Key::Delete, EditKey::Delete},
      {Key::LeftArrow, EditKey::Left},      {Key::RightArrow, EditKey::Right},
      {Key::Home, EditKey::Home},           {Key::End, EditKey::End},
      {Key::Return, EditKey::Return},       {Key::Escape, EditKey::Escape},
  };
  // Keys are listed in the table's order, not in the order they were typed within the frame.
  for (auto [key, edit] : kEditing) {
    if (input.GetKeyTyped(key)) out.keys.push_back(edit);
  }
  return out;
}

void UiSystem::Update(float frame_time) {
  Input& input = world_.input();
  Update(ReadUiInput(input), frame_time);
  // Read after the update, since Select clears the caret when the selection changes.
  if (caret_) {
    glm::vec4 caret{caret_->min, caret_->size()};
    // Text entry begins again when the caret's rectangle has changed, so that the input method's
    // window follows it.
    if (!input.IsTextEntryActive() || input.TextEntryCaret() != caret) input.BeginTextEntry(caret);
  } else if (input.IsTextEntryActive()) {
    input.EndTextEntry();
  }
}

}  // namespace Engine
