/*
 * Checks how canvases, anchors, stacks, grids, image fills, nine-slice pictures, scroll views and
 * fitted text turn authored sizes into rectangles and vertices. Each test builds a small widget
 * tree under the fixture's canvas, then compares rectangles or sprites, or draws into a DrawList
 * and measures its vertices. With default anchors a position counts from the parent's centre with
 * y up, while drawn vertices are in screen pixels, so the middle of a 1280x720 screen is (640,
 * 360). Stacks and grids arrange during a Frame or an explicit Refresh; anchored rectangles are
 * also read straight after a change.
 */
#include <cmath>
#include <numeric>

#include "widget_fixture.h"

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

// A screen size in pixels, the scale expected for it and the canvas size in reference units.
// Canvas times scale gives the screen back: 1280x960 at 0.8 is 1024x768.
struct ScreenCase {
  glm::vec2 screen;
  float scale;
  glm::vec2 canvas;
};

// The expected scale is the smaller of width / 1280 and height / 720, so the whole reference area
// fits and the other axis gains room. For 1024x768 that is min(0.8, 1.07) = 0.8; for 1680x720 it
// is min(1.31, 1) = 1.
TEST_F(WidgetTest, TheCanvasKeepsTheReferenceAreaOnEveryScreen) {
  SceneObject* corner = Widget(canvas_object, "Close", {0, 0}, {44, 44});
  auto* rect = corner->GetComponent<RectTransform>();
  // With both anchors and the pivot at (1, 1), the widget's top-right corner lies on the canvas's,
  // so position (0, 0) leaves no margin.
  rect->SetAnchors({1, 1}, {1, 1});
  rect->SetPivot({1, 1});
  for (const ScreenCase& c :
       {ScreenCase{{1280, 720}, 1, {1280, 720}}, ScreenCase{{2560, 1440}, 2, {1280, 720}},
        ScreenCase{{960, 540}, 0.75f, {1280, 720}}, ScreenCase{{1024, 768}, 0.8f, {1280, 960}},
        ScreenCase{{1680, 720}, 1, {1680, 720}}}) {
    screen = c.screen;
    // The same widgets serve all the screens, so a scale kept from the previous case would fail
    // the next.
    Frame();
    EXPECT_FLOAT_EQ(canvas->scale(), c.scale) << c.screen.x;
    EXPECT_EQ(canvas->CanvasRect().size(), c.canvas) << c.screen.x;
    // Anchored to the top-right corner, on every screen, and 44 reference pixels at 1280x720.
    glm::vec2 centre = At(corner);
    // The centre is half of 44 units in from the edge, and the scale turns units into pixels: at
    // 2560 wide, 2560 - 22 * 2 = 2516.
    EXPECT_NEAR(centre.x, c.screen.x - 22 * c.scale, 0.01f);
    EXPECT_NEAR(centre.y, c.screen.y - 22 * c.scale, 0.01f);
  }
}

TEST_F(WidgetTest, RectanglesFollowAnchorsAndChangeOnlyWhenSomethingMoves) {
  SceneObject* panel = Widget(canvas_object, "Panel", {0, 0}, {400, 300});
  SceneObject* bar = Widget(panel, "Bar", {0, 0}, {0, 40});
  auto* bar_rect = bar->GetComponent<RectTransform>();
  // The anchors span the parent's top edge, so the width in the size is added to the parent's
  // width: 400 + 0. The pivot at the top hangs the 40 units of height down from y = 150 to 110.
  bar_rect->SetAnchors({0, 1}, {1, 1});
  bar_rect->SetPivot({0.5f, 1});
  EXPECT_EQ(bar_rect->rect(), (Engine::Rect{{-200, 110}, {200, 150}}));
  // The stamp tells readers whether the rectangle changed: a still frame must leave it alone, and
  // a resized parent must alter it even though the bar itself was not touched.
  unsigned stamp = bar_rect->stamp();
  Frame();
  EXPECT_EQ(bar_rect->stamp(), stamp);
  panel->GetComponent<RectTransform>()->SetSize({600, 300});
  // No Frame runs between the resize and this read, so rect() itself has to take the parent's new
  // size into account.
  EXPECT_EQ(bar_rect->rect().width(), 600);
  EXPECT_NE(bar_rect->stamp(), stamp);
}

