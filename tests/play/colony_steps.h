#pragma once

// Steps of colony play shared by the long plays: the catalogue, the ghost, the story's questions
// and a zone's yield.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "play_driver.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Vessaro {
class Construction;
class Zone;
}  // namespace Vessaro

namespace Vessaro::Play {

/// Where the town's people gather.
inline const glm::vec3 kTownSquare(0, 3.5f, -8);

/// The building being placed, shown under the pointer; null when none is.
Construction* Ghost();

/// Takes the first answer of the story's question that the colony can afford.
void AnswerFirstAffordable(PlayDriver& play);

/// Opens the catalogue from the bar, picks the building under its tab and starts placing it.
testing::AssertionResult StartFromCatalogue(PlayDriver& play, std::string_view id, const char* tab);

/// The points of the screen's open middle, down to `bottom`, nearest `from` first.
std::vector<glm::vec2> SpotsNearest(glm::vec2 from, float bottom);

/// The walkable ground at x, z (the town's height where none is found).
glm::vec3 Ground(float x, float z);

/// A copy of the content's template, put into the scene at that point.
Engine::SceneObject* Place(std::string_view template_name, const glm::vec3& where);

/// A close picture of a unit for the art's review, in `folder` under the folder that
/// VESSARO_TOUR_DIR names; nothing when it names none.
void CloseShot(PlayDriver& play, const Engine::SceneObject& unit, const std::string& folder,
               const std::string& name);

/// What the zone holds, summed over the resource nodes inside it.
int HeldInZone(const Zone& zone);

}  // namespace Vessaro::Play
