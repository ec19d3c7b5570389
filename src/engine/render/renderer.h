#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

#include "engine/render/quality.h"

namespace Engine {

class RenderWorld;
struct CameraView;

/// What the last frame cost.
struct FrameStats {
  int draw_calls = 0;
  int triangles = 0;
  int instances_drawn = 0;
  int instances_culled = 0;
  int shadow_casters = 0;
  /// Instances whose far versions took the place of their parts in the picture.
  int far_versions = 0;
};

/// Draws a render world through a camera with OpenGL ES 3.0: shadow pass, sky, ground, meshes
/// (instanced where they repeat), outlines, water, transparent things, particles and sprites.
class Renderer {
 public:
  /// Needs a current GL context; null and a logged line when the shaders cannot be built.
  static std::unique_ptr<Renderer> Create();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void SetQuality(QualityLevel level);
  void SetQuality(const QualitySettings& settings);
  const QualitySettings& Quality() const;

  /// Draws into the window's framebuffer, `size` pixels, with the camera's viewport set to it.
  void Render(const RenderWorld& world, CameraView camera, glm::ivec2 size);
  /// Fills the framebuffer with one colour: for frames with no world, such as a loading screen.
  void Clear(glm::ivec2 size, const glm::vec4& colour);

  const FrameStats& Stats() const;
  /// Waits until the GPU has drawn everything asked of it: for timing and for reading pixels.
  void Finish();

  /// With `hold`, a picture drawn smaller than the window (a preset's render scale) is scaled up
  /// onto it only by `Present`, so that the drawing threads work on it while the caller lays out
  /// its interface; `Present` must then come before anything else is drawn into the window.
  /// `Finish` and the next `Render` present a held picture too.
  void HoldPicture(bool hold);
  void Present();

  /// Ends a frame once the world and the interface are drawn, and waits until the driver has
  /// drawn the frame before it: the driver then never holds more than two frames of work.
  void EndFrame();

  /// The GL objects and per-frame lists, known only to the renderer's source.
  struct State;

 private:
  Renderer();
  std::unique_ptr<State> state_;
};

}  // namespace Engine
