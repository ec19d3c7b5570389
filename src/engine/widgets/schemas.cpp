// The authored fields and bindable operations of every widget, as content names them.
#include <array>
#include <utility>

#include "engine/content/schema.h"
#include "engine/widgets/widgets.h"

namespace Engine {
namespace {

// Pairs of an authored name and its value; the length is part of the type, so it can be deduced
// from the list.
template <typename E, std::size_t N>
using Names = std::array<std::pair<const char*, E>, N>;

// Tries the names in order and needs an exact match, case included, so "Left" is not "left". Names
// passed on the way are gathered for the error; when none fits, `value` is not written.
template <typename E, std::size_t N>
void ReadNamed(const ContentNode& node, E& value, const Names<E, N>& names) {
  const std::string& text = node.text();
  std::string known;
  for (const auto& [name, option] : names) {
    if (text == name) {
      value = option;
      return;
    }
    // The first name goes in bare and later ones after a comma, as in "left, centre, right".
    known += known.empty() ? name : std::string(", ") + name;
  }
  node.Fail("\"" + text + "\" is not one of " + known);
}

}  // namespace

/// Colours are authored as "#RRGGBB", "#RRGGBBAA", a theme colour's name, or [r, g, b(, a)].
template <>
struct FieldCodec<Colour> : CopyByValue<Colour> {
  static constexpr const char* kKind = "colour";
  // The forms are tried in order: a sequence of numbers, then the parser, then the theme. A text
  // that parses as a colour is therefore not looked up in the theme.
  static void Read(const ContentNode& node, Colour& value, LoadContext&) {
    if (node.IsSequence()) {
      if (node.size() != 3 && node.size() != 4) node.Fail("expected a colour of 3 or 4 numbers");
      // Components are taken as written, with no scaling or clamping here; a missing fourth one
      // means opaque, so [1, 0.5, 0] has an alpha of 1.
      value = {node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat(),
               node.size() == 4 ? node[3].AsFloat() : 1.0f};
      return;
    }
    if (auto parsed = Colour::Parse(node.text())) {
      value = *parsed;
      return;
    }
    // A theme name is resolved now and the colour itself is stored. The theme therefore has to be
    // current before such content is read, and a later theme does not recolour the field.
    if (const Theme* theme = Theme::Current()) {
      if (auto named = theme->FindColour(node.text())) {
        value = *named;
        return;
      }
    }
    node.Fail("expected a colour (#RRGGBB, #RRGGBBAA or a theme colour), not \"" + node.text() +
              "\"");
  }
};

// Writes the codec for one enum. Commas inside braces still split macro arguments, so the pairs
// arrive in pieces and __VA_ARGS__ joins them again inside the to_array call. The table is
// constexpr and static, so reading a field does not build it anew. The specialisations have to
// stand before the Describe functions, whose fields would otherwise use the general template.
#define VESSARO_NAMED_ENUM(Type, ...)                                                            \
  template <>                                                                                    \
  struct FieldCodec<Type> : CopyByValue<Type> {                                                  \
    static constexpr const char* kKind = "string";                                               \
    static void Read(const ContentNode& node, Type& value, LoadContext&) {                       \
      static constexpr auto kNames = std::to_array<std::pair<const char*, Type>>({__VA_ARGS__}); \
      ReadNamed(node, value, kNames);                                                            \
    }                                                                                            \
  };

// These strings are part of the content format, so renaming one breaks content that uses it.
// "center", for example, fails with: "center" is not one of left, centre, right.
VESSARO_NAMED_ENUM(HorizontalAlign, {"left", HorizontalAlign::Left},
                   {"centre", HorizontalAlign::Centre}, {"right", HorizontalAlign::Right})
VESSARO_NAMED_ENUM(VerticalAlign, {"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle},
                   {"bottom", VerticalAlign::Bottom})
VESSARO_NAMED_ENUM(TextOverflow, {"overflow", TextOverflow::Overflow},
                   {"ellipsis", TextOverflow::Ellipsis}, {"best_fit", TextOverflow::BestFit})
VESSARO_NAMED_ENUM(UiImage::Fill, {"none", UiImage::Fill::None},
                   {"horizontal", UiImage::Fill::Horizontal}, {"vertical", UiImage::Fill::Vertical},
                   {"radial", UiImage::Fill::Radial})
VESSARO_NAMED_ENUM(Canvas::Space, {"screen", Canvas::Space::Screen},
                   {"world", Canvas::Space::World})
VESSARO_NAMED_ENUM(Canvas::ScaleMode, {"expand", Canvas::ScaleMode::Expand},
                   {"match_width_or_height", Canvas::ScaleMode::MatchWidthOrHeight},
                   {"constant_pixels", Canvas::ScaleMode::ConstantPixels})
VESSARO_NAMED_ENUM(Selectable::Transition, {"tint", Selectable::Transition::Tint},
                   {"pictures", Selectable::Transition::Pictures},
                   {"none", Selectable::Transition::None})
VESSARO_NAMED_ENUM(Slider::Direction, {"left_to_right", Slider::Direction::LeftToRight},
                   {"right_to_left", Slider::Direction::RightToLeft},
                   {"bottom_to_top", Slider::Direction::BottomToTop},
                   {"top_to_bottom", Slider::Direction::TopToBottom})
VESSARO_NAMED_ENUM(TextField::ContentType, {"any", TextField::ContentType::Any},
                   {"integer", TextField::ContentType::Integer},
                   {"decimal", TextField::ContentType::Decimal})

#undef VESSARO_NAMED_ENUM

void RectTransform::Describe(Schema<RectTransform>& schema) {
  // The private members are named directly, so loading does not pass through the setters; dirty_
  // starts true, so a new rectangle is still placed from these values on its first read.
  schema.Field("anchor_min", &RectTransform::anchor_min_)
      .Field("anchor_max", &RectTransform::anchor_max_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("position", &RectTransform::position_)
      .Field("size", &RectTransform::size_);
}

void Canvas::Describe(Schema<Canvas>& schema) {
  // `space` and `scale_mode` are enums and read through the name tables above, so a new enumerator
  // needs a name there before content can use it.
  schema.Field("space", &Canvas::space)
      .Field("scale_mode", &Canvas::scale_mode)
      .Field("reference_resolution", &Canvas::reference_resolution)
      .Field("match", &Canvas::match)
      .Field("sort_order", &Canvas::sort_order)
      .Field("world_scale", &Canvas::world_scale)
      .Field("world_pixel_density", &Canvas::world_pixel_density)
      .Field("face_camera", &Canvas::face_camera);
}

void CanvasGroup::Describe(Schema<CanvasGroup>& schema) {
  schema.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocks_raycasts", &CanvasGroup::blocks_raycasts)
      .Field("ignore_parent_groups", &CanvasGroup::ignore_parent_groups);
}

void Graphic::Describe(Schema<Graphic>& schema) {
  // Drawable widgets take these two through Base<Graphic>() and list just their own fields.
  schema.Field("colour", &Graphic::colour).Field("raycast_target", &Graphic::raycast_target);
}

// Fields are filled in as data, while operations are methods that content can bind to, which is
// why the fill amount and the sprite appear both ways.
void UiImage::Describe(Schema<UiImage>& schema) {
  schema.Base<Graphic>()
      .Field("sprite", &UiImage::sprite)
      .Field("fill", &UiImage::fill)
      .Field("fill_amount", &UiImage::fill_amount)
      .Field("fill_origin", &UiImage::fill_origin)
      .Field("clockwise", &UiImage::clockwise)
      .Field("preserve_aspect", &UiImage::preserve_aspect)
      .Operation("SetFillAmount", &UiImage::SetFillAmount)
      .Operation("SetSprite", &UiImage::SetSprite);
}

void HoleMask::Describe(Schema<HoleMask>& schema) {
  schema.Base<Graphic>()
      .Field("padding", &HoleMask::padding)
      .Field("block_outside", &HoleMask::block_outside)
      .Operation("ClearHole", &HoleMask::ClearHole);
}

// There is nothing to author, but the type is registered below, so content can still name it.
void Clip::Describe(Schema<Clip>&) {}

// `text` goes straight into text_ without raising the version, which suffices for a fresh label,
// as its first layout runs anyway. A bound change goes through SetText, which does raise it.
// `shown_bytes` is not listed and is left to code.
void Label::Describe(Schema<Label>& schema) {
  schema.Base<Graphic>()
      .Field("text", &Label::text_)
      .Field("font", &Label::font)
      .Field("size", &Label::size)
      .Field("style", &Label::style)
      .Field("bold", &Label::bold)
      .Field("wrap", &Label::wrap)
      .Field("rich", &Label::rich)
      .Field("align", &Label::align)
      .Field("vertical_align", &Label::vertical_align)
      .Field("overflow", &Label::overflow)
      .Field("min_size", &Label::min_size)
      .Field("line_spacing", &Label::line_spacing)
      .Field("shadow", &Label::shadow)
      .Field("sprites", &Label::sprites)
      .Operation("SetText", &Label::SetText);
}

// The remembered version is not authored: it starts at 0 and a label's at 1, so the first refresh
// of an active label measures its text.
void TextFit::Describe(Schema<TextFit>& schema) {
  schema.Field("fit_width", &TextFit::fit_width).Field("padding", &TextFit::padding);
}

// The events themselves are not listed, so listeners attach from code.
void PointerEvents::Describe(Schema<PointerEvents>& schema) {
  schema.Field("draggable", &PointerEvents::draggable);
}

void Selectable::Describe(Schema<Selectable>& schema) {
  schema.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("normal_colour", &Selectable::normal_colour)
      .Field("hover_colour", &Selectable::hover_colour)
      .Field("pressed_colour", &Selectable::pressed_colour)
      .Field("disabled_colour", &Selectable::disabled_colour)
      .Field("target", &Selectable::target);
}

// `on_click` is filled in on the button itself, while Press is there for other content to bind to.
void Button::Describe(Schema<Button>& schema) {
  schema.Base<Selectable>().Field("on_click", &Button::on_click).Operation("Press", &Button::Press);
}

// The authored name is `is_on`, though the member is on_. The value is stored directly, while a
// bound change goes through SetIsOn.
void Toggle::Describe(Schema<Toggle>& schema) {
  schema.Base<Selectable>()
      .Field("is_on", &Toggle::on_)
      .Field("checkmark", &Toggle::checkmark)
      .Field("group", &Toggle::group)
      .Operation("SetIsOn", &Toggle::SetIsOn);
}

void ToggleGroup::Describe(Schema<ToggleGroup>& schema) {
  schema.Field("allow_switch_off", &ToggleGroup::allow_switch_off)
      .Operation("SetAllOff", &ToggleGroup::SetAllOff);
}

// As with the toggle, an authored `value` is stored as it stands, and a bound change goes through
// SetValue.
void Slider::Describe(Schema<Slider>& schema) {
  schema.Base<Selectable>()
      .Field("min_value", &Slider::min_value)
      .Field("max_value", &Slider::max_value)
      .Field("value", &Slider::value_)
      .Field("whole_numbers", &Slider::whole_numbers)
      .Field("direction", &Slider::direction)
      .Field("fill", &Slider::fill)
      .Field("handle", &Slider::handle)
      .Operation("SetValue", &Slider::SetValue);
}

void Dropdown::Describe(Schema<Dropdown>& schema) {
  schema.Base<Selectable>()
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value_)
      .Field("caption", &Dropdown::caption)
      .Field("row_height", &Dropdown::row_height)
      .Field("visible_rows", &Dropdown::visible_rows)
      .Operation("SetValue", &Dropdown::SetValue)
      .Operation("Open", &Dropdown::Open)
      .Operation("Close", &Dropdown::Close);
}

void TextField::Describe(Schema<TextField>& schema) {
  schema.Base<Selectable>()
      .Field("text", &TextField::text_)
      .Field("text_label", &TextField::text_label)
      .Field("placeholder", &TextField::placeholder)
      .Field("character_limit", &TextField::character_limit)
      .Field("content_type", &TextField::content_type)
      .Operation("SetText", &TextField::SetText);
}

void ScrollView::Describe(Schema<ScrollView>& schema) {
  schema.Field("content", &ScrollView::content)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("wheel_step", &ScrollView::wheel_step);
}

// Stacks and grids share these. `child_alignment` is a plain number from 0 to 2 and not one of the
// named enums above.
void LayoutGroup::Describe(Schema<LayoutGroup>& schema) {
  schema.Field("padding", &LayoutGroup::padding)
      .Field("child_alignment", &LayoutGroup::child_alignment)
      .Field("fit_content", &LayoutGroup::fit_content);
}

// `vertical` is left out because the derived types set it in their constructors; a plain Stack
// keeps the default and runs down.
void Stack::Describe(Schema<Stack>& schema) {
  schema.Base<LayoutGroup>()
      .Field("spacing", &Stack::spacing)
      .Field("stretch_children", &Stack::stretch_children);
}

// The type's name alone picks the direction; the fields are the stack's.
void VerticalStack::Describe(Schema<VerticalStack>& schema) { schema.Base<Stack>(); }
void HorizontalStack::Describe(Schema<HorizontalStack>& schema) { schema.Base<Stack>(); }

// Leaving `columns` out keeps it at 0, so the count is worked out from the width at each
// arrangement.
void Grid::Describe(Schema<Grid>& schema) {
  schema.Base<LayoutGroup>()
      .Field("cell_size", &Grid::cell_size)
      .Field("spacing", &Grid::spacing)
      .Field("columns", &Grid::columns);
}

// Ties the names content uses to the types, so it has to run before content that names them is
// loaded. Like the field names, these strings are part of the content format.
void RegisterWidgetTypes() {
  TypeRegistry& types = TypeRegistry::Global();
  // Bases first, so that they carry their own names.
  types.Register<Graphic>("Graphic");
  types.Register<Selectable>("Selectable");
  // A LayoutGroup cannot be created by itself, as Arrange is pure virtual; it is here for its name
  // and shared fields.
  types.Register<LayoutGroup>("LayoutGroup");
  // Stack is usable by itself and also a base, so it comes ahead of the vertical and horizontal
  // ones.
  types.Register<Stack>("Stack");
  types.Register<RectTransform>("RectTransform");
  types.Register<Canvas>("Canvas");
  types.Register<CanvasGroup>("CanvasGroup");
  types.Register<UiImage>("UiImage");
  types.Register<Label>("Label");
  types.Register<TextFit>("TextFit");
  types.Register<HoleMask>("HoleMask");
  types.Register<Clip>("Clip");
  types.Register<PointerEvents>("PointerEvents");
  types.Register<Button>("Button");
  types.Register<Toggle>("Toggle");
  types.Register<ToggleGroup>("ToggleGroup");
  types.Register<Slider>("Slider");
  types.Register<Dropdown>("Dropdown");
  types.Register<TextField>("TextField");
  types.Register<ScrollView>("ScrollView");
  types.Register<VerticalStack>("VerticalStack");
  types.Register<HorizontalStack>("HorizontalStack");
  types.Register<Grid>("Grid");
}

}  // namespace Engine
