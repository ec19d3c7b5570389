#include "app/application.h"

#include <algorithm>
#include <chrono>

#include "engine/log/log.h"
#include "engine/platform/command_line.h"
#include "engine/scene/scene.h"

namespace Vessaro {

int RunApplication(const AppOptions& options) {
  Engine::InstallTerminationHandler();
  Engine::World world;
  Engine::Log::Info("Vessaro starting: language {}, content {}", options.language,
                    options.content_dir);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    if (Engine::TerminationRequested()) break;
    auto now = Clock::now();
    float elapsed = std::chrono::duration<float>(now - last).count();
    last = now;
    world.Step(std::clamp(elapsed, 0.0f, kMaxFrameTime));
    if (options.frames == 0) break;  // no window yet: nothing keeps the loop alive
  }
  return 0;
}

}  // namespace Vessaro
