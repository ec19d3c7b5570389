/*
 * Keeps the ground as one height per sample in a row-major array, with a parallel weight array for
 * each layer, and turns both into meshes. Height, Weight and ColourAt take sample indices, while
 * HeightAt and NormalAt take world coordinates and interpolate. BuildChunks cuts the grid into
 * rectangles, and BuildChunk fills each one through those same queries, which use the whole grid,
 * so normals and colours agree across chunk borders. Edits that are accepted raise the revision,
 * while meshes already built stay as they were.
 */
#include "engine/render/terrain_grid.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

// Two samples each way guarantee at least one cell, which HeightAt relies on, and a positive cell
// size keeps its division valid. The heights are sized from the corrected members, not the
// arguments.
TerrainGrid::TerrainGrid(int columns, int rows, float cell_size, glm::vec3 origin)
    : columns_(std::max(columns, 2)),
      rows_(std::max(rows, 2)),
      cell_size_(cell_size > 0 ? cell_size : 1),
      origin_(origin),
      heights_(static_cast<std::size_t>(columns_) * rows_, 0.0f) {}

glm::vec2 TerrainGrid::SizeMetres() const {
  return {(columns_ - 1) * cell_size_, (rows_ - 1) * cell_size_};
}

float TerrainGrid::Height(int column, int row) const {
  column = std::clamp(column, 0, columns_ - 1);
  row = std::clamp(row, 0, rows_ - 1);
  return heights_[Index(column, row)];
}

// Reads clamp to the edge, but writes outside the grid are dropped, as clamping them would
// overwrite an edge sample.
void TerrainGrid::SetHeight(int column, int row, float height) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  heights_[Index(column, row)] = height;
  ++revision_;
}

int TerrainGrid::AddLayer(const glm::vec4& colour) {
  layer_colours_.push_back(colour);
  // The colour is pushed first, so a size of 1 means this is the first layer. Later layers start
  // at 0 and leave the ground unchanged.
  weights_.emplace_back(heights_.size(), layer_colours_.size() == 1 ? 1.0f : 0.0f);
  ++revision_;
  return LayerCount() - 1;
}

void TerrainGrid::SetWeight(int layer, int column, int row, float weight) {
  if (layer < 0 || layer >= LayerCount()) return;
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  weights_[layer][Index(column, row)] = std::max(weight, 0.0f);
  ++revision_;
}

float TerrainGrid::Weight(int layer, int column, int row) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return weights_[layer][Index(std::clamp(column, 0, columns_ - 1), std::clamp(row, 0, rows_ - 1))];
}

// Weights need not add up to 1: weights 1 and 3 give a quarter of the first colour and three
// quarters of the second.
glm::vec4 TerrainGrid::ColourAt(int column, int row) const {
  if (layer_colours_.empty()) return {1, 1, 1, 1};
  glm::vec4 sum{0};
  float total = 0;
  for (int layer = 0; layer < LayerCount(); ++layer) {
    float weight = Weight(layer, column, row);
    sum += layer_colours_[layer] * weight;
    total += weight;
  }
  return total > 0 ? sum / total : layer_colours_.front();
}

float TerrainGrid::HeightAt(float x, float z) const {
  float gx = std::clamp((x - origin_.x) / cell_size_, 0.0f, static_cast<float>(columns_ - 1));
  float gz = std::clamp((z - origin_.z) / cell_size_, 0.0f, static_cast<float>(rows_ - 1));
  // On the far edge the cell is held one back so that c + 1 exists: with 5 columns, gx = 4 gives c
  // = 3 and fx = 1.
  int c = std::min(static_cast<int>(gx), columns_ - 2);
  int r = std::min(static_cast<int>(gz), rows_ - 2);
  float fx = gx - c;
  float fz = gz - r;
  float near_row = Height(c, r) + (Height(c + 1, r) - Height(c, r)) * fx;
  float far_row = Height(c, r + 1) + (Height(c + 1, r + 1) - Height(c, r + 1)) * fx;
  return origin_.y + near_row + (far_row - near_row) * fz;
}

// Takes the slope over two cells, so the upward part is 2 * step, which also keeps the vector from
// being zero. With 1 m cells, a difference of 2 gives (-2, 2, 0), a 45 degree slope. At the border
// one sample is clamped, which flattens the result.
glm::vec3 TerrainGrid::NormalAt(float x, float z) const {
  float step = cell_size_;
  float dx = HeightAt(x + step, z) - HeightAt(x - step, z);
  float dz = HeightAt(x, z + step) - HeightAt(x, z - step);
  return glm::normalize(glm::vec3(-dx, 2 * step, -dz));
}