TEST_F(WidgetTest, StacksAndGridsPlaceActiveChildrenAndFitThem) {
  SceneObject* list = Widget(canvas_object, "List", {0, 0}, {300, 100});
  auto* stack = list->AddComponent<Engine::VerticalStack>();
  stack->spacing = 10;
  stack->padding = {5, 5, 5, 5};
  // Stretching replaces the rows' authored width of 50 with the list's 300 less 5 of padding on
  // both sides, hence 290 below.
  stack->stretch_children = true;
  stack->fit_content = true;
  std::vector<SceneObject*> rows;
  rows.reserve(3);
  for (int i = 0; i < 3; ++i) rows.push_back(Widget(list, "Row", {0, 0}, {50, 40}));
  Frame();
  const Engine::Rect& top = list->GetComponent<RectTransform>()->rect();
  // Fitting replaces the authored height of 100: padding, three rows and the two gaps between them
  // make 150.
  EXPECT_EQ(top.height(), 5 + 40 * 3 + 10 * 2 + 5);
  for (int i = 0; i < 3; ++i) {
    const Engine::Rect& row = rows[i]->GetComponent<RectTransform>()->rect();
    // A row starts 50 below the one before, 40 of height and 10 of spacing.
    EXPECT_EQ(row.max.y, top.max.y - 5 - 50 * static_cast<float>(i));
    EXPECT_EQ(row.width(), 290);
  }
  // Refresh returns whether it had to arrange anything, and the Frame above has already done the
  // work.
  EXPECT_FALSE(stack->Refresh()) << "nothing changed, nothing to arrange";
  rows[1]->SetActive(false);
  EXPECT_TRUE(stack->Refresh());
  // With the middle row inactive, the last one moves up to second place, one step of 50 below the
  // first.
  EXPECT_EQ(rows[2]->GetComponent<RectTransform>()->rect().max.y, top.max.y - 5 - 50);

  SceneObject* store = Widget(canvas_object, "Store", {0, 0}, {350, 10});
  auto* grid = store->AddComponent<Engine::Grid>();
  grid->cell_size = {100, 100};
  grid->spacing = {10, 10};
  grid->fit_content = true;
  std::vector<SceneObject*> cells;
  cells.reserve(7);
  for (int i = 0; i < 7; ++i) cells.push_back(Widget(store, "Cell", {0, 0}, {1, 1}));
  Frame();
  // Three columns need 3 * 100 + 2 * 10 = 320 of the 350 units; a fourth would need 430. Seven
  // cells therefore take three rows.
  EXPECT_EQ(grid->ColumnCount(350), 3);
  EXPECT_EQ(store->GetComponent<RectTransform>()->rect().height(), 3 * 100 + 2 * 10);
  const Engine::Rect& fourth = cells[3]->GetComponent<RectTransform>()->rect();
  const Engine::Rect& first = cells[0]->GetComponent<RectTransform>()->rect();
  // The fourth cell opens the second row: same left edge as the first, and 100 + 10 lower.
  EXPECT_EQ(fourth.min.x, first.min.x);
  EXPECT_EQ(fourth.max.y, first.max.y - 110);
}

/// The quads an image draws, on a plain 1280x720 screen.
std::vector<std::pair<Engine::Rect, Engine::Rect>> Quads(const Engine::DrawList& list) {
  std::vector<std::pair<Engine::Rect, Engine::Rect>> quads;
  const auto& v = list.vertices();
  // Fits lists made wholly of rectangles, four vertices apiece. Writing i + 3 < size avoids
  // subtracting from an unsigned size, which would wrap round on an empty list.
  for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
    // Vertices 0 and 2 are the lowest and highest corners on screen. Picture coordinates run down
    // from the top, so their lowest and highest values sit on the other two corners, 3 and 1.
    quads.push_back({{v[i].position, v[i + 2].position}, {v[i + 3].uv, v[i + 1].uv}});
  }
  return quads;
}

