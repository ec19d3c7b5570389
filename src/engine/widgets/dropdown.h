#pragma once

#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"

namespace Engine {

template <typename T>
class Schema;

/// A choice of one option from a list that opens under the control when it is pressed. The
/// list sits over everything else on the canvas; a press outside it closes it unchanged.
class Dropdown : public Selectable, public PointerClickHandler {
 public:
  std::vector<std::string> options;
  /// The label showing the chosen option, by path below.
  std::string caption = "Label";
  /// Rows of the open list, in canvas units; the theme's smallest target is the floor.
  float row_height = 48;
  int visible_rows = 6;
  Event<int> onValueChanged;

  static void Describe(Schema<Dropdown>& schema);

  int value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void SetOptions(std::vector<std::string> choices);

  bool IsOpen() const { return static_cast<bool>(popup_); }
  void Open();
  void Close();
  /// The open list's rows, for drivers and tests; empty while closed.
  std::vector<SceneObject*> Rows() const;

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnFirstFrame() override;
  void OnDisable() override;

 private:
  void Choose(int index);
  void ShowCaption();

  int value_ = 0;
  Handle<SceneObject> popup_;
  Handle<SceneObject> rows_;
};

}  // namespace Engine
