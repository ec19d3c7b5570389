/*
 * Builds a tiled navigation mesh from triangles with Recast, answers nearest-point and path
 * queries with Detour, and carves obstacles out of it through Detour's tile cache. `Build` sorts
 * triangles into tiles, turns each tile into walkable layers kept in the cache, then has the cache
 * make polygons from them. Adding or removing an obstacle only queues a request and sets
 * `pending`. `Flush` carves what is queued, and the queries call it first, so they see the
 * obstacles submitted before them. Area numbers travel from triangles through the layers to
 * polygon flags, where query filters test them.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_native.h"

namespace Engine {

namespace {

// Stacked walkable levels kept per tile (ground, a bridge, a roof...).
constexpr int kMaxLayersPerTile = 4;
// Detour names a polygon in 32 bits; tile and polygon indices share 22 of them.
constexpr int kRefBits = 22;
// Each tile keeps room for at least 1024 polygons, which leaves at most 12 bits, or 4096 layers,
// for naming tiles.
constexpr int kMinPolyBits = 10;
// A path over more polygons than this is cut short; its last polygon is then not the goal's, so
// `FindPath` reports it as partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;
// Bounds how many nodes one search may open. When they run out, Detour returns the best path found
// so far.
constexpr int kSearchNodes = 8192;

// The least number of bits that can tell `value` things apart: 4 gives 2, 5 gives 3, and both 0
// and 1 give 0.
int CeilLog2(unsigned value) {
  int bits = 0;
  while ((1u << bits) < value) ++bits;
  return bits;
}

const float* Data(const glm::vec3& v) { return &v.x; }

// Our area n is stored as Recast area n + 1, Recast's 0 being "nothing here"; a polygon's flags
// hold the bit of its area, which is what query filters test.
std::uint8_t ToRecastArea(std::uint8_t area) {
  return area < kNavAreaCount ? static_cast<std::uint8_t>(area + 1) : RC_NULL_AREA;
}

// Tiles are kept as they are made; the memory is small next to the time a codec would cost.
struct PassThroughCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int size) override { return size; }
  dtStatus compress(const unsigned char* buffer, const int size, unsigned char* out,
                    const int max_size, int* out_size) override {
    if (size > max_size) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(out, buffer, static_cast<size_t>(size));
    *out_size = size;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* in, const int size, unsigned char* buffer,
                      const int max_size, int* out_size) override {
    // Copying is its own inverse, so both directions share the size check and the copy.
    return compress(in, size, buffer, max_size, out_size);
  }
};

}  // namespace

void NavMeshNative::Flush() {
  if (!pending || tile_cache == nullptr) return;
  bool up_to_date = false;
  // One call to the tile cache's update rebuilds at most one tile, so it is repeated until the
  // cache reports that nothing is left.
  while (!up_to_date) {
    if (dtStatusFailed(tile_cache->update(0.0f, mesh, &up_to_date))) break;
  }
  pending = false;
}

// The tile cache calls this for each layer it turns into polygons, at the first build and at each
// re-carving, so flags follow the areas without a separate pass over the mesh.
struct AreaFlags : dtTileCacheMeshProcess {
  std::uint64_t builds = 0;

  void process(dtNavMeshCreateParams* params, unsigned char* areas,
               unsigned short* flags) override {
    ++builds;
    for (int i = 0; i < params->polyCount; ++i) {
      // Area 2 was stored as 3 and gets flag 1 << 2 = 4. Polygons with a number outside our range
      // get no flag, and so pass no filter.
      bool ours = areas[i] >= 1 && areas[i] <= kNavAreaCount;
      flags[i] = ours ? static_cast<unsigned short>(1u << (areas[i] - 1)) : 0;
    }
  }
};

// The tile cache keeps pointers to the allocator, compressor and area flags below, so they must
// outlive it. The destructor's call to `Reset` frees the cache before these members go.
struct NavMesh::Native : NavMeshNative {
  rcContext context{false};
  PassThroughCompressor compressor;
  dtTileCacheAlloc allocator;
  AreaFlags area_flags;
  // One id may stand for several Detour obstacles, since long boxes are cut into pieces.
  std::unordered_map<NavObstacleId, std::vector<dtObstacleRef>> obstacles;
  NavObstacleId next_obstacle = 1;
  int tiles_x = 0;
  int tiles_z = 0;

  // Returns to the state before a build, and is fit for one that failed halfway. `next_obstacle`
  // is left alone, so an id from an earlier build does not name an obstacle of the next one.
  void Reset() {
    if (query) dtFreeNavMeshQuery(query);
    if (tile_cache) dtFreeTileCache(tile_cache);
    if (mesh) dtFreeNavMesh(mesh);
    query = nullptr;
    tile_cache = nullptr;
    mesh = nullptr;
    obstacles.clear();
    pending = false;
    area_flags.builds = 0;
  }

  ~Native() { Reset(); }

  // The tile cache holds a bounded queue of obstacle requests, and frees a removed obstacle's room
  // only once the removal is carved; when either is full the queue is drained and the request
  // tried again.
  template <typename Request>
  dtStatus Submit(Request request) {
    // The request may run twice, so it must do nothing lasting when it fails. Lack of obstacle
    // room is worth a retry only while changes are pending, as only a waiting removal can free
    // some.
    dtStatus status = request();
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL) ||
        (pending && dtStatusDetail(status, DT_OUT_OF_MEMORY))) {
      // `Flush` returns at once unless this is set.
      pending = true;
      Flush();
      status = request();
    }
    if (dtStatusSucceed(status)) pending = true;
    return status;
  }
};

namespace {

// The division of the ground into equal squares, starting at the lowest x and z of the geometry.
// Per-tile arrays are laid out row by row, with tile (x, z) at z * tiles_x + x.
struct TileGrid {
  glm::vec3 origin;
  float tile_world;
  int tiles_x;
  int tiles_z;
};

// The agent's measures in whole cells: height and climb in cells of `cell_height`, radius and
// border in cells of `cell_size`.
struct RecastSizes {
  int walkable_height;
  int walkable_climb;
  int walkable_radius;
  int border;
};

// Rounds against the agent, so that the mesh promises no passage it cannot use: height and radius
// go up, climb goes down. A climb of 0.5 at a cell height of 0.2 gives 2 cells; a radius of 0.5 at
// a cell size of 0.3 gives 2.
RecastSizes SizesFor(const NavMeshSettings& settings) {
  RecastSizes sizes;
  sizes.walkable_height = static_cast<int>(std::ceil(settings.agent_height / settings.cell_height));
  sizes.walkable_climb =
      static_cast<int>(std::floor(settings.agent_max_climb / settings.cell_height));
  sizes.walkable_radius = static_cast<int>(std::ceil(settings.agent_radius / settings.cell_size));
  // Erosion near a tile's edge must see the ground beyond it, so the border covers the radius plus
  // a few cells: a radius of 2 cells gives 5.
  sizes.border = sizes.walkable_radius + 3;
  return sizes;
}

// The Recast area of every triangle: walkable where its area says so and its slope allows.
std::vector<unsigned char> TriangleAreas(const NavMeshGeometry& geometry, float max_slope) {
  // A unit normal's y is the cosine of the slope, so a limit of 60 degrees asks for more than 0.5.
  const float min_up = std::cos(glm::radians(max_slope));
  std::vector<unsigned char> areas(geometry.TriangleCount(), RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    std::uint8_t area = geometry.areas.empty() ? kWalkableArea : geometry.areas[t];
    const glm::vec3& a = geometry.vertices[geometry.indices[3 * t]];
    const glm::vec3& b = geometry.vertices[geometry.indices[3 * t + 1]];
    const glm::vec3& c = geometry.vertices[geometry.indices[3 * t + 2]];
    glm::vec3 normal = glm::cross(b - a, c - a);
    float length = glm::length(normal);
    // Degenerate triangles have no normal to divide by. Faces that are too steep or wound to face
    // downwards also keep the null area, yet they are still rasterised and so can block the way.
    if (length <= 0.0f || normal.y / length <= min_up) continue;
    areas[t] = ToRecastArea(area);
  }
  return areas;
}

// Which triangles reach into each tile, borders included.
std::vector<std::vector<int>> BucketTriangles(const NavMeshGeometry& geometry, const TileGrid& grid,
                                              float border) {
  std::vector<std::vector<int>> buckets(static_cast<size_t>(grid.tiles_x * grid.tiles_z));
  // Clamping keeps points on the far edge in the last tile: with three tiles 10 wide, x = 30 falls
  // in tile 3 and is moved to 2.
  auto tile_of = [&](float world, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((world - origin) / grid.tile_world)), 0,
                      count - 1);
  };
  for (size_t t = 0; t < geometry.TriangleCount(); ++t) {
    glm::vec3 lo = geometry.vertices[geometry.indices[3 * t]];
    glm::vec3 hi = lo;
    for (int k = 1; k < 3; ++k) {
      lo = glm::min(lo, geometry.vertices[geometry.indices[3 * t + k]]);
      hi = glm::max(hi, geometry.vertices[geometry.indices[3 * t + k]]);
    }
    // Works on the triangle's bounding box widened by the border. With tiles 10 wide and a border
    // of 1.5, a triangle from x = 8 to 9.5 reaches 11 and goes into tiles 0 and 1.
    int x0 = tile_of(lo.x - border, grid.origin.x, grid.tiles_x);
    int x1 = tile_of(hi.x + border, grid.origin.x, grid.tiles_x);
    int z0 = tile_of(lo.z - border, grid.origin.z, grid.tiles_z);
    int z1 = tile_of(hi.z + border, grid.origin.z, grid.tiles_z);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x)
        buckets[static_cast<size_t>(z) * static_cast<size_t>(grid.tiles_x) + static_cast<size_t>(x)]
            .push_back(static_cast<int>(t));
    }
  }
  return buckets;
}

// One deleter for the three Recast types, so each early return below frees what was made so far.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Rasterises one tile's triangles and stores each walkable level of it in the tile cache.
bool BuildTileLayers(NavMesh::Native& native, const NavMeshGeometry& geometry,
                     const std::vector<int>& triangles, const std::vector<unsigned char>& areas,
                     const NavMeshSettings& settings, const TileGrid& grid, const Aabb& bounds,
                     int tx, int tz) {
  // The settings must be the ones whose tile size the grid was made with, or the cell count would
  // not match the tile's extent.
  const RecastSizes sizes = SizesFor(settings);
  const float cs = settings.cell_size;
  const float ch = settings.cell_height;
  glm::vec3 lo(grid.origin.x + static_cast<float>(tx) * grid.tile_world, bounds.min.y,
               grid.origin.z + static_cast<float>(tz) * grid.tile_world);
  glm::vec3 hi(lo.x + grid.tile_world, bounds.max.y, lo.z + grid.tile_world);
  const float pad = static_cast<float>(sizes.border) * cs;
  lo -= glm::vec3(pad, 0.0f, pad);
  hi += glm::vec3(pad, 0.0f, pad);
  // The border lies on both sides: 48 cells with a border of 5 make a field of 58.
  const int cells = settings.tile_size + 2 * sizes.border;

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&native.context, *solid, cells, cells, Data(lo), Data(hi), cs, ch)) {
    return false;
  }
  std::vector<int> tris;
  std::vector<unsigned char> tri_areas;
  tris.reserve(triangles.size() * 3);
  tri_areas.reserve(triangles.size());
  // Only the indices are gathered per tile; they still point into the whole vertex array, which is
  // handed over uncopied.
  for (int t : triangles) {
    for (int k = 0; k < 3; ++k)
      tris.push_back(static_cast<int>(geometry.indices[3 * static_cast<size_t>(t) + k]));
    tri_areas.push_back(areas[static_cast<size_t>(t)]);
  }
  if (!rcRasterizeTriangles(&native.context, Data(geometry.vertices[0]),
                            static_cast<int>(geometry.vertices.size()), tris.data(),
                            tri_areas.data(), static_cast<int>(tri_areas.size()), *solid,
                            sizes.walkable_climb)) {
    return false;
  }
  // The order matters: this pass makes low obstacles such as kerbs walkable, and the next two then
  // take away ledges and places too low to stand in, judging those spans as well.
  rcFilterLowHangingWalkableObstacles(&native.context, sizes.walkable_climb, *solid);
  rcFilterLedgeSpans(&native.context, sizes.walkable_height, sizes.walkable_climb, *solid);
  rcFilterWalkableLowHeightSpans(&native.context, sizes.walkable_height, *solid);

  std::unique_ptr<rcCompactHeightfield, HeightfieldDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&native.context, sizes.walkable_height,
                                             sizes.walkable_climb, *solid, *compact)) {
    return false;
  }
  // The compact field holds all that the later steps need, so the larger one is freed early to
  // keep the peak memory down.
  solid.reset();
  // Pulls the walkable ground back from walls and edges by the agent's radius, so that a path can
  // be followed by the agent's centre.
  if (!rcErodeWalkableArea(&native.context, sizes.walkable_radius, *compact)) return false;
  std::unique_ptr<rcHeightfieldLayerSet, HeightfieldDeleter> levels(rcAllocHeightfieldLayerSet());
  if (!levels || !rcBuildHeightfieldLayers(&native.context, *compact, sizes.border,
                                           sizes.walkable_height, *levels)) {
    return false;
  }

  // Levels beyond the limit are dropped, as the tile cache and the polygon names have room for
  // four per tile.
  for (int i = 0; i < std::min(levels->nlayers, kMaxLayersPerTile); ++i) {
    const rcHeightfieldLayer& level = levels->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour calls the second tile axis y; it is our z.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, level.bmin);
    dtVcopy(header.bmax, level.bmax);
    header.width = static_cast<unsigned char>(level.width);
    header.height = static_cast<unsigned char>(level.height);
    header.minx = static_cast<unsigned char>(level.minx);
    header.maxx = static_cast<unsigned char>(level.maxx);
    header.miny = static_cast<unsigned char>(level.miny);
    header.maxy = static_cast<unsigned char>(level.maxy);
    header.hmin = static_cast<unsigned short>(level.hmin);
    header.hmax = static_cast<unsigned short>(level.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&native.compressor, &header, level.heights,
                                             level.areas, level.cons, &data, &size))) {
      return false;
    }
    // With this flag the cache owns `data` once the tile is added; if adding fails, the buffer is
    // still ours to free.
    if (dtStatusFailed(
            native.tile_cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      return false;
    }
  }
  return true;
}

// A polygon passes when its flag shares a bit with the mask, so a mask of 0 finds nothing.
dtQueryFilter FilterFor(AreaMask mask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(mask & kAllAreas));
  filter.setExcludeFlags(0);
  return filter;
}

// The yaw that turns the x axis onto the box's own x axis, as the tile cache measures it.
float YawOf(const glm::quat& rotation) {
  glm::vec3 axis = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(-axis.z, axis.x);
}

}  // namespace

NavMesh::NavMesh() : native_(std::make_unique<Native>()) {}

NavMesh::~NavMesh() = default;

// Gives the crowd the Detour objects behind the mesh. What it points to may be changed even
// through a const mesh, which is also how the const queries can flush.
NavMeshNative& NavMesh::Inside() const { return *native_; }

bool NavMesh::IsBuilt() const { return native_->mesh != nullptr; }

// Replaces whatever mesh was there. The old one is dropped before the input is checked, so after a
// failure `IsBuilt` is false and no earlier mesh remains.
bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
  // Raised for failed builds too, since the old mesh is freed either way and a crowd must notice
  // that.
  ++generation_;
  native_->Reset();
  settings_ = settings;
  if (geometry.indices.empty() || geometry.indices.size() % 3 != 0 ||
      (!geometry.areas.empty() && geometry.areas.size() != geometry.TriangleCount())) {
    Log::Error("Navigation mesh: the geometry has no whole triangles with one area each");
    return false;
  }
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(settings.cell_size > 0.0f) || !(settings.cell_height > 0.0f) || settings.tile_size < 8) {
    Log::Error("Navigation mesh: cell sizes must be positive and tiles at least 8 cells wide");
    return false;
  }

  bounds_ = {geometry.vertices[geometry.indices[0]], geometry.vertices[geometry.indices[0]]};
  for (std::uint32_t index : geometry.indices) {
    if (index >= geometry.vertices.size()) {
      Log::Error("Navigation mesh: a triangle names vertex {} of {}", index,
                 geometry.vertices.size());
      return false;
    }
    bounds_.min = glm::min(bounds_.min, geometry.vertices[index]);
    bounds_.max = glm::max(bounds_.max, geometry.vertices[index]);
  }
  // Room above the highest ground for whoever stands on it.
  bounds_.max.y += settings.agent_height;

  // Larger maps get larger tiles, so that every tile and its polygons can still be named.
  TileGrid grid{bounds_.min, 0.0f, 0, 0};
  int tile_bits = 0;
  // Example: 48 cells of 0.3 on a 1000 x 1000 map give 70 x 70 tiles, 19600 layers and 15 bits,
  // leaving only 7 for polygons. Doubling to 96 cells leaves 9, and 192 cells give 18 x 18 tiles,
  // 11 bits, and 11 left, which is enough. Doubling stops short of passing 240 cells because a
  // layer's header keeps its width and height in one byte each.
  while (true) {
    grid.tile_world = static_cast<float>(settings_.tile_size) * settings_.cell_size;
    grid.tiles_x =
        std::max(1, static_cast<int>(std::ceil((bounds_.max.x - bounds_.min.x) / grid.tile_world)));
    grid.tiles_z =
        std::max(1, static_cast<int>(std::ceil((bounds_.max.z - bounds_.min.z) / grid.tile_world)));
    tile_bits = CeilLog2(static_cast<unsigned>(grid.tiles_x * grid.tiles_z * kMaxLayersPerTile));
    if (kRefBits - tile_bits >= kMinPolyBits || settings_.tile_size * 2 > 240) break;
    settings_.tile_size *= 2;
  }
  // The loop may have ended on the tile size limit and not on success, so the bits are checked
  // again.
  if (kRefBits - tile_bits < kMinPolyBits) {
    Log::Error("Navigation mesh: {} x {} tiles are too many; raise the cell size", grid.tiles_x,
               grid.tiles_z);
    return false;
  }
  native_->tiles_x = grid.tiles_x;
  native_->tiles_z = grid.tiles_z;

  dtTileCacheParams cache_params{};
  // The cache and the mesh below must share origin and tile size, since tiles are passed between
  // them by their grid position alone.
  dtVcopy(cache_params.orig, Data(bounds_.min));
  cache_params.cs = settings_.cell_size;
  cache_params.ch = settings_.cell_height;
  cache_params.width = settings_.tile_size;
  cache_params.height = settings_.tile_size;
  cache_params.walkableHeight = settings_.agent_height;
  cache_params.walkableRadius = settings_.agent_radius;
  cache_params.walkableClimb = settings_.agent_max_climb;
  cache_params.maxSimplificationError = settings_.max_edge_error;
  cache_params.maxTiles = grid.tiles_x * grid.tiles_z * kMaxLayersPerTile;
  cache_params.maxObstacles = settings_.max_obstacles;

  dtNavMeshParams mesh_params{};
  dtVcopy(mesh_params.orig, Data(bounds_.min));
  mesh_params.tileWidth = grid.tile_world;
  mesh_params.tileHeight = grid.tile_world;
  mesh_params.maxTiles = 1 << tile_bits;
  // Tiles and polygons together take 22 bits. The other 10 are the salt by which Detour recognises
  // outdated references, and it refuses a mesh that leaves fewer.
  mesh_params.maxPolys = 1 << (kRefBits - tile_bits);

  native_->tile_cache = dtAllocTileCache();
  native_->mesh = dtAllocNavMesh();
  native_->query = dtAllocNavMeshQuery();
  if (native_->tile_cache == nullptr || native_->mesh == nullptr || native_->query == nullptr ||
      dtStatusFailed(native_->tile_cache->init(&cache_params, &native_->allocator,
                                               &native_->compressor, &native_->area_flags)) ||
      dtStatusFailed(native_->mesh->init(&mesh_params)) ||
      dtStatusFailed(native_->query->init(native_->mesh, kSearchNodes))) {
    Log::Error("Navigation mesh: could not set up {} x {} tiles", grid.tiles_x, grid.tiles_z);
    native_->Reset();
    return false;
  }

  const RecastSizes sizes = SizesFor(settings_);
  // From here on `settings_` is used and not the argument, because its tile size may have been
  // doubled.
  std::vector<unsigned char> areas = TriangleAreas(geometry, settings_.agent_max_slope);
  auto buckets =
      BucketTriangles(geometry, grid, static_cast<float>(sizes.border) * settings_.cell_size);
  for (int tz = 0; tz < grid.tiles_z; ++tz) {
    for (int tx = 0; tx < grid.tiles_x; ++tx) {
      const auto& triangles = buckets[static_cast<size_t>(tz) * static_cast<size_t>(grid.tiles_x) +
                                      static_cast<size_t>(tx)];
      // A tile that no triangle reaches has no ground and gets no layers.
      if (triangles.empty()) continue;
      if (!BuildTileLayers(*native_, geometry, triangles, areas, settings_, grid, bounds_, tx,
                           tz)) {
        Log::Error("Navigation mesh: tile ({}, {}) could not be made", tx, tz);
        // Leaves no half-built mesh behind, so a single failed tile fails the whole build.
        native_->Reset();
        return false;
      }
    }
  }
  // So far the cache only holds layers; this makes the polygons that queries walk on, and the mesh
  // links each new tile with the neighbours already present.
  for (int tz = 0; tz < grid.tiles_z; ++tz) {
    for (int tx = 0; tx < grid.tiles_x; ++tx)
      native_->tile_cache->buildNavMeshTilesAt(tx, tz, native_->mesh);
  }
  return true;
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point, float max_distance,
                                               AreaMask mask) const {
  // The second test refuses negative distances and NaN.
  if (!IsBuilt() || !(max_distance >= 0.0f)) return std::nullopt;
  native_->Flush();
  dtQueryFilter filter = FilterFor(mask);
  glm::vec3 extents(max_distance);
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  if (dtStatusFailed(
          native_->query->findNearestPoly(Data(point), Data(extents), &filter, &ref, &nearest.x)) ||
      ref == 0) {
    return std::nullopt;
  }
  // Detour searches a box, so its corners reach beyond the distance asked for: with a limit of 10,
  // a point 8 away in both x and z lies in the box but is 11.3 off and is refused.
  if (glm::distance(nearest, point) > max_distance) return std::nullopt;
  return nearest;
}

// Works in two stages: a search for the chain of polygons from start to end, then the shortest
// line through that chain, whose bends are the corners. On failure the path comes back without
// corners.
NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, AreaMask mask) const {
  NavPath path;
  if (!IsBuilt()) return path;
  native_->Flush();
  dtQueryFilter filter = FilterFor(mask);
  dtNavMeshQuery& query = *native_->query;
  // The ends must lie on the mesh or just beside it, within a walker's reach.
  glm::vec3 snap(settings_.agent_radius * 2.0f + settings_.cell_size, settings_.agent_height,
                 settings_.agent_radius * 2.0f + settings_.cell_size);
  dtPolyRef start_ref = 0;
  dtPolyRef end_ref = 0;
  glm::vec3 start(0.0f);
  glm::vec3 end(0.0f);
  query.findNearestPoly(Data(from), Data(snap), &filter, &start_ref, &start.x);
  query.findNearestPoly(Data(to), Data(snap), &filter, &end_ref, &end.x);
  if (start_ref == 0 || end_ref == 0) return path;

  dtPolyRef polys[kMaxPathPolys];
  int poly_count = 0;
  dtStatus status = query.findPath(start_ref, end_ref, Data(start), Data(end), &filter, polys,
                                   &poly_count, kMaxPathPolys);
  if (dtStatusFailed(status) || poly_count == 0) return path;
  // When the goal cannot be reached, Detour still succeeds with a chain to the polygon nearest to
  // it.
  bool reached = polys[poly_count - 1] == end_ref;
  // Moves the end onto the last polygon reached, so that the line is not drawn towards a point
  // outside the chain.
  if (!reached) query.closestPointOnPoly(polys[poly_count - 1], Data(end), &end.x, nullptr);

  glm::vec3 corners[kMaxCorners];
  int corner_count = 0;
  if (dtStatusFailed(query.findStraightPath(Data(start), Data(end), polys, poly_count,
                                            &corners[0].x, nullptr, nullptr, &corner_count,
                                            kMaxCorners, 0)) ||
      corner_count == 0) {
    return path;
  }
  // The first corner is the snapped start, not the point passed in.
  path.corners.assign(corners, corners + corner_count);
  path.status = reached ? PathStatus::Complete : PathStatus::Partial;
  return path;
}

NavObstacleId NavMesh::AddBoxObstacle(const glm::vec3& center, const glm::vec3& half_extents,
                                      const glm::quat& rotation) {
  if (!IsBuilt()) return 0;
  // The tile cache re-carves at most a few tiles per obstacle, so a long wall is cut into pieces
  // that each reach into no more than two tiles a side.
  const float tile_world = static_cast<float>(settings_.tile_size) * settings_.cell_size;
  // A square piece with this half extent has a diagonal just under one tile, so at any yaw it
  // spans less than a tile and can cross only one tile edge per axis.
  const float longest_piece = tile_world / (2.0f * 1.415f);
  glm::vec3 half = glm::abs(half_extents);
  // With tiles 14.4 wide a piece may have a half extent of about 5.09; a wall with a half extent
  // of 12 needs ceil(2.36) = 3 pieces of 4 each.
  int pieces_x = std::max(1, static_cast<int>(std::ceil(half.x / longest_piece)));
  int pieces_z = std::max(1, static_cast<int>(std::ceil(half.z / longest_piece)));
  glm::vec3 piece(half.x / static_cast<float>(pieces_x), half.y,
                  half.z / static_cast<float>(pieces_z));
  float yaw = YawOf(rotation);
  // Uses the yaw alone, so that the centres turn exactly as the pieces do; the full rotation would
  // lift them out of line when the box is tilted.
  glm::quat turn = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));

  std::vector<dtObstacleRef> refs;
  for (int i = 0; i < pieces_x; ++i) {
    for (int k = 0; k < pieces_z; ++k) {
      // Centres lie at odd multiples of the piece's half extent: three pieces of 4 in a half
      // extent of 12 sit at -8, 0 and 8.
      glm::vec3 offset(-half.x + piece.x * static_cast<float>(2 * i + 1), 0.0f,
                       -half.z + piece.z * static_cast<float>(2 * k + 1));
      glm::vec3 piece_center = center + turn * offset;
      dtObstacleRef ref = 0;
      dtStatus status = native_->Submit([&] {
        return native_->tile_cache->addBoxObstacle(Data(piece_center), Data(piece), yaw, &ref);
      });
      if (dtStatusFailed(status)) {
        Log::Error("Navigation mesh: no room for another obstacle (at most {})",
                   settings_.max_obstacles);
        // Either all pieces stand or none do: those already queued are taken back, and 0 tells the
        // caller that no obstacle was made.
        for (dtObstacleRef added : refs) {
          native_->Submit([&] { return native_->tile_cache->removeObstacle(added); });
        }
        return 0;
      }
      refs.push_back(ref);
    }
  }
  // Ids start at 1, which keeps 0 free to mean failure.
  NavObstacleId id = native_->next_obstacle++;
  native_->obstacles.emplace(id, std::move(refs));
  return id;
}

// `base` is the middle of the cylinder's foot, from which it rises by `height`. It is a single
// obstacle, however wide.
NavObstacleId NavMesh::AddCylinderObstacle(const glm::vec3& base, float radius, float height) {
  if (!IsBuilt()) return 0;
  dtObstacleRef ref = 0;
  dtStatus status = native_->Submit(
      [&] { return native_->tile_cache->addObstacle(Data(base), radius, height, &ref); });
  if (dtStatusFailed(status)) {
    Log::Error("Navigation mesh: no room for another obstacle (at most {})",
               settings_.max_obstacles);
    return 0;
  }
  NavObstacleId id = native_->next_obstacle++;
  native_->obstacles.emplace(id, std::vector<dtObstacleRef>{ref});
  return id;
}

// Unknown ids are ignored, among them 0 and those from before the last build. The id is forgotten
// at once, but the ground opens again only when the removal is carved.
void NavMesh::RemoveObstacle(NavObstacleId id) {
  auto found = native_->obstacles.find(id);
  if (found == native_->obstacles.end()) return;
  for (dtObstacleRef ref : found->second) {
    native_->Submit([&] { return native_->tile_cache->removeObstacle(ref); });
  }
  native_->obstacles.erase(found);
}

// Counts ids handed out and still standing, so a wall cut into three pieces is one.
size_t NavMesh::ObstacleCount() const { return native_->obstacles.size(); }

// The queries flush by themselves; calling this lets the owner choose when the carving is paid
// for.
void NavMesh::Update() { native_->Flush(); }

bool NavMesh::HasPendingChanges() const { return native_->pending; }

// Counts layers turned into polygons since the last build began, re-carvings included, so its
// growth shows what an obstacle cost.
std::uint64_t NavMesh::TileBuildCount() const { return native_->area_flags.builds; }

// Squares of the grid, with empty ones counted and stacked layers not.
int NavMesh::TileCount() const { return native_->tiles_x * native_->tiles_z; }

}  // namespace Engine
