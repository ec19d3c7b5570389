#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/definitions/craft_data.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"
#include "ui/framework/ui_slot.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class CanvasGroup;
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class CraftSlot;
class TechData;
class TechSlotButton;

/// One technology of a research tree: its icon and title, the research progress over it, the
/// completed mark and the selection highlight.
class TechSlot : public UISlot {
 public:
  /// The basic-tree positions that start locked in a new game.
  static bool StartsLocked(int index);

  int slot = 0;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::UiImage> highlight;
  Engine::Handle<Engine::UiImage> unclock;
  Engine::Handle<Engine::UiImage> progress;
  Engine::Handle<Engine::UiImage> completed;
  TechData* tech = nullptr;
  Engine::Handle<Engine::CanvasGroup> canvas_group;
  bool hover = false;

  static void Describe(Engine::Schema<TechSlot>& schema);

  void SetSlot(TechData* shown);
  void SetHighlight(bool active);
  void HideProgress();
  /// Shows the overlay over the part still to research: full at the start.
  void SetProgress(float fraction);
  void SetLocked(bool locked);
  void SetCompleted(bool done);
  TechData* GetTech() const { return tech; }
  bool IsHover() const { return hover; }

 protected:
  void OnCreate() override;
  void OnDisable() override { hover = false; }
  void OnUpdate(float frame_time) override { UISlot::OnUpdate(frame_time); }
};

/// The technology a tree position offers, and the click on it.
class TechSlotButton : public Engine::Component {
 public:
  TechData* tech = nullptr;
  Engine::Event<TechSlot*> onClick;
  Engine::Handle<TechSlot> slot;

  static void Describe(Engine::Schema<TechSlotButton>& schema);

  TechSlot* GetSlot() const { return slot.Get(); }
  void OnClick();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

/// The research screen: a basic and an advanced tree, the library's random offers, and the
/// description of the chosen technology with its cost, its progress and the buttons that start
/// it, finish it for a video or unlock its basic position for a video.
class TechPanel : public UIPanel {
 public:
  static constexpr int kMaxRandomTechs = 7;
  static constexpr int kDailyVideoCompletions = 5;
  /// Advanced-tree positions above this one may be finished for a video.
  static constexpr int kAdvancedVideoIndex = 20;
  static constexpr const char* kFinishPosition = "科技升级";
  static constexpr const char* kUnlockPosition = "科技";

  Engine::Handle<Engine::SceneObject> desc_group;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> desc;
  std::vector<Engine::Handle<CraftSlot>> cost_slot;
  Engine::Handle<Engine::Label> progress_txt;
  Engine::Handle<Engine::Label> completed_txt;
  Engine::Handle<Engine::Button> research_btn;
  Engine::Handle<Engine::Button> advertisement_btn;
  Engine::Handle<Engine::Button> viewADUnlockResearch;
  Engine::Handle<Engine::SceneObject> basicTech;
  Engine::Handle<Engine::SceneObject> advancedTech;
  Engine::Handle<Engine::SceneObject> basicTechSlotGrid;
  Engine::Handle<Engine::SceneObject> advancedTechSlotGrid;
  std::vector<Engine::Handle<TechSlotButton>> random_tech_slots;
  std::vector<TechSet> random_techs;
  std::vector<TechSet> random_tech;
  int random_tech_num = kMaxRandomTechs;
  std::vector<Engine::Handle<TechSlotButton>> tech_slots;
  Engine::Handle<TechSlot> tech_slot;
  TechData* tech_selected = nullptr;
  bool basic_tech = true;
  /// The rewarded placement id, a setting of the game.
  std::string placement_id;

  static inline Engine::Handle<TechPanel> instance;
  /// Today's local date as "yyyy-MM-dd"; replaceable so that a test can move the calendar.
  static inline std::function<std::string()> today;

  static void Describe(Engine::Schema<TechPanel>& schema);
  static TechPanel* Get() { return instance.Get(); }

  void Show(bool instant) override;
  void Toggle(bool instant) override;

  void ShowBasicTech();
  void ShowAdvancedTech();
  void OnClickSlot(TechSlot* clicked);
  void OnClickResearch();
  void OnClickViewAdvertisement();
  void OnClickUnlockTech();
  void OnFinishAdvertisement();
  void OnFinishUnlockTech();
  void RefreshDesc();
  void HideDesc();
  void SetRandomTechs();
  void CheckAndResetAdCount();
  bool CanViewAD() const;
  /// Whether a basic-tree position is unlocked in the loaded game.
  static bool IsSlotUnlocked(int index);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  void ShuffleCandidates();
  /// The active slot buttons under a grid, each listening to its clicks once.
  std::vector<Engine::Handle<TechSlotButton>> CollectSlots(Engine::SceneObject* grid);
  void Listen(TechSlotButton& button);
  void SwitchTree(bool basic);
  void FillCost(const TechData& tech);
  void UpdateButtons();
  void PlayVideo(const char* position, void (TechPanel::*reward)());
};

}  // namespace Vessaro
