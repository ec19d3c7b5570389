#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/registered.h"

namespace Engine {

template <typename T>
class Schema;
class TerrainGrid;

/// The ground, centred on its object: heights from a grey picture (black at the object's height,
/// white `height` metres above) and ground colours blended by a weight picture whose red, green,
/// blue and alpha lay colours 2 to 5 over the first.
class Terrain : public Component, public Registered<Terrain> {
 public:
  TextureRef heightmap;
  TextureRef splatmap;
  glm::vec2 size{200, 200};
  float height = 10;
  /// Samples a side when there is no height picture.
  int resolution = 129;
  std::vector<glm::vec4> colours{{0.85f, 0.74f, 0.52f, 1}};

  static void Describe(Schema<Terrain>& schema);

  /// Shows ground made elsewhere, such as by a world generator.
  void SetGrid(std::shared_ptr<TerrainGrid> grid);
  /// The ground's heights and colours; null before it is built.
  const TerrainGrid* Grid() const { return grid_.get(); }
  std::shared_ptr<TerrainGrid> SharedGrid() const { return grid_; }
  /// The ground's height below a world point; the object's height where there is no ground.
  float HeightAt(float x, float z) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build();
  std::shared_ptr<TerrainGrid> grid_;
};

/// A sheet of water at its object's height, `size` metres across around it.
class Water : public Component, public Registered<Water> {
 public:
  glm::vec2 size{100, 100};
  glm::vec4 colour{0.16f, 0.42f, 0.48f, 0.78f};
  float wave_height = 0.05f;
  float wave_speed = 1;

  static void Describe(Schema<Water>& schema);
};

}  // namespace Engine
