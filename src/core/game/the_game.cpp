#include "core/game/the_game.h"

#include "core/definitions/city_data.h"
#include "core/definitions/the_data.h"
#include "core/game/game_links.h"
#include "core/game/save_file_spawners.h"
#include "core/game/scene_nav.h"
#include "core/save/save_data.h"
#include "core/save/save_system.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace Vessaro {
namespace {

constexpr float kSecondsPerHour = 3600;
constexpr float kDefaultGameSpeed = 144;
constexpr std::string_view kSpawnParentName = "SaveFileSpawns";
constexpr std::string_view kMusicChannel = "music";

/// Re-creates the records of one kind that belong to this scene and are marked spawned, in the
/// order of the save, and gathers what they made under one parent.
template <typename Record>
void RespawnAll(OrderedMap<std::string, Record>& records, const std::string& scene,
                Engine::SceneObject* parent) {
  // A spawn may add records of its own, so walk the keys as they were.
  for (const std::string& uid : records.Keys()) {
    Record* record = records.Find(uid);
    if (!record || !record->spawned || record->scene != scene) continue;
    Engine::SceneObject* made = SaveFileSpawners::Spawn<Record>(uid, *record);
    if (made && parent) made->SetParent(parent);
  }
}

bool IsNoRotation(const QuaternionData& rot) {
  return rot.x == 0 && rot.y == 0 && rot.z == 0 && rot.w == 0;
}

/// Makes the save of that name current, reading its file again when it is the game in memory.
/// Nothing changes unless the file reads as a save.
bool ReadSave(const std::string& filename) {
  if (!SaveData::Get() || SaveData::GetFileLoaded() != filename)
    return SaveData::Load(filename) != nullptr;
  if (!SaveSystem::LoadFile(filename)) return false;
  SaveData::Unload();
  if (SaveData::Load(filename)) return true;
  // The file changed between the two reads: keep a game in memory all the same.
  SaveData::NewGame(filename);
  return false;
}

bool HasScene(const SaveData* data) {
  return data && data->current_scene && !data->current_scene->empty();
}

/// A loaded game that names its own home city keeps it: the one of the game left behind must not
/// overwrite it on the next first frame. A record naming none still takes the one in memory.
void ForgetOtherHomeCity() {
  const SaveData* data = SaveData::Get();
  if (!data || !data->start_city_id || data->start_city_id->empty()) return;
  if (const auto& set_origin_city = GameLinks::Get().set_origin_city) set_origin_city(nullptr);
}

}  // namespace

void TheGame::Describe(Engine::Schema<TheGame>& schema) {
  // Before the definitions and everything that subscribes to the controller.
  schema.Priority(-1100)
      .Operation("Pause", &TheGame::Pause)
      .Operation("Unpause", &TheGame::Unpause)
      .Operation("PauseScript", &TheGame::PauseScript)
      .Operation("UnpauseScript", &TheGame::UnpauseScript)
      .Operation("SetGameSpeedMultiplier", &TheGame::SetGameSpeedMultiplier)
      .Operation("AutoSave", &TheGame::AutoSave);
}

TheGame* TheGame::Get() {
  if (!instance) {
    if (Engine::World* world = Engine::World::Current()) instance = world->FindComponent<TheGame>();
  }
  return instance.Get();
}

void TheGame::OnCreate() {
  instance = this;
  onNewDay.Subscribe(this, [this] { AutoSave(); });
  SaveData::LoadLast();
}

void TheGame::OnFirstFrame() {
  spawn_parent = object().scene().CreateObject(std::string(kSpawnParentName));
  std::string scene = SceneNav::GetCurrentScene();
  SaveData* data = SaveData::Get();
  if (!data) return;
  prev_day = data->day;
  PlaceCamera();
  RespawnSavedObjects();
  RestoreCharacterPoses();
  // Spawns may have replaced the game in memory.
  data = SaveData::Get();
  if (!data) return;
  data->current_scene = scene;
  ResolveOriginCity();
}

