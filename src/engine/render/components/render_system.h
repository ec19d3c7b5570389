#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>

#include "engine/render/model.h"
#include "engine/render/render_world.h"
#include "engine/scene/event.h"

namespace Engine {

class Renderer;
class Camera;

/// Keeps the render world in step with the scene components that show something, and draws it
/// through the main camera. The app makes one after the window; a game without a window makes
/// one with no renderer, so that models still give their bones and clips.
class RenderSystem {
 public:
  RenderSystem(RenderAssets& assets, Renderer* renderer);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The one the components of the running game report to; null when there is none.
  static RenderSystem* Current();
  /// Raised whenever another system becomes the current one (one is made, or the current goes):
  /// what waits for a model to be had may look again.
  static Event<>& CurrentChanged();

  RenderWorld& World() { return world_; }
  RenderAssets& Assets() { return assets_; }
  Renderer* GetRenderer() const { return renderer_; }

  /// The size in pixels of the screen the cameras draw to.
  glm::ivec2 ScreenSize() const { return screen_size_; }
  void SetScreenSize(glm::ivec2 size) { screen_size_ = size; }

  /// Copies every moved transform, pose and emitter into the render world and moves particles
  /// and water. Call once a frame after the scene's frame.
  void Sync(float frame_time);
  /// Draws the world through the main camera into the window's framebuffer.
  void Draw();

  /// Where a world point shows through the main camera, in pixels from the bottom left with y up
  /// as the interface counts them; none behind the camera or without one.
  std::optional<glm::vec2> ProjectForInterface(const glm::vec3& world) const;

 private:
  RenderAssets& assets_;
  Renderer* renderer_;
  RenderWorld world_;
  glm::ivec2 screen_size_{1280, 720};
  RenderSystem* previous_;
};

/// Registers the drawing and animation components under their content names.
void RegisterRenderTypes();

}  // namespace Engine
