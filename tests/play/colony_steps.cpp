/*
 * Implements the steps that long plays share: answering the story, placing buildings from the
 * catalogue, finding ground and screen points, and measuring zones. StartFromCatalogue goes
 * through the interface as a player would and ends by asking Ghost whether a placement has begun.
 * Other steps reach into the running world directly, through its lists, its content and its
 * camera, so they need a started game.
 */
#include "colony_steps.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "engine/content/database.h"
#include "engine/physics/collision_types.h"
#include "engine/render/bitmap.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/ui_system.h"
#include "ui/build/build_panel.h"
#include "ui/widgets/craft_slot.h"
#include "units/movement/unit_ground.h"
#include "world/buildings/construction.h"
#include "world/placement/buildable.h"
#include "world/resources/gatherable.h"
#include "world/zones/zone.h"

namespace Vessaro::Play {

// Takes the first construction whose buildable is still being placed, which relies on there being
// one placement at a time.
Construction* Ghost() {
  for (Construction* building : Construction::GetAll().All()) {
    if (building->GetBuildable() && building->GetBuildable()->IsBuilding()) return building;
  }
  return nullptr;
}

// A choice that cannot be taken is shown but not interactable. If none can be taken nothing is
// clicked, and the caller is not told.
void AnswerFirstAffordable(PlayDriver& play) {
  for (const char* choice : {"Choice1", "Choice2", "Choice3"}) {
    const std::string name = std::string("DialoguePanel/Choices/") + choice;
    Engine::SceneObject* button = play.Find(name);
    if (button && button->GetComponent<Engine::Button>()->interactable) {
      play.Click(name);
      return;
    }
  }
}

testing::AssertionResult StartFromCatalogue(PlayDriver& play, std::string_view id,
                                            const char* tab) {
  if (!play.Click("MainBar/Build")) return testing::AssertionFailure() << "no Build button";
  play.Seconds(0.5f);
  if (!play.Click(std::string("BuildPanel/Tabs/") + tab))
    return testing::AssertionFailure() << "no tab " << tab;
  play.Seconds(0.2f);
  // Icons are found by the item they hold, not by a widget name, so the click goes to a screen
  // point. Icons under a hidden parent do not count; if several match, the last one is used.
  std::optional<glm::vec2> icon;
  for (const auto& slot : BuildPanel::Get()->icon_list) {
    if (slot && slot->object().activeInHierarchy() && slot->GetItem() && slot->GetItem()->id == id)
      icon = play.app().ui().ScreenPointOf(slot->object());
  }
  if (!icon) return testing::AssertionFailure() << "the catalogue does not show " << id;
  play.ClickAt(icon->x, icon->y);
  play.Seconds(0.3f);
  if (!play.Click("Start")) return testing::AssertionFailure() << id << " cannot be started";
  play.Seconds(0.5f);
  if (!Ghost()) return testing::AssertionFailure() << "no ghost of " << id;
  return testing::AssertionSuccess();
}

// Sixteen columns, x from 330 to 930, on rows 30 apart from y 220. A bottom of 400 gives 7 rows
// and 112 points; one below 220 gives none.
std::vector<glm::vec2> SpotsNearest(glm::vec2 from, float bottom) {
  std::vector<glm::vec2> spots;
  for (float y = 220; y <= bottom; y += 30) {
    for (float x = 330; x <= 950; x += 40) spots.emplace_back(x, y);
  }
  // The stable sort keeps points at equal distance in row order, so the same arguments give the
  // same list.
  std::stable_sort(spots.begin(), spots.end(), [&](glm::vec2 a, glm::vec2 b) {
    return glm::distance(a, from) < glm::distance(b, from);
  });
  return spots;
}

// The search starts at height 50. Without a hit the point keeps its x and z at height 3.4, so the
// caller cannot tell a fallback from found ground.
glm::vec3 Ground(float x, float z) {
  const auto found = UnitGround::FindGroundPosition(glm::vec3(x, 50, z), Engine::LayerBit(9), 100);
  return found ? *found : glm::vec3(x, 3.4f, z);
}

Engine::SceneObject* Place(std::string_view template_name, const glm::vec3& where) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!content || !world) return nullptr;
  // The quaternion is written w first, so this is no rotation.
  return content->Instantiate(template_name, world->scene(), where, glm::quat(1, 0, 0, 0));
}

int HeldInZone(const Zone& zone) {
  int held = 0;
  for (Gatherable* each : Gatherable::All()) {
    // A node counts with its full value or not at all, by its position alone.
    if (zone.IsInsideZone(each->object().transform().position())) held += each->GetValue();
  }
  return held;
}

void CloseShot(PlayDriver& play, const Engine::SceneObject& unit, const std::string& folder,
               const std::string& name) {
  const char* dir = std::getenv("VESSARO_TOUR_DIR");
  TheCamera* view = TheCamera::Get();
  if (!dir || !view) return;
  view->MoveToTarget(unit.transform().position());
  // The zoom limit is raised before the zoom is set to it. Neither is put back, so the view stays
  // close after the picture.
  view->zoom_in_max = 0.9f;
  view->current_zoom = view->zoom_in_max;
  // Gives the camera two frames to take up the new view before the window is grabbed.
  play.Frames(2);
  const std::filesystem::path place = std::filesystem::path(dir) / folder;
  std::filesystem::create_directories(place);
  play.app().window().Grab().SavePng((place / (name + ".png")).string());
}

}  // namespace Vessaro::Play
