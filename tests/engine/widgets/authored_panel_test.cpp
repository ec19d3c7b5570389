/*
 * Builds a whole panel from YAML written to a temporary content folder, then uses it as a player
 * would. The fixture writes the templates and sets a theme, the content database makes the
 * objects, a frame lays them out, and a click found by the hit test runs the operations authored
 * on the button. The checks cover values, placement and the effects of that click.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/database.h"
#include "widget_fixture.h"

namespace {

namespace fs = std::filesystem;
using Engine::SceneObject;

/// A panel as content authors it: a canvas, a window with a title, a grid of slots built from a
/// template, and a close button whose click is bound to an operation.
constexpr const char* kPanel = R"(components:
  RectTransform: {}
  Canvas: {sort_order: 2}
children:
  Window:
    components:
      RectTransform: {size: [600, 400]}
      UiImage: {sprite: panel, colour: "#f7ecd0"}
      CanvasGroup: {alpha: 0.5}
    children:
      Title:
        components:
          RectTransform: {anchor_min: [0, 1], anchor_max: [1, 1], pivot: [0.5, 1], size: [0, 60]}
          Label: {text: "<b>Storage</b> 仓库", align: centre, size: 28, overflow: best_fit}
      Slots:
        components:
          RectTransform: {anchor_min: [0, 0], anchor_max: [1, 1], size: [-40, -100], position: [0, -30]}
          Grid: {cell_size: [100, 100], spacing: [8, 8]}
        children:
          Wood: {extends: ui/slot}
          Stone: {extends: ui/slot}
      Close:
        components:
          RectTransform: {anchor_min: [1, 1], anchor_max: [1, 1], pivot: [1, 1], size: [44, 44]}
          UiImage: {sprite: close}
          Button:
            transition: pictures
            on_click:
              - {target: ../Title, call: Label.SetText, arg: Closed}
              - {target: ../Slots/Wood/Fill, call: UiImage.SetFillAmount, arg: 0.25}
)";

constexpr const char* kSlot = R"(components:
  RectTransform: {size: [100, 100]}
  UiImage: {sprite: slot}
children:
  Fill:
    components:
      RectTransform: {anchor_min: [0, 0], anchor_max: [1, 0], pivot: [0.5, 0], size: [0, 10]}
      UiImage: {fill: horizontal, fill_amount: 1, colour: good}
)";

class AuthoredPanel : public WidgetTest {
 protected:
  // Runs once before the suite's tests, since the component names in the YAML must be registered
  // before a template is instantiated.
  static void SetUpTestSuite() { Engine::RegisterWidgetTypes(); }

  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("widgets_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "content/templates/ui");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before anything loads it.
    std::ofstream(root / "content/templates/ui/storage.yaml") << kPanel;
    std::ofstream(root / "content/templates/ui/slot.yaml") << kSlot;
    theme.LoadText("colours: {good: \"#5e8c31\"}\n", (root / "content").string());
    Engine::Theme::SetCurrent(&theme);
    WidgetTest::SetUp();
  }
  void TearDown() override {
    // The current theme is held by pointer to a member of this fixture, so it is cleared before
    // the fixture goes away.
    Engine::Theme::SetCurrent(nullptr);
    fs::remove_all(root);
  }

  fs::path root;
  Engine::Theme theme;
};

TEST_F(AuthoredPanel, LoadsFromContentAndAnswersClicksThroughTheHitTest) {
  Engine::ContentDatabase content((root / "content").string());
  // The id is the path below content/templates without its extension: ui/storage stands for
  // ui/storage.yaml.
  SceneObject* panel = content.Instantiate("ui/storage", world.scene());
  ASSERT_NE(panel, nullptr);
  // The frame runs the layout; the rectangles read below are valid only after it.
  Frame();
  SceneObject* window = panel->FindChild("Window");
  auto* title = window->FindChild("Title")->GetComponent<Engine::Label>();
  EXPECT_EQ(title->text(), "<b>Storage</b> 仓库");
  EXPECT_EQ(window->GetComponent<Engine::UiImage>()->colour, *Engine::Colour::Parse("#f7ecd0"));
  auto* fill = window->FindChild("Slots/Wood/Fill")->GetComponent<Engine::UiImage>();
  EXPECT_EQ(fill->colour, *Engine::Colour::Parse("#5e8c31")) << "a theme colour by name";

  // The grid placed the two slots side by side.
  const auto& wood = window->FindChild("Slots/Wood")->GetComponent<Engine::RectTransform>()->rect();
  const auto& stone =
      window->FindChild("Slots/Stone")->GetComponent<Engine::RectTransform>()->rect();
  // One cell of 100 plus the spacing of 8. The equal upper edges below show that both slots share
  // a row.
  EXPECT_EQ(stone.min.x - wood.min.x, 108);
  EXPECT_EQ(stone.max.y, wood.max.y);

  // The panel's canvas sorts above the test's own; its close button is the top hit.
  SceneObject* close = window->FindChild("Close");
  auto hits = ui.HitTest(At(close));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object, close);

  Click(At(close));
  // Both entries of on_click must have run: one changes the title, the other the fill of the Wood
  // slot. Their targets are paths that start from the button's own object.
  EXPECT_EQ(title->text(), "Closed");
  EXPECT_FLOAT_EQ(fill->fill_amount, 0.25f);
}

}  // namespace