void TheGame::PlaceCamera() {
  const SaveData* data = SaveData::Get();
  // A game that was never saved holds no view: the scene's own stays.
  if (IsNoRotation(data->camera_rot)) return;
  glm::vec3 position = data->camera_pos.ToVector();
  glm::quat rotation = data->camera_rot.ToQuaternion();
  const GameLinks& links = GameLinks::Get();
  if (links.restore_camera) {
    links.restore_camera(position, rotation);
  } else if (Engine::SceneObject* camera = links.camera_object ? links.camera_object() : nullptr) {
    camera->transform().SetPositionAndRotation(position, rotation);
  }
}

void TheGame::RespawnSavedObjects() {
  SaveData* data = SaveData::Get();
  std::string scene = SceneNav::GetCurrentScene();
  Engine::SceneObject* parent = spawn_parent.Get();
  RespawnAll(data->buildings, scene, parent);
  RespawnAll(data->characters, scene, parent);
  RespawnAll(data->colonists, scene, parent);
  RespawnAll(data->soldiers, scene, parent);
  RespawnAll(data->npcs, scene, parent);
  RespawnAll(data->spawned_objects, scene, parent);
  RespawnAll(data->zones, scene, parent);
  RespawnAll(data->items, scene, parent);
}

void TheGame::RestoreCharacterPoses() {
  const GameLinks& links = GameLinks::Get();
  SaveData* data = SaveData::Get();
  if (!links.place_character || !data) return;
  // Also characters placed in the scene itself, whether or not their record says spawned.
  for (const std::string& uid : data->characters.Keys()) {
    const SaveCharacterData* record = data->characters.Find(uid);
    if (!record) continue;
    links.place_character(uid, record->pos.ToVector(), record->rot.ToQuaternion());
  }
}

void TheGame::ResolveOriginCity() {
  const GameLinks& links = GameLinks::Get();
  SaveData* data = SaveData::Get();
  CityData* origin = links.get_origin_city ? links.get_origin_city() : nullptr;
  if (origin) data->start_city_id = origin->id;
  if (data->start_city_id && links.set_origin_city)
    links.set_origin_city(CityData::Get(*data->start_city_id));
}

void TheGame::AfterStart() {
  inited = true;
  onStart.Raise();
  SaveData* data = SaveData::Get();
  if (data && data->IsNewGame()) {
    // From now on this game counts as begun, in this scene and the next.
    data->play_time = kBegunPlayTime;
    onStartNewGame.Raise();
  } else {
    onStartLoad.Raise();
  }
  if (const auto& back_colony = GameLinks::Get().back_colony) back_colony();
  StartMusic();
}

void TheGame::StartMusic() {
  const GameData* game = GameData::Get();
  const auto& play_music = GameLinks::Get().play_music;
  if (!game || game->music_playlist.empty() || !play_music) return;
  play_music(kMusicChannel, game->music_playlist, false, kMusicVolume, -1, kMusicPlaysPerClip,
             false);
}

void TheGame::OnUpdate(float frame_time) {
  if (!inited) AfterStart();
  if (IsPaused()) return;
  AdvanceClock(frame_time);
}

void TheGame::AdvanceClock(float frame_time) {
  SaveData* data = SaveData::Get();
  if (!data) return;
  const GameData* game = GameData::Get();
  float mult = speed_multiplier * (game ? game->game_speed : kDefaultGameSpeed);
  game_speed_per_hour = mult;
  game_speed_per_sec = mult / kSecondsPerHour;
  data->day_time += game_speed_per_sec * frame_time;
  if (data->day_time >= kHoursPerDay) {
    // At most one day a frame; the hours past midnight are dropped.
    data->day += 1;
    data->day_time = 0;
  }
  data->play_time += frame_time;
  if (data->day > prev_day) {
    prev_day = data->day;
    onNewDay.Raise();
    // A subscriber may have replaced the game in memory.
    data = SaveData::Get();
    if (!data) return;
  }
  if (data->viewed4TimeSpeedADTime > 0) data->viewed4TimeSpeedADTime -= frame_time;
  if (data->viewed2TimeSpeedADTime > 0) data->viewed2TimeSpeedADTime -= frame_time;
}

