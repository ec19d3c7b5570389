/*
 * Drives text fields, toggles, sliders, dropdowns, labels and world canvases through the shared
 * widget fixture. A test builds objects under the canvas, runs a frame to lay them out, then sends
 * clicks, drags or typing and reads the controls, their events or the draw list. Another frame is
 * needed wherever a change must be laid out, or a list closed, before it is checked.
 */
#include "widget_fixture.h"

namespace {

using Engine::SceneObject;

// Puts the label on a child of its own, stretched over the parent. The tests never hand that label
// to the control, which has to find it among its children.
Engine::Label* AddLabel(Engine::World& world, SceneObject* parent, std::string name) {
  SceneObject* holder = world.scene().CreateObject(std::move(name), parent);
  holder->AddComponent<Engine::RectTransform>()->Stretch();
  return holder->AddComponent<Engine::Label>();
}

TEST_F(WidgetTest, TextFieldsTakeTypedAndComposedText) {
  SceneObject* box = Widget(canvas_object, "Name", {0, 0}, {300, 50});
  auto* field = box->AddComponent<Engine::TextField>();
  field->character_limit = 6;
  Engine::Label* text = AddLabel(world, box, "Text");
  Engine::Label* hint = AddLabel(world, box, "Placeholder");
  hint->SetText("Colony name");
  std::vector<std::string> submitted;
  field->onSubmit.Subscribe([&](const std::string& value) { submitted.push_back(value); });
  Frame();
  EXPECT_TRUE(hint->object().activeSelf());

  Click(At(box));
  ASSERT_TRUE(field->IsFocused());
  ASSERT_TRUE(ui.TextEntryCaret().has_value()) << "the platform is asked for text entry";

  Engine::UiInput typing;
  typing.text = "Ab";
  Frame(typing);
  typing = {};
  // Text still being composed is shown by the label but is not yet part of the field's value.
  typing.composition = "巴格";
  Frame(typing);
  EXPECT_EQ(text->text(), "Ab巴格") << "composition shows at the caret";
  EXPECT_EQ(field->text(), "Ab");
  EXPECT_FALSE(hint->object().activeSelf());
  typing = {};
  typing.text = "巴格达";
  // In one frame the typed text is applied before the keys. "Ab" grows to five characters, within
  // the limit of six, and Backspace then takes the last one, leaving "Ab巴格". Keys first would have
  // removed the b.
  typing.keys = {Engine::EditKey::Backspace};
  Frame(typing);
  EXPECT_EQ(field->text(), "Ab巴格");
  // The caret counts characters, not bytes: these four take eight bytes in UTF-8.
  EXPECT_EQ(field->caret(), 4u);

  typing = {};
  // Four characters plus three make seven, so the whole insertion is refused; it is not cut to the
  // two that would fit.
  typing.text = "xyz";  // over the limit of six characters
  Frame(typing);
  EXPECT_EQ(field->text(), "Ab巴格");
  typing = {};
  // Keys act in the order listed: Home moves the caret to the start, Delete removes the A after
  // it, End moves it back, and Return submits what is left and gives up the focus.
  typing.keys = {Engine::EditKey::Home, Engine::EditKey::Delete, Engine::EditKey::End,
                 Engine::EditKey::Return};
  Frame(typing);
  EXPECT_EQ(submitted, (std::vector<std::string>{"b巴格"}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(ui.TextEntryCaret().has_value());

  field->content_type = Engine::TextField::ContentType::Integer;
  // Characters that cannot stand in a whole number are dropped one by one, so the letter and the
  // point go while the minus and all the digits stay.
  field->SetText("-12a3.5");
  EXPECT_EQ(field->text(), "-1235");
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
  SceneObject* tabs = Widget(canvas_object, "Tabs", {0, 0}, {600, 60});
  tabs->AddComponent<Engine::ToggleGroup>();
  std::vector<Engine::Toggle*> toggles;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    SceneObject* tab = Widget(tabs, "Tab", {-200.0f + 200 * i, 0}, {180, 60});
    SceneObject* mark = Widget(tab, "Mark", {0, 0}, {20, 20});
    // The mark starts hidden, so finding it active later proves that the toggle showed it.
    mark->SetActive(false);
    auto* toggle = tab->AddComponent<Engine::Toggle>();
    // Both fields are paths from the toggle's own object: its parent carries the group, its child
    // is the mark.
    toggle->group = "..";
    toggle->checkmark = "Mark";
    // The index is captured by value, because the handler outlives the loop variable.
    toggle->onValueChanged.Subscribe([&changes, i](bool) { ++changes[i]; });
    toggles.push_back(toggle);
  }
  Frame();
  Click(At(&toggles[1]->object()));
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_TRUE(toggles[1]->object().FindChild("Mark")->activeSelf());
  Click(At(&toggles[2]->object()));
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  // The second toggle changed twice, on by its click and off when the third was chosen. The third
  // changed once and the first not at all.
  EXPECT_EQ(changes, (std::vector<int>{0, 2, 1}));
  Click(At(&toggles[2]->object()));
  EXPECT_TRUE(toggles[2]->isOn()) << "the group keeps one on";

  // Even a silent set obeys the group: the third toggle goes off, again without an event.
  toggles[0]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(changes, (std::vector<int>{0, 2, 1})) << "a silent set raises nothing, here or there";
}

TEST_F(WidgetTest, SlidersFollowThePointerAndPlaceTheirParts) {
  SceneObject* track = Widget(canvas_object, "Volume", {0, 0}, {400, 40});
  SceneObject* fill = Widget(track, "Fill", {0, 0}, {0, 0});
  Widget(track, "Handle", {0, 0}, {40, 40});
  auto* slider = track->AddComponent<Engine::Slider>();
  slider->min_value = 0;
  slider->max_value = 10;
  slider->whole_numbers = true;
  std::vector<float> values;
  slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
  Frame();
  // The track is 400 wide and the point is its centre, so 200 to the left is the edge where the
  // value is 0.
  glm::vec2 left = At(track) - glm::vec2(200, 0);
  Press(left + glm::vec2(300, 0));
  EXPECT_EQ(slider->value(), 8);  // 7.5 rounds to even
  // A quarter of the way is 2.5, which rounds to the even 2. The next move lies 50 beyond the edge
  // and is held at the minimum of 0.
  MoveTo(left + glm::vec2(100, 0));
  MoveTo(left + glm::vec2(-50, 0));
  Release(left + glm::vec2(-50, 0));
  EXPECT_EQ(slider->value(), 0);
  // One entry for each change; the release at the same place adds none.
  EXPECT_EQ(values, (std::vector<float>{8, 2, 0}));
  slider->SetValueWithoutNotify(5);
  // Half of the range fills half of the 400 track. The fill follows at once, without a frame in
  // between.
  EXPECT_EQ(fill->GetComponent<Engine::RectTransform>()->rect().width(), 200);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(WidgetTest, DropdownsOpenAListOverEverythingAndChoose) {
  SceneObject* box = Widget(canvas_object, "Speed", {0, 100}, {240, 50});
  auto* dropdown = box->AddComponent<Engine::Dropdown>();
  Engine::Label* caption = AddLabel(world, box, "Label");
  dropdown->SetOptions({"Slow", "Normal", "Fast"});
  int chosen = -1;
  dropdown->onValueChanged.Subscribe([&](int v) { chosen = v; });
  int below_clicks = 0;
  // This button lies where the opened list will reach, so a click on a row would count here if it
  // fell through.
  SceneObject* below = Widget(canvas_object, "Below", {0, 0}, {240, 100});
  AddButton(below, below_clicks);
  Frame();
  EXPECT_EQ(caption->text(), "Slow");

  Click(At(box));
  ASSERT_TRUE(dropdown->IsOpen());
  // The rows are laid out by this frame, and their height and position are used next.
  Frame();
  auto rows = dropdown->Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_GE(rows[0]->GetComponent<Engine::RectTransform>()->rect().height(), 44)
      << "a touch target";
  Click(At(rows[2]));
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(caption->text(), "Fast");
  EXPECT_EQ(below_clicks, 0) << "the open list covers the button below";
  Frame();
  EXPECT_FALSE(dropdown->IsOpen());

  Click(At(box));
  Frame();
  // A point near the corner of the screen, clear of both the box and its list.
  Click({20, 20});
  Frame();
  EXPECT_FALSE(dropdown->IsOpen()) << "a press outside closes the list";
  EXPECT_EQ(chosen, 2);
}

TEST_F(WidgetTest, LabelsDrawBothLanguagesWithColourRunsAndSprites) {
  SceneObject* holder = Widget(canvas_object, "Notice", {0, 0}, {300, 100});
  // The widget helper gives its object a picture. It is removed so that the draw list holds only
  // what the label draws.
  holder->RemoveComponent(holder->GetComponent<Engine::UiImage>());
  Frame();
  auto* label = holder->AddComponent<Engine::Label>();
  label->size = 20;
  label->colour = Engine::Colour::White();
  label->SetText("粮食 <color=#ff0000>-5</color> <sprite=0>");
  Engine::DrawList list;
  ui.Draw(list);
  int red = 0, glyphs = 0;
  // Each glyph is a quad of four vertices, so steps of four visit one corner per glyph. Spaces add
  // no quad, which leaves the two Chinese characters, the minus and the 5.
  for (std::size_t i = 0; i < list.vertices().size(); i += 4) {
    ++glyphs;
    if (list.vertices()[i].colour == glm::u8vec4(255, 0, 0, 255)) ++red;
  }
  EXPECT_EQ(glyphs, 4) << "two Chinese glyphs and two red ones; no theme, so no sprite";
  EXPECT_EQ(red, 2);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, Engine::kGlyphTexture);

  // With a theme, <sprite=0> shows the label's first picture inline, as tall as the text.
  Engine::Theme theme;
  ASSERT_TRUE(theme.LoadText("badges: {gold: {path: ui/gold.png, size: [32, 32]}}\n", "."));
  Engine::Theme::SetCurrent(&theme);
  label->sprites = {"gold"};
  // The fields are set directly, so the label has to be told to set its text again.
  label->Restyle();
  ui.Draw(list);
  // The theme is a local, so it must not stay current beyond this test. Its sprite is still read
  // from the object itself below.
  Engine::Theme::SetCurrent(nullptr);
  ASSERT_EQ(list.batches().size(), 2u);
  const Engine::DrawBatch& picture = list.batches()[1];
  EXPECT_EQ(picture.texture, theme.FindSprite("gold")->texture);
  const auto& corner = list.vertices()[list.indices()[picture.first_index]];
  // Two vertices on from the first is the opposite corner of the quad, so the differences give the
  // picture's width and height.
  const auto& opposite = list.vertices()[list.indices()[picture.first_index] + 2];
  EXPECT_NEAR(opposite.position.x - corner.position.x, opposite.position.y - corner.position.y, 1);
  EXPECT_NEAR(opposite.position.y - corner.position.y, 22, 2);

  // Twice the screen, twice the pixels: text is set again at the new scale, not stretched.
  float small = label->Layout().line_height;
  screen = {2560, 1440};
  Frame();
  EXPECT_NEAR(label->Layout().line_height, small * 2, 2);

  label->wrap = true;
  label->Restyle();
  label->SetText("A caravan of forty camels brings salt and cloth from the coast");
  glm::vec2 wide = label->PreferredSize();
  // With a width limit the same text wraps into more lines, so it must come out narrower and
  // taller than without one.
  glm::vec2 narrow = label->PreferredSize(150);
  EXPECT_LE(narrow.x, 150);
  EXPECT_GT(narrow.y, wide.y);
}

TEST_F(WidgetTest, WorldCanvasesDrawInTheirOwnLayerUnderTheScreenAndTakeNoPointer) {
  SceneObject* bar_canvas = world.CreateObject("HP");
  bar_canvas->AddComponent<Engine::RectTransform>()->SetSize({100, 12});
  auto* world_canvas = bar_canvas->AddComponent<Engine::Canvas>();
  world_canvas->space = Engine::Canvas::Space::World;
  world_canvas->face_camera = true;
  bar_canvas->transform().SetPosition({10, 2, 5});
  SceneObject* fill = world.scene().CreateObject("Fill", bar_canvas);
  fill->AddComponent<Engine::RectTransform>()->Stretch();
  auto* image = fill->AddComponent<Engine::UiImage>();
  image->fill = Engine::UiImage::Fill::Horizontal;
  image->SetFillAmount(0.5f);
  Frame();
  Engine::DrawList list;
  ui.Draw(list);
  // One layer is for the bar and one for the fixture's own screen canvas, in the order they are
  // drawn.
  ASSERT_EQ(list.layers().size(), 2u);
  const Engine::CanvasLayer& layer = list.layers()[0];
  EXPECT_TRUE(layer.world_space) << "a bar over a head lies under every panel";
  EXPECT_FALSE(list.layers()[1].world_space);
  EXPECT_TRUE(layer.face_camera);
  glm::vec4 left = layer.to_world * glm::vec4(list.vertices()[0].position, 0, 1);
  // The bar is 100 units wide around x = 10 and its left edge lies 0.5 to the left, so 100 canvas
  // units span one unit of the world.
  EXPECT_NEAR(left.x, 10 - 0.5f, 1e-4f);
  EXPECT_NEAR(left.z, 5, 1e-4f);
  // A half-full fill covers 50 of the 100 units.
  EXPECT_EQ(list.vertices()[1].position.x - list.vertices()[0].position.x, 50);
  EXPECT_TRUE(ui.HitTest({640, 360}).empty());
}

}  // namespace
