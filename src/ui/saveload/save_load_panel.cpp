#include "ui/saveload/save_load_panel.h"

#include <fmt/format.h>

#include <chrono>

#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "core/save/save_system.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/text_field.h"

namespace Vessaro {
namespace {

constexpr float kRefreshPeriod = 1;
constexpr const char* kFirstSaveName = "save_001";

/// A stored wall-clock time as "2026-12-29 07:35".
std::string DateTimeText(const Engine::Nrbf::DateTime& when) {
  // Ticks of 100 ns from 0001-01-01 to 1970-01-01.
  constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
  constexpr std::int64_t kTicksPerSecond = 10000000;
  using namespace std::chrono;
  sys_seconds at{seconds{(when.ticks - kUnixEpochTicks) / kTicksPerSecond}};
  sys_days day = floor<days>(at);
  year_month_day date{day};
  hh_mm_ss clock{at - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     clock.hours().count(), clock.minutes().count());
}

void SetText(const Engine::Handle<Engine::Label>& label, std::string text) {
  if (Engine::Label* shown = label.Get()) shown->SetText(std::move(text));
}

}  // namespace

void SaveLoadLine::Describe(Engine::Schema<SaveLoadLine>& schema) {
  schema.Field("title", &SaveLoadLine::title)
      .Field("time", &SaveLoadLine::time)
      .Field("version", &SaveLoadLine::version)
      .Operation("OnLoadButton", &SaveLoadLine::OnLoadButton)
      .Operation("OnDeleteButton", &SaveLoadLine::OnDeleteButton);
}

void SaveLoadLine::SetLine(const std::string& name) {
  if (!SaveSystem::DoesFileExist(name)) return;
  std::unique_ptr<SaveData> record = SaveSystem::LoadFile(name);
  // A file that cannot be read as a save is left alone, and so is its line.
  if (!record) return;
  file_name_ = name;
  SetText(title, record->filename ? *record->filename : name);
  SetText(time, DateTimeText(record->last_save));
  SetText(version, record->version ? *record->version : "");
  object().SetActive(true);
}

void SaveLoadLine::Hide() {
  file_name_.clear();
  object().SetActive(false);
}

void SaveLoadLine::OnLoadButton() {
  // The name of the file listed, never the one stored inside it: a copied or crafted file must
  // not lead to another.
  if (!file_name_.empty()) TheGame::Load(file_name_);
}

void SaveLoadLine::OnDeleteButton() {
  if (!file_name_.empty()) SaveSystem::DeleteFile(file_name_);
}

void SaveLoadPanel::Describe(Engine::Schema<SaveLoadPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("lines_content", &SaveLoadPanel::lines_content)
      .Field("inputField", &SaveLoadPanel::inputField)
      .Field("save_failed", &SaveLoadPanel::save_failed)
      .Operation("OnSaveButton", &SaveLoadPanel::OnSaveButton)
      .Operation("RefreshPanel", &SaveLoadPanel::RefreshPanel);
}

void SaveLoadPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  lines.clear();
  if (Engine::SceneObject* content = lines_content.Get()) {
    for (SaveLoadLine* line : content->GetComponentsInChildren<SaveLoadLine>(true))
      lines.emplace_back(line);
  }
  if (Engine::TextField* input = inputField.Get()) {
    input->SetText(SaveSystem::GetAllSave().empty() ? kFirstSaveName : SaveSystem::GetLastSave());
  }
}

void SaveLoadPanel::Show(bool instant) {
  UIPanel::Show(instant);
  ShowSaveFailed(false);
  RefreshPanel();
}

void SaveLoadPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  if (!object().activeInHierarchy()) return;
  timer += frame_time;
  if (timer <= kRefreshPeriod) return;
  timer = 0;
  RefreshPanel();
}

void SaveLoadPanel::RefreshPanel() {
  for (auto& line : lines) {
    if (line) line->Hide();
  }
  std::size_t next = 0;
  for (const std::string& name : SaveSystem::GetAllSave()) {
    if (next >= lines.size()) break;
    if (name.find(kTemporarySave) != std::string::npos) continue;
    SaveLoadLine* line = lines[next].Get();
    if (!line) continue;
    line->SetLine(name);
    // An unreadable save keeps its line free for the next one.
    if (!line->FileName().empty()) ++next;
  }
}

void SaveLoadPanel::OnSaveButton() {
  Engine::TextField* input = inputField.Get();
  TheGame* game = TheGame::Get();
  if (!input || input->text().empty() || !game) return;
  const std::string name = input->text();
  const bool saved = game->Save(name);
  // A name the save files refuse saves nothing and says nothing; a write that fails (a full or
  // read-only disk) must not pass for a save.
  ShowSaveFailed(!saved && SaveSystem::IsValidFilename(name));
}

void SaveLoadPanel::ShowSaveFailed(bool failed) {
  Engine::SceneObject* notice = save_failed.Get();
  if (notice && notice->activeSelf() != failed) notice->SetActive(failed);
}

}  // namespace Vessaro
