/*
 * Builds the ground grid from a height picture and a weight picture, or flat from a sample count
 * when there is no height picture. It happens on enabling and only when no grid exists, so ground
 * handed over through SetGrid beforehand is kept.
 */
#include "engine/render/components/terrain.h"

#include <algorithm>

#include "engine/render/bitmap.h"
#include "engine/render/components/render_system.h"
#include "engine/render/terrain_grid.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void Terrain::OnEnable() {
  if (!grid_) Build();
}

void Terrain::OnDisable() {}

void Terrain::SetGrid(std::shared_ptr<TerrainGrid> grid) { grid_ = std::move(grid); }

float Terrain::HeightAt(float x, float z) const {
  return grid_ ? grid_->HeightAt(x, z) : object().transform().position().y;
}

void Terrain::Build() {
  RenderSystem* system = RenderSystem::Current();
  Bitmap heights;
  Bitmap weights;
  if (system && heightmap) heights = Bitmap::Load(system->Assets().Resolve(heightmap.path));
  if (system && splatmap) weights = Bitmap::Load(system->Assets().Resolve(splatmap.path));

  // At least two samples, because the cell size divides by `columns - 1`.
  int columns = heights.Empty() ? std::max(resolution, 2) : heights.width;
  int rows = heights.Empty() ? columns : heights.height;
  // Cells are square: 200 metres over 129 samples gives 200 / 128 = 1.5625 metres, and the depth
  // follows from the number of rows.
  float cell = size.x / static_cast<float>(columns - 1);
  glm::vec3 centre = object().transform().position();
  glm::vec3 origin = centre - glm::vec3(size.x * 0.5f, 0, cell * (rows - 1) * 0.5f);
  auto grid = std::make_shared<TerrainGrid>(columns, rows, cell, origin);

  // Five layers at most: the base and one for each of the four channels of the weight picture.
  for (int layer = 0; layer < static_cast<int>(colours.size()) && layer < 5; ++layer) {
    grid->AddLayer(colours[layer]);
  }
  // The pictures read as a map seen from above: north (+z) at the top, east (+x) to the right.
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (!heights.Empty()) {
        glm::u8vec4 p = heights.At(column, rows - 1 - row);
        // The mean of the three channels scales `height`: grey 128 with a height of 10 gives about
        // 5.02 metres.
        grid->SetHeight(column, row, (p.r + p.g + p.b) / (3.0f * 255.0f) * height);
      }
      if (weights.Empty()) continue;
      int x = column * weights.width / columns;
      int y = (rows - 1 - row) * weights.height / rows;
      glm::u8vec4 w = weights.At(x, y);
      float covered = 0;
      for (int layer = 1; layer < grid->LayerCount(); ++layer) {
        grid->SetWeight(layer, column, row, w[layer - 1] / 255.0f);
        covered += w[layer - 1] / 255.0f;
      }
      // The base layer takes what the others leave: weights of 0.3 and 0.5 leave 0.2, and a sum
      // above 1 leaves 0.
      grid->SetWeight(0, column, row, std::max(1.0f - covered, 0.0f));
    }
  }
  grid_ = grid;
}

}  // namespace Engine