// Sums half the absolute cross product of two sides of each triangle, so winding does not matter.
// Overlapping triangles count twice, which makes an overlap show up as too much area.
float TriangleArea(const Engine::DrawList& list) {
  float area = 0;
  const auto& v = list.vertices();
  const auto& index = list.indices();
  for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
    glm::vec2 a = v[index[i]].position, b = v[index[i + 1]].position, c = v[index[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

TEST_F(WidgetTest, FilledImagesDrawTheirShareOfTheRectangle) {
  SceneObject* bar = Widget(canvas_object, "Bar", {0, 0}, {200, 100});
  auto* image = bar->GetComponent<Engine::UiImage>();
  // One list is reused for all the draws here, and the counts below hold because Draw replaces
  // what it held before.
  Engine::DrawList list;

  image->fill = Engine::UiImage::Fill::Horizontal;
  image->SetFillAmount(0.25f);
  ui.Draw(list);
  auto quads = Quads(list);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].first.width(), 50);
  // The picture is cropped along with the rectangle instead of being squeezed into it: a quarter
  // of the width shows a quarter of the picture.
  EXPECT_FLOAT_EQ(quads[0].second.max.x, 0.25f);

  image->fill = Engine::UiImage::Fill::Vertical;
  image->fill_origin = 1;  // from the top
  image->SetFillAmount(0.5f);
  ui.Draw(list);
  quads = Quads(list);
  ASSERT_EQ(quads.size(), 1u);
  // The bar is 100 high around y = 360, so filling from the top keeps its upper edge at 410.
  EXPECT_EQ(quads[0].first.max.y, 360 + 50);
  EXPECT_EQ(quads[0].first.height(), 50);
  EXPECT_FLOAT_EQ(quads[0].second.max.y, 0.5f) << "the top half of the picture";

  image->SetFillAmount(0);
  ui.Draw(list);
  EXPECT_TRUE(list.vertices().empty());

  // A radial fill sweeps an angle: on a square, each eighth covers an eighth of the area; 36
  // degrees from the top covers the triangle under tan(36).
  image->fill = Engine::UiImage::Fill::Radial;
  // The vertical case left the origin at 1; for a radial fill 0 means the top.
  image->fill_origin = 0;
  bar->GetComponent<RectTransform>()->SetSize({100, 100});
  // These are multiples of an eighth because there area grows in step with the angle. At 0.125 the
  // triangle has two sides of 50 at right angles: 50 * 50 / 2 = 1250, an eighth of 10000.
  for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.875f, 1.0f}) {
    image->SetFillAmount(amount);
    ui.Draw(list);
    EXPECT_NEAR(TriangleArea(list), 100 * 100 * amount, 0.5f) << amount;
  }
  image->SetFillAmount(0.1f);
  ui.Draw(list);
  // A tenth of a turn is 0.2 * pi radians, giving about 908. A fill that took area in proportion
  // to the amount would give 1000 and fail.
  EXPECT_NEAR(TriangleArea(list), 50 * 50 * std::tan(0.2f * 3.14159265f) / 2, 0.5f);
  image->clockwise = false;
  image->fill_origin = 2;  // from the bottom, anticlockwise: first the bottom-right
  image->SetFillAmount(0.25f);
  ui.Draw(list);
  for (const auto& vertex : list.vertices()) {
    // The square is centred on (640, 360) with y up, so the bottom-right quarter has x of at least
    // 640 and y of at most 360. The margin allows for rounding.
    EXPECT_GE(vertex.position.x, 640 - 0.01f);
    EXPECT_LE(vertex.position.y, 360 + 0.01f);
  }
  image->clockwise = true;
  image->fill_origin = 0;
  // A quarter clockwise from the top covers the top-right quarter.
  image->SetFillAmount(0.25f);
  ui.Draw(list);
  for (const auto& vertex : list.vertices()) {
    EXPECT_GE(vertex.position.x, 640 - 0.01f);
    EXPECT_GE(vertex.position.y, 360 - 0.01f);
  }
}

