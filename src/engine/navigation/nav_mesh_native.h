#pragma once

// Shared by the navigation sources only: what the crowd needs of a mesh's insides.

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace Engine {

struct NavMeshNative {
  dtNavMesh* mesh = nullptr;
  dtTileCache* tile_cache = nullptr;
  dtNavMeshQuery* query = nullptr;
  bool pending = false;

  /// Carves the obstacles added or removed since the last call into the tiles they touch.
  void Flush();
};

}  // namespace Engine
