/*
 * Shows the chosen option in a caption label and, on a left click, builds a temporary list of rows
 * under the canvas's object. Open creates a blocker with a list, a scrolling viewport and a button
 * per option inside it; a row's click goes through Choose, which closes the list and then sets the
 * value. The value is kept as an index clamped to the options, and popup_ decides whether the list
 * counts as open. Close drops both handles, and the next Open builds everything again.
 */
#include "engine/widgets/dropdown.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"

namespace Engine {
namespace {

constexpr float kListPadding = 6;

// Each widget gets its RectTransform here, which is why Open can use that component without
// testing for null.
SceneObject* MakeWidget(SceneObject& parent, std::string name) {
  SceneObject* made = parent.scene().CreateObject(std::move(name), &parent);
  made->AddComponent<RectTransform>();
  return made;
}

}  // namespace

void Dropdown::OnFirstFrame() {
  Selectable::OnFirstFrame();
  ShowCaption();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the canvas's object rather than under this one, so it has to be closed
  // explicitly when the control is disabled.
  Close();
}

void Dropdown::SetOptions(std::vector<std::string> choices) {
  options = std::move(choices);
  // Keeps the index within the new list without raising onValueChanged: with value 4 and three new
  // options it becomes 2, and with no options it becomes 0.
  value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options.size()) - 1));
  ShowCaption();
}

void Dropdown::SetValue(int value) {
  int before = value_;
  SetValueWithoutNotify(value);
  // The comparison uses the clamped value. With three options and value 2, SetValue(9) clamps to 2
  // again and raises nothing.
  if (value_ != before) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = std::clamp(value, 0, std::max(0, static_cast<int>(options.size()) - 1));
  ShowCaption();
}

void Dropdown::ShowCaption() {
  SceneObject* holder = caption.empty() ? nullptr : FindRelative(object(), caption);
  Label* label = holder ? holder->GetComponent<Label>() : nullptr;
  if (!label) return;
  // With no options the value is 0, which is not below the size, so the caption is cleared instead
  // of reading past the end.
  label->SetText(value_ < static_cast<int>(options.size()) ? options[value_] : std::string());
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  if (IsOpen()) {
    Close();
  } else {
    Open();
  }
}

void Dropdown::Open() {
  if (IsOpen() || options.empty()) return;
  const RectTransform* own = GetComponent<RectTransform>();
  Canvas* canvas = own ? own->canvas() : nullptr;
  if (!canvas) return;
  const Theme* theme = Theme::Current();
  float row = std::max(row_height, theme ? theme->MinTarget() : 44.0f);

  // A clear blocker over the whole canvas takes presses outside the list and closes it.
  SceneObject* blocker = MakeWidget(canvas->object(), "Dropdown List");
  blocker->GetComponent<RectTransform>()->Stretch();
  // The clear image draws nothing, because its alpha is 0, yet it is still a raycast target that
  // the pointer can hit.
  blocker->AddComponent<UiImage>()->colour = Colour::Clear();
  auto* closer = blocker->AddComponent<Button>();
  closer->transition = Transition::None;
  closer->onClick.Subscribe(this, [this] { Close(); });
  popup_ = blocker;

  const Rect& area = own->rect();
  int shown = std::clamp(static_cast<int>(options.size()), 1, std::max(1, visible_rows));
  // Ten options with six visible rows of 48 units give 6 * 48 + 2 * 6 = 300 units; the other rows
  // are reached by scrolling.
  float height = static_cast<float>(shown) * row + 2 * kListPadding;
  // Open downwards unless the canvas ends first.
  bool upwards = area.min.y - height < canvas->CanvasRect().min.y;
  SceneObject* list = MakeWidget(*blocker, "List");
  auto* list_rect = list->GetComponent<RectTransform>();
  // The pivot is the list's edge nearest the control: its top when opening downwards from the
  // control's bottom edge, its bottom when opening upwards from the top edge.
  list_rect->SetPivot({0, upwards ? 0.0f : 1.0f});
  list_rect->SetPosition(upwards ? glm::vec2(area.min.x, area.max.y) : area.min);
  list_rect->SetSize({area.width(), height});
  auto* panel = list->AddComponent<UiImage>();
  panel->sprite = "dropdown_list";

  SceneObject* view = MakeWidget(*list, "Viewport");
  view->GetComponent<RectTransform>()->Stretch(glm::vec4(kListPadding));
  view->AddComponent<UiImage>()->colour = Colour::Clear();
  view->AddComponent<ScrollView>();
  SceneObject* content = MakeWidget(*view, "Content");
  auto* content_rect = content->GetComponent<RectTransform>();
  content_rect->SetAnchors({0, 1}, {0, 1});
  content_rect->SetPivot({0, 1});
  content_rect->SetSize(
      {area.width() - 2 * kListPadding, static_cast<float>(options.size()) * row});
  auto* stack = content->AddComponent<VerticalStack>();
  stack->stretch_children = true;
  rows_ = content;

  for (std::size_t i = 0; i < options.size(); ++i) {
    SceneObject* line = MakeWidget(*content, "Option " + std::to_string(i));
    line->GetComponent<RectTransform>()->SetSize({area.width() - 2 * kListPadding, row});
    auto* back = line->AddComponent<UiImage>();
    back->sprite = static_cast<int>(i) == value_ ? "list_row_selected" : "list_row";
    auto* choice = line->AddComponent<Button>();
    int index = static_cast<int>(i);
    // The index is captured by value, so each row keeps its own number after the loop has moved
    // on.
    choice->onClick.Subscribe(this, [this, index] { Choose(index); });
    SceneObject* text = MakeWidget(*line, "Label");
    text->GetComponent<RectTransform>()->Stretch({12, 0, 12, 0});
    auto* label = text->AddComponent<Label>();
    label->wrap = false;
    label->overflow = TextOverflow::Ellipsis;
    if (theme) {
      if (auto ink = theme->FindColour("ink")) label->colour = *ink;
    }
    label->SetText(options[i]);
  }
  // Show the chosen row.
  if (shown < static_cast<int>(options.size()) && value_ > 0) {
    // The range is the number of rows that don't fit. With ten options and six shown it is 4, so
    // value 2 gives 0.5, and values from 4 up are held at 1.
    float range = static_cast<float>(options.size() - shown);
    view->GetComponent<ScrollView>()->SetNormalizedPosition({0, std::min(1.0f, value_ / range)});
  }
}

void Dropdown::Close() {
  if (SceneObject* popup = popup_.Get()) popup->Destroy();
  popup_.Reset();
  rows_.Reset();
}

std::vector<SceneObject*> Dropdown::Rows() const {
  std::vector<SceneObject*> rows;
  if (SceneObject* content = rows_.Get()) {
    for (const auto& child : content->Children()) rows.push_back(child.get());
  }
  return rows;
}

void Dropdown::Choose(int index) {
  // Closing comes first, so listeners of onValueChanged already find IsOpen false and may open the
  // list again. Picking the row already chosen only closes the list.
  Close();
  SetValue(index);
}

}  // namespace Engine
