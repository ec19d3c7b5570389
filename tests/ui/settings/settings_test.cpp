/*
 * These tests drive the settings, option and help panels through their widgets and handlers and
 * check the effect on the display, the stored preferences and the save. The display mode, quality
 * level, preferences and language are global, so the first fixture resets what it relies on before
 * and after each test. Panels that read their widgets on activation are built while inactive and
 * switched on once the widgets are assigned. Reopening is played by switching the object off and
 * on again.
 */
#include "ui/settings/setting_panel.h"

#include <gtest/gtest.h>

#include "core/save/save_data.h"
#include "engine/platform/display.h"
#include "engine/platform/language.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/widget_fixture.h"
#include "ui/settings/help_panel.h"
#include "ui/settings/option_panel.h"

namespace Vessaro {
namespace {

class SettingsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Engine::Display::Reset();
    // A preset stored by an earlier run would be applied on opening, and the check for the default
    // quality would then fail.
    Engine::PlayerPreferences().DeleteKey(SettingPanel::kQualityKey);
  }
  void TearDown() override {
    Engine::Display::Reset();
    Engine::SetCurrentLanguage("en");
  }

  SettingPanel* MakeSettings() {
    Engine::SceneObject* root = Widget(canvas_object, "Settings", {0, 0}, {600, 400});
    // The object stays inactive until its three widgets are assigned, so the panel does not start
    // with empty references.
    root->SetActive(false);
    auto* panel = root->AddComponent<SettingPanel>();
    panel->ResolutionDropdown =
        Widget(root, "Resolution", {0, 100}, {200, 40})->AddComponent<Engine::Dropdown>();
    panel->WindowToggle = Widget(root, "Window", {0, 50}, {40, 40})->AddComponent<Engine::Toggle>();
    panel->QualityPresets =
        Widget(root, "Quality", {0, 0}, {200, 40})->AddComponent<Engine::Dropdown>();
    root->SetActive(true);
    return panel;
  }
};

TEST_F(SettingsTest, AChosenPresetIsStoredAppliedAndAppliedAgainOnTheNextOpening) {
  SettingPanel* panel = MakeSettings();
  EXPECT_EQ(panel->QualityPresets->options.size(), 6u);
  EXPECT_EQ(panel->QualityPresets->options[4], "Very High");
  // Nothing is stored at this point, so opening the panel must leave the default level.
  EXPECT_EQ(Engine::Display::QualityLevel(), SettingPanel::kDefaultQuality);

  panel->QualityPresets->SetValue(4);
  EXPECT_EQ(Engine::Display::QualityLevel(), 4);
  EXPECT_EQ(Engine::PlayerPreferences().GetInt(SettingPanel::kQualityKey), 4);

  panel->object().SetActive(false);
  // Level 0 is set behind the panel's back. Finding 4 after the reopening therefore proves that
  // the panel applied the stored preset again, and not that the level was merely left alone.
  Engine::Display::SetQualityLevel(0);
  panel->object().SetActive(true);
  EXPECT_EQ(panel->QualityPresets->value(), 4);
  EXPECT_EQ(Engine::Display::QualityLevel(), 4);
  // Subscribed once: a change after reopening is applied once, not once per opening.
  int applied = 0;
  // The counter is installed after the reopening, so it sees just the next change. With one
  // subscription per opening, choosing preset 5 would count 2.
  Engine::Display::Backend counting;
  counting.set_quality = [&](int) { ++applied; };
  Engine::Display::Install(counting);
  panel->QualityPresets->SetValue(5);
  EXPECT_EQ(applied, 1);
}

TEST_F(SettingsTest, PresetNamesFollowTheLanguageAndOtherLanguagesGetNone) {
  EXPECT_EQ(SettingPanel::QualityNames("zh")[4], "很高");
  EXPECT_EQ(SettingPanel::QualityNames("en")[0], "Very Low");
  EXPECT_TRUE(SettingPanel::QualityNames("fr").empty());
  // The panel is made after the switch because it fills its preset list on opening. An unsupported
  // language leaves the list empty, with no fallback to English names.
  Engine::SetCurrentLanguage("fr");
  EXPECT_TRUE(MakeSettings()->QualityPresets->options.empty());
}