void TheGame::SetGameSpeedMultiplier(float mult) {
  speed_multiplier = mult;
  if (const auto& refresh = GameLinks::Get().set_speed_button_image) refresh();
}

float TheGame::GetTimestamp() const {
  const SaveData* data = SaveData::Get();
  if (!data) return 0;
  return static_cast<float>(data->day) * kHoursPerDay + data->day_time;
}

bool TheGame::IsNight() const {
  const SaveData* data = SaveData::Get();
  if (!data) return false;
  return data->day_time >= kNightStart || data->day_time < kNightEnd;
}

void TheGame::AutoSave() { SaveData::Save(); }

bool TheGame::Save() { return Save(SaveData::GetFileLoaded()); }

bool TheGame::Save(const std::string& filename) {
  SaveData* data = SaveData::Get();
  if (!SaveSystem::IsValidFilename(filename) || !data) return false;
  data->current_scene = SceneNav::GetCurrentScene();
  const auto& camera_object = GameLinks::Get().camera_object;
  if (Engine::SceneObject* camera = camera_object ? camera_object() : nullptr) {
    data->camera_pos = Vector3Data(camera->transform().position());
    data->camera_rot = QuaternionData(camera->transform().rotation());
  }
  beforeSave.Raise(filename);
  return SaveData::Save(filename);
}

void TheGame::TransitionToScene(std::string scene, int entry_index) {
  if (scene_transition) return;
  if (!SceneNav::DoSceneExist(scene)) {
    Engine::Log::Warning("Scene don't exist: {}", scene);
    return;
  }
  scene_transition = true;
  StartRoutine(GoToSceneRoutine(std::move(scene), entry_index));
}

Engine::Routine TheGame::GoToSceneRoutine(std::string scene, int entry_index) {
  if (const auto& show_black_panel = GameLinks::Get().show_black_panel) show_black_panel(false);
  co_await Engine::WaitSeconds{kTransitionDelay};
  GoToScene(scene, entry_index);
}

bool TheGame::Load() { return Load(SaveData::GetLastSave()); }

bool TheGame::Load(const std::string& filename) {
  if (!SaveSystem::IsValidFilename(filename)) return false;
  if (!ReadSave(filename)) return false;
  ForgetOtherHomeCity();
  afterLoad.Raise();
  const SaveData* data = SaveData::Get();
  if (data && data->current_scene && !data->current_scene->empty())
    SceneNav::GoTo(*data->current_scene);
  return true;
}

bool TheGame::NewGame() { return NewGame(SaveData::GetLastSave(), SceneNav::GetCurrentScene()); }

bool TheGame::NewGame(std::string filename, const std::string& scene) {
  if (!SaveSystem::IsValidFilename(filename)) return false;
  SaveData::NewGame(std::move(filename));
  afterNewGame.Raise();
  SceneNav::GoTo(scene);
  return true;
}

void TheGame::DeleteGame(const std::string& filename) { SaveData::Delete(filename); }

std::string TheGame::ContinueScene() {
  const SaveData* data = SaveData::Get();
  if (HasScene(data)) return *data->current_scene;
  // A record that plays nowhere yet (a new game left at the choice of a city) has nothing to
  // continue; the last save on disk does, if it can be read.
  std::string last = SaveData::GetLastSave();
  std::unique_ptr<SaveData> read = SaveSystem::LoadFile(last);
  if (!HasScene(read.get())) return "";
  SaveData::Unload();
  data = SaveData::Load(last);
  if (!HasScene(data)) return "";
  ForgetOtherHomeCity();
  return *data->current_scene;
}

void TheGame::GoToScene(const std::string& scene, int /*entry_index*/) {
  if (scene.empty()) return;
  if (SaveData* data = SaveData::Get()) data->current_scene = scene;
  SceneNav::GoTo(scene);
}

bool TheGame::IsMobile() {
  const Engine::World* world = Engine::World::Current();
  return world && world->input().IsTouchDevice();
}

}  // namespace Vessaro
