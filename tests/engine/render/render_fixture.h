#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace Engine::Testing {

/// A hidden window with a renderer, for tests that look at pixels.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    settings.allow_offscreen = true;
    window = Window::Open(settings);
    ASSERT_NE(window, nullptr);
    renderer = Renderer::Create();
    ASSERT_NE(renderer, nullptr);
    camera.viewport = {kWidth, kHeight};
  }

  Bitmap Draw(const class RenderWorld& world) {
    renderer->Render(world, camera, window->Size());
    return window->Grab();
  }

  /// Keeps the frame of a failed test for a person to look at.
  void KeepOnFailure(const Bitmap& frame, const std::string& name) {
    if (!HasFailure()) return;
    std::string path = ::testing::TempDir() + name + ".png";
    frame.SavePng(path);
    ADD_FAILURE() << "frame kept in " << path;
  }

  static float Brightness(glm::u8vec4 pixel) { return (pixel.r + pixel.g + pixel.b) / 3.0f; }

  glm::u8vec4 PixelAt(const Bitmap& frame, const glm::vec3& world) const {
    glm::vec3 screen = camera.WorldToScreen(world);
    return frame.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  CameraView camera;
};

/// A box of the given half size on the ground, with faces wound as fronts.
inline MeshData Box(glm::vec3 half, glm::u8vec4 colour = {255, 255, 255, 255}) {
  MeshData mesh;
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 v = glm::cross(u, n);
    glm::vec3 centre = n * half + glm::vec3(0, half.y, 0);
    glm::vec3 su = u * half, sv = v * half;
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      Vertex vertex;
      vertex.position = centre + su * corner.x + sv * corner.y;
      vertex.normal = n;
      vertex.uv = corner * 0.5f + 0.5f;
      vertex.colour = colour;
      mesh.vertices.push_back(vertex);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

/// A square facing the camera at -z, centred on the origin.
inline MeshData Quad(float half) {
  MeshData mesh;
  for (glm::vec2 corner :
       {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    Vertex vertex;
    vertex.position = {corner.x * half, corner.y * half, 0};
    vertex.normal = {0, 0, -1};
    vertex.uv = corner * 0.5f + 0.5f;
    mesh.vertices.push_back(vertex);
  }
  // Counter-clockwise on the screen of a camera looking along +z.
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

}  // namespace Engine::Testing
