/*
 * Answers path requests by snapping both ends to the navigation mesh and searching between them.
 * CalculateThread takes the oldest request from the shared thread_list and Compute writes the
 * answer into that same object, so whoever else holds the pointer sees the result. The queue's
 * mutex guards only the waiting list; the search runs outside it.
 */
#include "core/tools/nav_mesh_tool.h"

#include <future>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace Vessaro {

void NavMeshTool::Queue::Push(std::shared_ptr<NavMeshToolPath> request) {
  std::lock_guard guard(lock_);
  waiting_.push_back(std::move(request));
}

std::shared_ptr<NavMeshToolPath> NavMeshTool::Queue::Pop() {
  std::lock_guard guard(lock_);
  if (waiting_.empty()) return nullptr;
  auto oldest = std::move(waiting_.front());
  waiting_.pop_front();
  return oldest;
}

std::size_t NavMeshTool::Queue::Count() const {
  std::lock_guard guard(lock_);
  return waiting_.size();
}

void NavMeshTool::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::int32_t layerMask,
                                float max_dist, const Callback& callback) {
  auto request = std::make_shared<NavMeshToolPath>();
  request->from = from;
  request->to = to;
  request->layerMask = layerMask;
  request->max_dist = max_dist;
  // Pushes a copy of the pointer; the local one keeps the request alive for the callback after the
  // queue's share is gone.
  thread_list.Push(request);
  CalculateThread();
  if (callback) callback(*request);
}

void NavMeshTool::CalculateThread() {
  if (auto request = thread_list.Pop()) Compute(*request);
}

void NavMeshTool::DoCalculatePath(const std::shared_ptr<NavMeshToolPath>& tpath,
                                  const Callback& callback) {
  std::async(std::launch::async, &NavMeshTool::CalculateThread).wait();
  if (callback && tpath) callback(*tpath);
}

void NavMeshTool::Compute(NavMeshToolPath& request) {
  const auto areas = static_cast<Engine::AreaMask>(request.layerMask);
  const Engine::NavMeshSurface* surface = Engine::NavMeshSurface::Get();
  if (surface && surface->IsBuilt()) {
    const Engine::NavMesh& mesh = surface->mesh();
    auto start = mesh.NearestPoint(request.from, request.max_dist, areas);
    auto end = mesh.NearestPoint(request.to, request.max_dist, areas);
    if (start && end) {
      Engine::NavPath found = mesh.FindPath(*start, *end, areas);
      request.success = found.status != Engine::PathStatus::None && !found.corners.empty();
      if (request.success) request.path = std::move(found.corners);
    }
  }
  // Set whether or not a path was found: without a built mesh, or when an end snaps to nothing,
  // success simply keeps its earlier value.
  request.completed = true;
}

}  // namespace Vessaro