std::vector<MeshData> TerrainGrid::BuildChunks(int chunk_cells, int step) const {
  chunk_cells = std::max(chunk_cells, 1);
  // A step of 0 would keep the loops in BuildChunk from ending.
  step = std::clamp(step, 1, chunk_cells);
  std::vector<MeshData> chunks;
  // Neighbours share their border samples: 10 columns in chunks of 4 cells give 0-4, 4-8 and 8-9.
  for (int row0 = 0; row0 < rows_ - 1; row0 += chunk_cells) {
    for (int column0 = 0; column0 < columns_ - 1; column0 += chunk_cells) {
      int column1 = std::min(column0 + chunk_cells, columns_ - 1);
      int row1 = std::min(row0 + chunk_cells, rows_ - 1);
      chunks.push_back(BuildChunk(column0, row0, column1, row1, step));
    }
  }
  return chunks;
}

MeshData TerrainGrid::BuildChunk(int column0, int row0, int column1, int row1, int step) const {
  // The samples every `step` cells, and always the last one, so that chunks meet at their edges.
  std::vector<int> columns, rows;
  // From 0 to 8 with a step of 3 this takes 0, 3, 6 and then 8.
  for (int c = column0; c < column1; c += step) columns.push_back(c);
  columns.push_back(column1);
  for (int r = row0; r < row1; r += step) rows.push_back(r);
  rows.push_back(row1);

  MeshData mesh;
  auto add_vertex = [&](int column, int row, float drop) {
    Vertex vertex;
    float x = origin_.x + column * cell_size_;
    float z = origin_.z + row * cell_size_;
    vertex.position = {x, origin_.y + Height(column, row) - drop, z};
    vertex.normal = NormalAt(x, z);
    vertex.uv = {column * 0.25f, row * 0.25f};
    // The added half rounds to nearest, as the conversion to bytes truncates: 0.5 becomes 128, and
    // 1 still ends at 255.
    glm::vec4 colour = glm::clamp(ColourAt(column, row), 0.0f, 1.0f) * 255.0f + 0.5f;
    vertex.colour = glm::u8vec4(colour);
    mesh.vertices.push_back(vertex);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
  };
  const int width = static_cast<int>(columns.size());
  for (int row : rows) {
    for (int column : columns) add_vertex(column, row, 0);
  }
  // Relies on the vertices having been added row by row; skirt vertices come after them, so these
  // indices stay valid.
  auto at = [&](int c, int r) { return static_cast<std::uint32_t>(r * width + c); };
  for (int r = 0; r + 1 < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c + 1 < width; ++c) {
      // Wound so that the face looking up is the front one.
      mesh.indices.insert(mesh.indices.end(), {at(c, r), at(c + 1, r), at(c, r + 1), at(c + 1, r),
                                               at(c + 1, r + 1), at(c, r + 1)});
    }
  }

  // A skirt hangs from each edge and hides the cracks where a coarser neighbour meets this one.
  const float drop = cell_size_ * step * 2;
  auto skirt = [&](int c0, int r0, int dc, int dr, int count) {
    for (int i = 0; i + 1 < count; ++i) {
      std::uint32_t a = at(c0 + dc * i, r0 + dr * i);
      std::uint32_t b = at(c0 + dc * (i + 1), r0 + dr * (i + 1));
      const Vertex& va = mesh.vertices[a];
      const Vertex& vb = mesh.vertices[b];
      // Copied before the push_backs, which may move the vertex storage and leave va and vb
      // dangling.
      Vertex low_a = va, low_b = vb;
      low_a.position.y -= drop;
      low_b.position.y -= drop;
      mesh.vertices.push_back(low_a);
      mesh.vertices.push_back(low_b);
      auto la = static_cast<std::uint32_t>(mesh.vertices.size() - 2);
      auto lb = la + 1;
      // Both windings, so that it hides the crack from either side.
      mesh.indices.insert(mesh.indices.end(), {a, b, la, b, lb, la, a, la, b, b, la, lb});
    }
  };
  const int height = static_cast<int>(rows.size());
  skirt(0, 0, 1, 0, width);
  skirt(0, height - 1, 1, 0, width);
  skirt(0, 0, 0, 1, height);
  skirt(width - 1, 0, 0, 1, height);
  return mesh;
}

}  // namespace Engine
