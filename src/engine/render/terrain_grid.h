#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/mesh_data.h"

namespace Engine {

/// Ground shaped by a grid of heights and coloured by blending ground layers (sand, ochre,
/// grass, rock) with a weight per layer and sample.
class TerrainGrid {
 public:
  /// `columns` x `rows` samples, `cell_size` metres apart, the first at `origin`.
  TerrainGrid(int columns, int rows, float cell_size, glm::vec3 origin = {0, 0, 0});

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  float CellSize() const { return cell_size_; }
  glm::vec3 Origin() const { return origin_; }
  glm::vec2 SizeMetres() const;

  float Height(int column, int row) const;
  void SetHeight(int column, int row, float height);

  /// Adds a ground colour; the first layer covers every sample until weights say otherwise.
  int AddLayer(const glm::vec4& colour);
  int LayerCount() const { return static_cast<int>(layer_colours_.size()); }
  void SetWeight(int layer, int column, int row, float weight);
  float Weight(int layer, int column, int row) const;
  glm::vec4 ColourAt(int column, int row) const;

  /// Bilinear height at a world position; the edge height outside the grid.
  float HeightAt(float x, float z) const;
  glm::vec3 NormalAt(float x, float z) const;

  /// Grows with every change, so that the renderer knows when to rebuild its meshes.
  std::uint64_t Revision() const { return revision_; }
  /// The ground as square meshes of `chunk_cells` cells a side, for culling, with a sample every
  /// `step` cells: 1 near the camera, more far off.
  std::vector<MeshData> BuildChunks(int chunk_cells, int step = 1) const;

 private:
  int Index(int column, int row) const { return row * columns_ + column; }
  MeshData BuildChunk(int column0, int row0, int column1, int row1, int step) const;

  int columns_;
  int rows_;
  float cell_size_;
  glm::vec3 origin_;
  std::vector<float> heights_;
  std::vector<glm::vec4> layer_colours_;
  std::vector<std::vector<float>> weights_;
  std::uint64_t revision_ = 1;
};

}  // namespace Engine
