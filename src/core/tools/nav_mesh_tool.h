#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Vessaro {

/// One path request over the navigation mesh and its answer.
struct NavMeshToolPath {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  /// Navigation areas used for snapping and for the path, bit n standing for area n.
  std::int32_t layerMask = 0;
  /// How far `from` and `to` may lie from the mesh.
  float max_dist = 0;
  bool completed = false;
  /// A path was found; a partial one counts.
  bool success = false;
  /// The corners from the snapped start to where the path ends.
  std::vector<glm::vec3> path;

  /// Where the path ends, or `to` without one.
  glm::vec3 GetDestination() const { return path.empty() ? to : path.back(); }
};

/// Paths over the scene's navigation mesh, answered at once through a callback.
class NavMeshTool {
 public:
  using Callback = std::function<void(NavMeshToolPath& request)>;

  /// Queues a request, serves the oldest one (this one unless others wait) and hands the
  /// request to `callback` before returning.
  static void CalculatePath(const glm::vec3& from, const glm::vec3& to, std::int32_t layerMask,
                            float max_dist, const Callback& callback);
  /// Serves the oldest queued request; nothing when none waits.
  static void CalculateThread();
  /// Serves the oldest request on a worker thread, waits for it, then calls back with `tpath`.
  static void DoCalculatePath(const std::shared_ptr<NavMeshToolPath>& tpath,
                              const Callback& callback);

  /// Waiting requests, oldest first; safe to fill and drain from several threads.
  class Queue {
   public:
    void Push(std::shared_ptr<NavMeshToolPath> request);
    std::shared_ptr<NavMeshToolPath> Pop();
    std::size_t Count() const;

   private:
    mutable std::mutex lock_;
    std::deque<std::shared_ptr<NavMeshToolPath>> waiting_;
  };
  static inline Queue thread_list;

 private:
  static void Compute(NavMeshToolPath& request);
};

}  // namespace Vessaro