TEST_F(WidgetTest, NineSliceKeepsCornersAndPicturesFollowTheState) {
  Engine::Theme theme;
  ASSERT_TRUE(theme.LoadText(R"(
pixel_scale: 2
colours: {ink: "#2a1a10"}
panels:
  frame: {path: ui/frame.png, size: [64, 64], insets: [16, 16, 16, 16]}
buttons:
  button: {path: "ui/button_{state}.png", size: [100, 40], insets: [8, 8, 8, 8]}
  tab: {path: "ui/tab_{state}.png", size: [100, 40], states: [normal, hover, selected]}
toggles:
  checkbox: {off: ui/checkbox_off.png, on: ui/checkbox_on.png, size: [64, 64]}
)",
                             "."));
  // Sprite names are looked up in the current theme, so it must be set before the images are drawn
  // or asked for their sprite.
  Engine::Theme::SetCurrent(&theme);
  SceneObject* panel = Widget(canvas_object, "Panel", {0, 0}, {200, 100});
  panel->GetComponent<Engine::UiImage>()->sprite = "frame";
  for (int i = 0; i < 3; ++i)
    Widget(panel, "Row", {0, 0}, {10, 10})->GetComponent<Engine::UiImage>()->sprite = "frame";
  Engine::DrawList list;
  ui.Draw(list);
  auto quads = Quads(list);
  ASSERT_EQ(quads.size(), 9u + 3 * 4);  // the rows are smaller than two corners: no middles
  // The insets of 16 picture pixels are halved by the pixel scale of 2, giving corners of 8. The
  // first quad is the bottom-left corner, hence v reaching 1, and it spans 16 / 64 = 0.25 of the
  // picture across.
  EXPECT_EQ(quads[0].first.size(), glm::vec2(8, 8));
  EXPECT_FLOAT_EQ(quads[0].second.max.y, 1.0f);
  EXPECT_FLOAT_EQ(quads[0].second.min.x, 0.0f);
  EXPECT_FLOAT_EQ(quads[0].second.max.x, 0.25f);
  // All four images use the same picture, so their quads can share one batch.
  EXPECT_EQ(list.batches().size(), 1u);

  // A button shows the picture of its state.
  SceneObject* button = Widget(canvas_object, "Button", {0, -200}, {100, 40});
  auto* image = button->GetComponent<Engine::UiImage>();
  image->sprite = "button";
  auto* control = button->AddComponent<Engine::Button>();
  control->transition = Engine::Selectable::Transition::Pictures;
  EXPECT_EQ(image->CurrentSprite(), theme.FindSprite("button", "normal"));
  control->interactable = false;
  // No Frame comes between the change and this check: the sprite follows the control's state at
  // once.
  EXPECT_EQ(image->CurrentSprite(), theme.FindSprite("button", "disabled"));
  EXPECT_NE(theme.FindSprite("button", "disabled"), theme.FindSprite("button", "normal"));
  EXPECT_EQ(theme.FindColour("ink")->r, 0x2a / 255.0f);

  // A toggle shows on or off; a tab that is on shows its selected picture.
  SceneObject* box = Widget(canvas_object, "Box", {200, -200}, {40, 40});
  box->GetComponent<Engine::UiImage>()->sprite = "checkbox";
  auto* check = box->AddComponent<Engine::Toggle>();
  SceneObject* tab = Widget(canvas_object, "Tab", {-200, -200}, {100, 40});
  tab->GetComponent<Engine::UiImage>()->sprite = "tab";
  auto* tab_toggle = tab->AddComponent<Engine::Toggle>();
  tab_toggle->transition = Engine::Selectable::Transition::Pictures;
  Frame();
  const auto* check_image = box->GetComponent<Engine::UiImage>();
  const auto* tab_image = tab->GetComponent<Engine::UiImage>();
  EXPECT_EQ(check_image->CurrentSprite(), theme.FindSprite("checkbox", "off"));
  EXPECT_EQ(tab_image->CurrentSprite(), theme.FindSprite("tab", "normal"));
  MoveTo(At(tab));
  EXPECT_EQ(tab_image->CurrentSprite(), theme.FindSprite("tab", "hover"));
  check->SetIsOn(true);
  tab_toggle->SetIsOn(true);
  EXPECT_EQ(check_image->CurrentSprite(), theme.FindSprite("checkbox", "on"));
  // The pointer still rests on the tab, so this also shows that selected wins over hover.
  EXPECT_EQ(tab_image->CurrentSprite(), theme.FindSprite("tab", "selected"));
  EXPECT_NE(theme.FindSprite("tab", "selected"), theme.FindSprite("tab", "normal"));
  // The theme is a local, so the current one is cleared before it goes out of scope.
  Engine::Theme::SetCurrent(nullptr);
}