TEST_F(SettingsTest, ResolutionsAndWindowModeReachTheScreen) {
  SettingPanel* panel = MakeSettings();
  // The toggle starts in the off state without running its handler, so the first row begins from a
  // known window mode.
  panel->WindowToggle->SetIsOnWithoutNotify(false);
  struct Case {
    int index;
    bool windowed;
    int width, height;
    bool fullscreen;
  };
  // The rows run in order on one panel. Index 42 has no resolution of its own and must end at 1400
  // by 900, the same size as the row before it. The last row changes size and window mode
  // together.
  for (const Case& c : {Case{5, false, 1366, 768, true}, Case{4, false, 1400, 900, true},
                        Case{42, false, 1400, 900, true}, Case{8, true, 1280, 960, false}}) {
    // The toggle is set before the resolution so that the mode read afterwards reflects both
    // choices.
    panel->WindowToggle->SetIsOn(c.windowed);
    panel->ResolutionChange(c.index);
    const Engine::Display::Mode& mode = Engine::Display::CurrentMode();
    EXPECT_EQ(mode.width, c.width) << c.index;
    EXPECT_EQ(mode.height, c.height) << c.index;
    EXPECT_EQ(mode.fullscreen, c.fullscreen) << c.index;
    EXPECT_EQ(mode.refresh_rate, 60);
  }
}

class PanelsTest : public WidgetTest {
 protected:
  template <typename T>
  T* MakePanel(const char* name) {
    Engine::SceneObject* root = Widget(canvas_object, name, {0, 0}, {100, 100});
    root->AddComponent<Engine::CanvasGroup>();
    auto* panel = root->AddComponent<T>();
    panel->display_speed = 0;
    return panel;
  }
};

// Option panels act as a group in which opening one closes the one that was open. The group must
// also drop a destroyed member, since the last press would otherwise reach for a panel that is
// gone.
TEST_F(PanelsTest, AnOptionPanelsButtonOpensItClosesTheOthersAndClosesItOnASecondPress) {
  auto* first = MakePanel<OptionPanel>("First");
  auto* second = MakePanel<OptionPanel>("Second");
  first->OnOption();
  EXPECT_TRUE(first->visible);
  second->OnOption();
  EXPECT_TRUE(second->visible);
  EXPECT_FALSE(first->visible);
  second->OnOption();
  EXPECT_FALSE(second->visible);
  first->object().Destroy();
  // The frame lets the destruction take effect before the group is used again.
  Frame();
  second->OnOption();
  EXPECT_TRUE(second->visible) << "a destroyed panel leaves the group";
}

TEST_F(PanelsTest, HelpPagesRunRoundBothWaysAndReadingThemEndsTheFirstPlay) {
  Engine::SceneObject* root = Widget(canvas_object, "Help", {0, 0}, {100, 100});
  // The help panel joins an inactive root, so its pages and its pages_content are in place when it
  // wakes.
  root->SetActive(false);
  Engine::SceneObject* pages = Widget(root, "Pages", {0, 0}, {100, 100});
  std::vector<Engine::SceneObject*> made;
  for (const char* name : {"P0", "P1", "P2"}) {
    made.push_back(Widget(pages, name, {0, 0}, {10, 10}));
    made.back()->AddComponent<HelpPages>();
  }
  auto* help = root->AddComponent<HelpPanel>();
  help->pages_content = pages;
  root->SetActive(true);
  // Gives the index of the page when exactly one is active. Two active pages give -2, which
  // matches no page index.
  auto shown = [&] {
    int page = -1, count = 0;
    for (std::size_t i = 0; i < made.size(); ++i) {
      if (made[i]->activeSelf()) page = static_cast<int>(i), ++count;
    }
    return count == 1 ? page : -count;
  };
  EXPECT_EQ(shown(), 0);
  // Going back from page 0 wraps to page 2, and one step forward wraps to 0 again. The three steps
  // that follow pass 1 and 2 and end at 0.
  help->OnPrePage();
  EXPECT_EQ(shown(), 2);
  help->OnNextPage();
  EXPECT_EQ(shown(), 0);
  help->OnNextPage();
  help->OnNextPage();
  help->OnNextPage();
  EXPECT_EQ(shown(), 0);

  // SetFirstPlay changes the loaded save, so one must exist first. It is unloaded at the end so
  // that later tests do not find it.
  SaveData::NewGame("help");
  help->SetFirstPlay();
  EXPECT_FALSE(SaveData::Get()->first_play);
  SaveData::Unload();
}

}  // namespace
}  // namespace Vessaro
