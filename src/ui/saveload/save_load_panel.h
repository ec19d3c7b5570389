#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class SceneObject;
class TextField;
}  // namespace Engine

namespace Vessaro {

/// One save in the list: its name, when it was written and by which version, with buttons to
/// load and delete it. The buttons act on the file the line lists.
class SaveLoadLine : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> time;
  Engine::Handle<Engine::Label> version;

  static void Describe(Engine::Schema<SaveLoadLine>& schema);

  /// Shows the save of that file name; a file that is missing or cannot be read leaves the line
  /// hidden.
  void SetLine(const std::string& name);
  void Hide();
  /// The file name the line shows; "" while hidden.
  const std::string& FileName() const { return file_name_; }

  void OnLoadButton();
  void OnDeleteButton();

 private:
  std::string file_name_;
};

/// The saves on disk, one line each, refreshed every second while open, and a name under which
/// to save the running game; a save that could not be written is told.
class SaveLoadPanel : public UIPanel {
 public:
  static constexpr const char* kTemporarySave = "event_custom_effect_save";

  Engine::Handle<Engine::SceneObject> lines_content;
  Engine::Handle<Engine::TextField> inputField;
  /// Told when the last save could not be written, until a save succeeds or the panel reopens.
  Engine::Handle<Engine::SceneObject> save_failed;
  std::vector<Engine::Handle<SaveLoadLine>> lines;
  float timer = 0;

  static inline Engine::Handle<SaveLoadPanel> instance;

  static void Describe(Engine::Schema<SaveLoadPanel>& schema);
  static SaveLoadPanel* Get() { return instance.Get(); }

  void Show(bool instant) override;
  void RefreshPanel();
  void OnSaveButton();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void ShowSaveFailed(bool failed);
};

}  // namespace Vessaro