TEST_F(WidgetTest, ScrollViewsClipAndMoveByWheelAndDrag) {
  SceneObject* view = Widget(canvas_object, "View", {0, 0}, {300, 200});
  auto* scroll = view->AddComponent<Engine::ScrollView>();
  SceneObject* content = Widget(view, "Content", {0, 0}, {300, 10});
  auto* stack = content->AddComponent<Engine::VerticalStack>();
  stack->fit_content = true;
  int clicks = 0;
  std::vector<SceneObject*> lines;
  for (int i = 0; i < 10; ++i) {
    lines.push_back(Widget(content, "Line", {0, 0}, {300, 100}));
    // The lines share one counter, so a click on any of them would show.
    AddButton(lines.back(), clicks);
  }
  Frame();
  // Ten lines of 100 make 1000 units of content, and the view shows 200 of them.
  EXPECT_EQ(scroll->Range().y, 800);
  SceneObject* hidden = lines[3];
  glm::vec2 hidden_at = At(hidden);
  // The fourth line starts 300 below the top of the content, past the 200 that the view shows.
  EXPECT_TRUE(ui.HitTest(hidden_at).empty()) << "clipped away below the view";

  Engine::UiInput wheel;
  wheel.pointer = At(view);
  wheel.wheel = {0, -5};
  Frame(wheel);
  // Five wheel steps down move 300 units, 60 a step. A hundred would move 6000, so the next check
  // needs the limit of 800.
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 300.0f / 800);
  wheel.wheel = {0, -100};
  Frame(wheel);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f) << "stops at the end";

  scroll->SetNormalizedPosition({0, 0});
  Frame();
  // Dragging a line scrolls the view and clicks nothing.
  glm::vec2 start = At(view);
  Press(start);
  // The pointer rises 80 in all and the content follows it, so the release is over the same line
  // that was pressed. What prevents the click is the drag, not a missed target.
  for (int i = 1; i <= 10; ++i) MoveTo(start + glm::vec2(0, 8 * i));
  Release(start + glm::vec2(0, 80));
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->position().y, 80);

  // Content that shrinks pulls the view back.
  scroll->SetNormalizedPosition({0, 1});
  // Two lines are left, exactly the view's 200, so the range falls to 0.
  for (int i = 2; i < 10; ++i) lines[i]->SetActive(false);
  Frame();
  // Two frames run before the checks, so the pull back need not finish in the frame that shrinks
  // the content.
  Frame();
  EXPECT_EQ(scroll->Range().y, 0);
  EXPECT_EQ(content->GetComponent<RectTransform>()->position().y, 0);
}

}  // namespace

namespace {

// The label's height depends on its width, which the stack stretches from 100 to 240. The height
// must therefore be fitted to the stretched width, and the stack must then place the notes by
// those heights.
TEST_F(WidgetTest, TextFitStacksNotesOfAnyLengthWithoutClipping) {
  SceneObject* feed = Widget(canvas_object, "Feed", {0, 0}, {240, 10});
  auto* stack = feed->AddComponent<Engine::VerticalStack>();
  stack->stretch_children = true;
  stack->fit_content = true;
  stack->spacing = 4;
  std::vector<Engine::Label*> notes;
  for (const char* text :
       {"Rain.", "A caravan from Aleppo brings salt, cloth and news of the war in the north.",
        "商队从阿勒颇带来了盐、布匹和北方战争的消息。"}) {
    SceneObject* note = world.scene().CreateObject("Note", feed);
    note->AddComponent<RectTransform>()->SetSize({100, 10});
    auto* label = note->AddComponent<Engine::Label>();
    label->size = 18;
    label->SetText(text);
    note->AddComponent<Engine::TextFit>();
    notes.push_back(label);
  }
  Frame();
  // Starts at the feed's top edge and then carries the lower edge of the note just checked, which
  // the next note may touch but not cross.
  float bottom = feed->GetComponent<RectTransform>()->rect().max.y;
  for (Engine::Label* note : notes) {
    const Engine::Rect& rect = note->rectTransform()->rect();
    EXPECT_EQ(rect.width(), 240);
    EXPECT_EQ(rect.height(), note->PreferredSize(240).y);
    EXPECT_LE(rect.max.y, bottom) << "no overlap";
    EXPECT_FALSE(note->Layout().truncated);
    bottom = rect.min.y;
  }
  EXPECT_GT(notes[1]->rectTransform()->rect().height(),
            notes[0]->rectTransform()->rect().height() * 2);
  // Kept as a number, to compare after the middle note has become short again and the feed has
  // shrunk with it.
  float tall = feed->GetComponent<RectTransform>()->rect().height();
  notes[1]->SetText("Rain again.");
  Frame();
  EXPECT_LT(feed->GetComponent<RectTransform>()->rect().height(), tall);
}

}  // namespace
