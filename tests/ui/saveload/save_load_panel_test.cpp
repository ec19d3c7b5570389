/*
 * Checks the save and load panel against real files in the test's save folder. Tests write saves
 * whose file name and stored name may differ, build a panel with a fixed number of lines in a
 * fresh world, and then read the lines or press their buttons. The lines show the stored name,
 * while loading and deleting must go by the file name. The world belongs to the fixture and is
 * replaced whenever a panel is made.
 */
#include "ui/saveload/save_load_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/save/save_data.h"
#include "core/save/save_fixture.h"
#include "core/save/save_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/version.h"
#include "engine/widgets/label.h"
#include "engine/widgets/text_field.h"

namespace Vessaro {
namespace {

class SaveLoadPanelTest : public SaveTest {
 protected:
  // The world goes first, so its panel and lines are destroyed before the base fixture takes down
  // the save set-up.
  void TearDown() override {
    world_.reset();
    SaveTest::TearDown();
  }

  /// Writes a save under `file` whose record says it was saved as `inner`.
  void WriteSave(const std::string& file, const std::string& inner) {
    SaveData record(inner);
    record.filename = inner;
    ASSERT_TRUE(SaveSystem::SaveFile(file, record));
  }

  // Reads the file unchanged, without newline translation. A file that cannot be opened gives an
  // empty string.
  std::string Bytes(const std::string& file) const {
    std::ifstream in(SavePath(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  Engine::Label* AddLabel(Engine::SceneObject* parent, const char* name) {
    return world_->CreateObject(name, parent)->AddComponent<Engine::Label>();
  }

  /// A panel with `count` lines, made as the scene would make it.
  SaveLoadPanel* MakePanel(int count) {
    // Replaces the previous world, so a panel returned by an earlier call is no longer valid.
    world_ = std::make_unique<Engine::World>();
    Engine::SceneObject* root = world_->CreateObject("SaveLoadPanel");
    root->SetActive(false);
    Engine::SceneObject* content = world_->CreateObject("Lines", root);
    for (int i = 0; i < count; ++i) {
      Engine::SceneObject* row = world_->CreateObject("Line" + std::to_string(i), content);
      auto* line = row->AddComponent<SaveLoadLine>();
      line->title = AddLabel(row, "Title");
      line->time = AddLabel(row, "Time");
      line->version = AddLabel(row, "Version");
    }
    auto* panel = root->AddComponent<SaveLoadPanel>();
    // Only the parent of the lines is given; the panel's own list is not filled here. Activation
    // comes last, so the panel wakes with its content and name field set.
    panel->lines_content = content;
    panel->inputField = world_->CreateObject("Name", root)->AddComponent<Engine::TextField>();
    root->SetActive(true);
    return panel;
  }

  // Returns the file names of active lines in panel order and skips hidden lines. These are not
  // the titles, which may differ.
  std::vector<std::string> Shown(SaveLoadPanel& panel) {
    std::vector<std::string> shown;
    for (auto& line : panel.lines) {
      if (line->object().activeSelf()) shown.push_back(line->FileName());
    }
    return shown;
  }

  std::unique_ptr<Engine::World> world_;
};

TEST_F(SaveLoadPanelTest, TheNameStartsAsTheFirstSaveOrTheLastOne) {
  EXPECT_EQ(MakePanel(3)->inputField->text(), "save_001");
  WriteSave("camp", "camp");
  SaveSystem::SetLastSave("camp");
  // The name is chosen when a panel starts, so a new panel is needed to see the last save taken
  // up.
  EXPECT_EQ(MakePanel(3)->inputField->text(), "camp");
}

TEST_F(SaveLoadPanelTest, ListsReadableSavesOnlyAndNeverTouchesADamagedOne) {
  WriteSave("alpha", "alpha");
  WriteSave(SaveLoadPanel::kTemporarySave, SaveLoadPanel::kTemporarySave);
  {
    // The enclosing block closes the stream, so the text is on disk before the file is read back.
    std::ofstream broken(SavePath("broken"), std::ios::binary);
    broken << "not a save at all";
  }
  WriteSave("beta", "beta");
  WriteSave("gamma", "gamma");
  const std::string damaged = Bytes("broken");

  // Three readable saves compete for two lines, so the list is full whichever order the folder
  // gives.
  SaveLoadPanel* panel = MakePanel(2);
  panel->Show(true);
  // Listing order is the folder's; whatever it is, the temporary and the damaged save never
  // take a line, and the lines run out after two.
  std::vector<std::string> shown = Shown(*panel);
  ASSERT_EQ(shown.size(), 2u);
  for (const std::string& name : shown) {
    EXPECT_NE(name, "broken");
    EXPECT_NE(name, SaveLoadPanel::kTemporarySave);
  }
  SaveLoadLine* line = panel->lines[0].Get();
  EXPECT_EQ(line->version->text(), Engine::kVersion);
  // Only the length of 16 characters is compared, since the time itself changes with each run.
  EXPECT_EQ(line->time->text().size(), std::string("2026-12-29 07:35").size());

  for (int i = 0; i < 3; ++i) panel->RefreshPanel();
  EXPECT_EQ(Bytes("broken"), damaged) << "looking at a damaged save leaves it as it is";
}

TEST_F(SaveLoadPanelTest, LoadAndDeleteActOnTheListedFileNotTheNameInsideIt) {
  WriteSave("save_001", "save_001");
  WriteSave("copy", "save_001");          // a copied save still names the original
  WriteSave("crafted", "../../escaped");  // a crafted one names a path outside the folder
  SaveLoadPanel* panel = MakePanel(3);
  panel->Show(true);

  // Finds a line by its file name and gives null when none matches. Titles would not do, because
  // two of these saves carry the same stored name.
  auto line_of = [&](const std::string& file) -> SaveLoadLine* {
    for (auto& line : panel->lines) {
      if (line->FileName() == file) return line.Get();
    }
    return nullptr;
  };
  ASSERT_NE(line_of("copy"), nullptr);
  EXPECT_EQ(line_of("copy")->title->text(), "save_001") << "the line shows the stored name";

  // The loaded name must be the listed file's and not the path stored in the record.
  line_of("crafted")->OnLoadButton();
  EXPECT_EQ(SaveData::GetFileLoaded(), "crafted");
  line_of("copy")->OnDeleteButton();
  EXPECT_FALSE(SaveSystem::DoesFileExist("copy"));
  EXPECT_TRUE(SaveSystem::DoesFileExist("save_001")) << "the original survives its copy";
  line_of("crafted")->OnDeleteButton();
  EXPECT_FALSE(SaveSystem::DoesFileExist("crafted"));
  EXPECT_TRUE(std::filesystem::exists(SavePath("save_001")));
}

TEST_F(SaveLoadPanelTest, AVanishedFileLeavesItsLineHiddenAtTheNextRefresh) {
  WriteSave("alpha", "alpha");
  SaveLoadPanel* panel = MakePanel(2);
  panel->Show(true);
  ASSERT_EQ(Shown(*panel), std::vector<std::string>{"alpha"});
  std::filesystem::remove(SavePath("alpha"));
  // 70 frames are a little over a second, and RefreshPanel is not called here, so the panel has to
  // notice the missing file through its own updates.
  for (int i = 0; i < 70; ++i) world_->Step(1.0f / 60);
  EXPECT_TRUE(Shown(*panel).empty());
}

}  // namespace
}  // namespace Vessaro
