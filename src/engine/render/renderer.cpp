#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/bone_buffer.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu.h"
#include "engine/render/model.h"
#include "engine/render/render_world.h"
#include "engine/render/shader_sources.h"
#include "engine/render/terrain_grid.h"

namespace Engine {
namespace {

constexpr int kTerrainChunkCells = 32;
constexpr int kTerrainLods = 3;
// Casters smaller than this (half their diagonal, in metres) drop out of the far half of the
// shadow.
constexpr float kSmallCaster = 1.5f;
// Far versions a part may have: "body_far", "body_far2", "body_far3".
constexpr int kFarLevels = 3;
// The farthest a shadow is followed from its caster, in metres, when the sun stands low.
constexpr float kLongestShadow = 300;
// Beyond these distances the ground is drawn with every second, then every fourth sample.
constexpr float kTerrainLodDistances[kTerrainLods - 1] = {70, 150};
constexpr std::string_view kHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";

constexpr int kSkinned = 1;
constexpr int kCutout = 2;
constexpr int kShadowPass = 4;
constexpr int kOutline = 8;
constexpr int kTextured = 16;
// How lit surfaces read the shadow: once (neither), four times, or not at all.
constexpr int kSoftShadow = 32;
constexpr int kNoShadow = 64;
// A skinned part whose vertices follow one bone each.
constexpr int kOneBone = 128;
// The uniform block binding of the bones of posed figures.
constexpr GLuint kBoneBinding = 0;

/// Per-instance data, read by the vertex shader through attribute divisors.
struct InstanceData {
  /// The instance's place times its part's.
  glm::mat4 model;
  glm::vec4 tint;
  /// The first of its skinning matrices in the window of bones its draw reads.
  float bones;
};

struct SpriteVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::u8vec4 colour;
};

/// Uniform locations that the lit shaders share.
struct LitProgram {
  GLuint id = 0;
  GLint view_projection, outline_width, outline_centre, colour, texture, cutoff, unlit;
  GLint shadow_map, light_matrix, shadow, sun_direction, sun_colour, ambient_sky, ambient_ground,
      camera, fog_colour, fog;
};

void FindLightingUniforms(LitProgram& p) {
  p.shadow_map = glGetUniformLocation(p.id, "u_shadow_map");
  p.light_matrix = glGetUniformLocation(p.id, "u_light_matrix");
  p.shadow = glGetUniformLocation(p.id, "u_shadow");
  p.sun_direction = glGetUniformLocation(p.id, "u_sun_direction");
  p.sun_colour = glGetUniformLocation(p.id, "u_sun_colour");
  p.ambient_sky = glGetUniformLocation(p.id, "u_ambient_sky");
  p.ambient_ground = glGetUniformLocation(p.id, "u_ambient_ground");
  p.camera = glGetUniformLocation(p.id, "u_camera");
  p.fog_colour = glGetUniformLocation(p.id, "u_fog_colour");
  p.fog = glGetUniformLocation(p.id, "u_fog");
}

std::string WithDefines(int variant, int bone_rows, std::string_view body) {
  std::string source(kHeader);
  if (variant & kSkinned) source += "#define SKINNED\n";
  if (variant & kCutout) source += "#define CUTOUT\n";
  if (variant & kShadowPass) source += "#define SHADOW\n";
  if (variant & kOutline) source += "#define OUTLINE\n";
  if (variant & kTextured) source += "#define TEXTURED\n";
  if (variant & kSoftShadow) source += "#define SOFT_SHADOW\n";
  if (variant & kNoShadow) source += "#define NO_SHADOW\n";
  if (variant & kOneBone) source += "#define ONE_BONE\n";
  // Shadow place, fade and haze are worked out at the vertices of still things, whose vertices
  // are few beside their pixels, and at the pixels of figures, which have more vertices than
  // pixels: these go on the one drawing thread, pixels on all.
  if (!(variant & (kSkinned | kShadowPass | kOutline))) source += "#define VERTEX_LIGHT\n";
  source += "#define BONE_ROWS " + std::to_string(bone_rows) + "\n";
  source += body;
  return source;
}

std::string Plain(std::string_view body) { return std::string(kHeader) + std::string(body); }

/// Whether a part is bent by its instance's bones; without a pose it draws as it was modelled.
bool Posed(const ModelPart& part, const MeshInstance& instance) {
  return part.skinned && !instance.palette.empty();
}

/// The skinning a part's program needs: none unposed, one bone or up to four.
int Skinning(const ModelPart& part, bool posed) {
  if (!posed) return 0;
  return part.one_bone ? kSkinned | kOneBone : kSkinned;
}

/// One thing to draw: a part of a model with its material, for one instance.
struct DrawItem {
  const ModelPart* part;
  const Material* material;
  const MeshInstance* instance;
  float distance;
  /// Where its bones are in the frame's bone buffer, when it is posed.
  BoneBuffer::Place bones;

  bool Posed() const { return Engine::Posed(*part, *instance); }
};

bool PartShown(const MeshInstance& instance, std::size_t part) {
  if (part < instance.parts_shown.size()) return instance.parts_shown[part];
  return instance.model->parts[part].shown;
}

/// What part `index` of an instance draws at a level of detail (0 the model as made, each level
/// above a step further off): itself, one of its far versions, or nothing (null) when it is hidden
/// or is a far version that already draws in the place of a nearer part.
const ModelPart* DrawnPart(const MeshInstance& instance, std::size_t index, int level) {
  const std::vector<ModelPart>& parts = instance.model->parts;
  const ModelPart* part = &parts[index];
  if (!part->mesh || !PartShown(instance, index)) return nullptr;
  if (level > 0 && part->near >= 0 && PartShown(instance, part->near)) return nullptr;
  for (; level > 0 && part->far >= 0 && parts[part->far].mesh; --level) part = &parts[part->far];
  return part;
}

const Material& MaterialOf(const MeshInstance& instance, const ModelPart& part) {
  const auto& overrides = instance.material_overrides;
  if (part.material < static_cast<int>(overrides.size()) && overrides[part.material]) {
    return *overrides[part.material];
  }
  return instance.model->materials[part.material];
}

Bitmap SoftDot(int size) {
  Bitmap image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2 - 1;
      float dy = (y + 0.5f) / size * 2 - 1;
      float fall = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(fall * fall * 255)});
    }
  }
  return image;
}

}  // namespace

struct Renderer::State {
  QualitySettings quality = QualityPreset(QualityLevel::Medium);
  FrameStats stats;

  std::map<int, LitProgram> lit;
  GLuint sky = 0, sprite = 0, blit = 0;
  // The water's programs, by how they read the shadow.
  std::map<int, GLuint> water;
  GLuint empty_vao = 0;
  GLuint instance_buffer = 0;
  std::size_t instance_capacity = 0;
  std::unique_ptr<BoneBuffer> bones;
  // Where the bones of each outlined posed instance of the frame are.
  std::unordered_map<const MeshInstance*, BoneBuffer::Place> outline_bones;
  GLuint sprite_vao = 0, sprite_buffer = 0;
  std::size_t sprite_capacity = 0;
  std::shared_ptr<Texture> soft_dot;
  std::shared_ptr<Texture> white;
  // Bound in place of the shadow map when there is none, so that the sampler always has a depth
  // texture to read.
  std::unique_ptr<RenderTarget> no_shadow;

  std::unique_ptr<RenderTarget> shadow_map;
  std::unique_ptr<RenderTarget> scene;

  // Ground and water meshes, rebuilt when what they show changes.
  const TerrainGrid* terrain_source = nullptr;
  std::uint64_t terrain_revision = 0;
  std::shared_ptr<Model> terrain_model;
  MeshInstance terrain_instance;
  std::unique_ptr<GpuMesh> water_mesh;
  WaterSurface water_built;

  // Per-frame lists, kept to reuse their memory.
  std::vector<DrawItem> opaque, blended, casters;
  std::vector<const MeshInstance*> outlined;
  std::vector<InstanceData> instances;
  std::vector<SpriteVertex> sprite_vertices;

  // Whether a picture drawn smaller than the window waits for `Present`, and its window size
  // while it waits.
  bool hold_picture = false;
  std::optional<glm::ivec2> held;

  // Signalled once the driver has drawn the last ended frame.
  GLsync frame_drawn = nullptr;

  // Per-frame values.
  glm::mat4 view_projection{1};
  glm::mat4 light_matrix{1};
  glm::vec3 camera_position{0};
  float shadow_texel = 0;
  bool shadows_on = false;

  const LitProgram& Lit(int variant);
  GLuint Water(int lighting);
  /// How this frame's lit surfaces read the shadow: kSoftShadow, kNoShadow or neither.
  int Lighting() const {
    if (!shadows_on) return kNoShadow;
    return quality.shadow_taps > 1 ? kSoftShadow : 0;
  }
  bool Build();
};

const LitProgram& Renderer::State::Lit(int variant) {
  auto found = lit.find(variant);
  if (found != lit.end()) return found->second;
  LitProgram p;
  const int rows = bones->WindowRows();
  p.id = CompileProgram("lit", WithDefines(variant, rows, ShaderSources::kLitVertex),
                        WithDefines(variant, rows, ShaderSources::kLitFragment));
  p.view_projection = glGetUniformLocation(p.id, "u_view_projection");
  p.outline_width = glGetUniformLocation(p.id, "u_outline_width");
  p.outline_centre = glGetUniformLocation(p.id, "u_outline_centre");
  p.colour = glGetUniformLocation(p.id, "u_colour");
  p.texture = glGetUniformLocation(p.id, "u_texture");
  p.cutoff = glGetUniformLocation(p.id, "u_cutoff");
  p.unlit = glGetUniformLocation(p.id, "u_unlit");
  FindLightingUniforms(p);
  if (variant & kSkinned) {
    GLuint block = glGetUniformBlockIndex(p.id, "Bones");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(p.id, block, kBoneBinding);
  }
  return lit.emplace(variant, p).first->second;
}

GLuint Renderer::State::Water(int lighting) {
  auto found = water.find(lighting);
  if (found != water.end()) return found->second;
  const int rows = bones->WindowRows();
  GLuint id = CompileProgram("water", WithDefines(lighting, rows, ShaderSources::kWaterVertex),
                             WithDefines(lighting, rows, ShaderSources::kWaterFragment));
  return water.emplace(lighting, id).first->second;
}

bool Renderer::State::Build() {
  bones = std::make_unique<BoneBuffer>();
  for (int variant :
       {0, kCutout, kSkinned, kSkinned | kCutout, kTextured, kTextured | kCutout, kShadowPass,
        kShadowPass | kCutout, kShadowPass | kCutout | kTextured, kShadowPass | kSkinned,
        kSkinned | kOneBone, kShadowPass | kSkinned | kOneBone, kOutline}) {
    if (!Lit(variant).id) return false;
  }
  sky = CompileProgram("sky", Plain(ShaderSources::kSkyVertex), Plain(ShaderSources::kSkyFragment));
  sprite = CompileProgram("sprite", Plain(ShaderSources::kSpriteVertex),
                          Plain(ShaderSources::kSpriteFragment));
  blit = CompileProgram("blit", Plain(ShaderSources::kBlitVertex),
                        Plain(ShaderSources::kBlitFragment));
  if (!sky || !Water(0) || !sprite || !blit) return false;

  glGenVertexArrays(1, &empty_vao);
  glGenBuffers(1, &instance_buffer);

  glGenVertexArrays(1, &sprite_vao);
  glGenBuffers(1, &sprite_buffer);
  glBindVertexArray(sprite_vao);
  glBindBuffer(GL_ARRAY_BUFFER, sprite_buffer);
  auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        offset(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        offset(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                        offset(offsetof(SpriteVertex, colour)));
  glBindVertexArray(0);
  soft_dot = Texture::FromImage(SoftDot(32), {.mipmaps = false, .repeat = false});
  white = Texture::White();
  no_shadow = std::make_unique<RenderTarget>(1, 1, false, true);
  return true;
}

namespace {

/// The passes of one frame, in the order they run.
class Frame {
 public:
  Frame(Renderer::State& state, const RenderWorld& world, const CameraView& camera, glm::ivec2 size)
      : s_(state), world_(world), camera_(camera), size_(size) {}

  void Run() {
    s_.stats = {};
    PrepareTargets();
    PrepareGround();
    Collect();
    PlaceShadow();
    UploadInstances();
    ShadowPass();
    MainPass();
    Present();
  }

 private:
  void PrepareTargets() {
    const QualitySettings& q = s_.quality;
    s_.shadows_on = q.shadow_resolution > 0 && world_.sun.shadows;
    if (s_.shadows_on && (!s_.shadow_map || s_.shadow_map->Size().x != q.shadow_resolution)) {
      s_.shadow_map =
          std::make_unique<RenderTarget>(q.shadow_resolution, q.shadow_resolution, false, true);
    }
    if (!s_.shadows_on) s_.shadow_map.reset();
    glm::ivec2 scaled = glm::max(glm::ivec2(glm::vec2(size_) * q.render_scale), glm::ivec2(1));
    if (q.render_scale < 0.999f) {
      if (!s_.scene || s_.scene->Size() != scaled) {
        s_.scene = std::make_unique<RenderTarget>(scaled.x, scaled.y, true, false);
      }
      scene_size_ = scaled;
    } else {
      s_.scene.reset();
      scene_size_ = size_;
    }
    s_.view_projection = camera_.ViewProjection();
    s_.camera_position = camera_.position;
    frustum_ = Frustum::FromMatrix(s_.view_projection);
  }

  void PrepareGround() {
    const TerrainGrid* terrain = world_.GetTerrain().get();
    if (terrain != s_.terrain_source || (terrain && terrain->Revision() != s_.terrain_revision)) {
      s_.terrain_source = terrain;
      s_.terrain_model.reset();
      if (terrain) {
        s_.terrain_revision = terrain->Revision();
        auto model = std::make_shared<Model>();
        model->materials.push_back(world_.terrain_material);
        // Each chunk's levels of detail lie side by side: part chunk * kTerrainLods + level.
        std::vector<std::vector<MeshData>> levels;
        levels.reserve(kTerrainLods);
        for (int level = 0; level < kTerrainLods; ++level) {
          levels.push_back(terrain->BuildChunks(kTerrainChunkCells, 1 << level));
        }
        for (std::size_t chunk = 0; chunk < levels[0].size(); ++chunk) {
          for (int level = 0; level < kTerrainLods; ++level) {
            const MeshData& data = levels[level][chunk];
            ModelPart part;
            part.mesh = std::make_shared<GpuMesh>(data);
            part.triangles = data.indices.size() / 3;
            part.bounds = part.mesh->Bounds();
            model->bounds.Add(part.bounds);
            model->parts.push_back(std::move(part));
          }
        }
        s_.terrain_model = model;
      }
      s_.terrain_instance.model = s_.terrain_model;
    }
    if (s_.terrain_model) s_.terrain_model->materials[0] = world_.terrain_material;

    const WaterSurface& water = world_.water;
    bool same = s_.water_mesh && s_.water_built.height == water.height &&
                s_.water_built.min == water.min && s_.water_built.max == water.max;
    if (water.enabled && !same) {
      s_.water_mesh = std::make_unique<GpuMesh>(WaterGrid(water));
      s_.water_built = water;
    }
  }

  static MeshData WaterGrid(const WaterSurface& water) {
    MeshData mesh;
    glm::vec2 extent = water.max - water.min;
    int cells_x = std::clamp(static_cast<int>(extent.x / 4), 1, 128);
    int cells_z = std::clamp(static_cast<int>(extent.y / 4), 1, 128);
    for (int z = 0; z <= cells_z; ++z) {
      for (int x = 0; x <= cells_x; ++x) {
        Vertex vertex;
        vertex.position = {water.min.x + extent.x * x / cells_x, water.height,
                           water.min.y + extent.y * z / cells_z};
        mesh.vertices.push_back(vertex);
      }
    }
    for (int z = 0; z < cells_z; ++z) {
      for (int x = 0; x < cells_x; ++x) {
        auto at = [&](int cx, int cz) {
          return static_cast<std::uint32_t>(cz * (cells_x + 1) + cx);
        };
        mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x + 1, z), at(x, z + 1), at(x + 1, z),
                                                 at(x + 1, z + 1), at(x, z + 1)});
      }
    }
    return mesh;
  }

  void Collect() {
    s_.opaque.clear();
    s_.blended.clear();
    s_.outlined.clear();
    const float reach = s_.quality.draw_distance;
    auto consider = [&](const MeshInstance& instance) {
      if (!instance.visible || !instance.model) return;
      BoundingBox bounds = instance.model->bounds.Transformed(instance.transform);
      float distance = glm::distance(bounds.Centre(), camera_.position);
      float radius = glm::length(bounds.Extent());
      if (distance - radius > reach || !frustum_.Intersects(bounds)) {
        ++s_.stats.instances_culled;
        return;
      }
      ++s_.stats.instances_drawn;
      if (instance.outline.a > 0) s_.outlined.push_back(&instance);
      const int level = DetailLevel(instance);
      bool far_drawn = false;
      for (std::size_t index = 0; index < instance.model->parts.size(); ++index) {
        const ModelPart* drawn = DrawnPart(instance, index, level);
        if (!drawn) continue;
        const ModelPart& part = *drawn;
        far_drawn |= drawn != &instance.model->parts[index];
        if (instance.model->parts.size() > 1 &&
            !frustum_.Intersects(part.bounds.Transformed(instance.transform))) {
          continue;
        }
        const Material& material = MaterialOf(instance, part);
        DrawItem item{&part, &material, &instance, distance, {}};
        bool blended =
            material.blend == BlendMode::Transparent || material.blend == BlendMode::Additive;
        (blended ? s_.blended : s_.opaque).push_back(item);
      }
      if (far_drawn) ++s_.stats.far_versions;
    };
    CollectTerrain();
    world_.Meshes().ForEach(consider);

    // Like with like, so that runs of the same mesh and material draw as one. The ground comes
    // last: whatever stands on it hides much of it, and hidden pixels are then never shaded.
    const MeshInstance* ground = &s_.terrain_instance;
    std::sort(s_.opaque.begin(), s_.opaque.end(), [ground](const DrawItem& a, const DrawItem& b) {
      if ((a.instance == ground) != (b.instance == ground)) return b.instance == ground;
      if (a.material->blend != b.material->blend) return a.material->blend < b.material->blend;
      if (a.part != b.part) return a.part < b.part;
      if (a.material != b.material) return a.material < b.material;
      if (a.Posed() != b.Posed()) return a.Posed() < b.Posed();
      return a.distance < b.distance;
    });
    std::stable_sort(s_.blended.begin(), s_.blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  }

  /// The level of detail of an instance: 0 while its model stands at least the preset's far
  /// detail height on the picture, and one more at each halving below. The height is that of the
  /// model's box as the camera sees it, so that a spear held out before a figure, or the length
  /// of a wall, does not count as height.
  int DetailLevel(const MeshInstance& instance) const {
    const BoundingBox& box = instance.model->bounds;
    const glm::mat4 to_clip = s_.view_projection * instance.transform;
    float top = -1e30f, bottom = 1e30f;
    for (int corner = 0; corner < 8; ++corner) {
      glm::vec4 p = to_clip * glm::vec4(corner & 1 ? box.max.x : box.min.x,
                                        corner & 2 ? box.max.y : box.min.y,
                                        corner & 4 ? box.max.z : box.min.z, 1);
      // A corner at or behind the eye: the model fills the view.
      if (p.w <= camera_.near_plane * 0.5f) return 0;
      top = std::max(top, p.y / p.w);
      bottom = std::min(bottom, p.y / p.w);
    }
    const float height = (top - bottom) * 0.5f * static_cast<float>(scene_size_.y);
    int level = 0;
    for (float below = s_.quality.far_detail_height; height < below && level < kFarLevels;
         below *= 0.5f) {
      ++level;
    }
    return level;
  }

  void CollectTerrain() {
    if (!s_.terrain_model) return;
    const auto& parts = s_.terrain_model->parts;
    const Material* material = s_.terrain_model->materials.data();
    for (std::size_t first = 0; first + kTerrainLods <= parts.size(); first += kTerrainLods) {
      const BoundingBox& bounds = parts[first].bounds;
      float distance = glm::distance(bounds.Centre(), camera_.position);
      if (distance - glm::length(bounds.Extent()) > s_.quality.draw_distance ||
          !frustum_.Intersects(bounds)) {
        continue;
      }
      int level = 0;
      while (level < kTerrainLods - 1 && distance > kTerrainLodDistances[level]) ++level;
      s_.opaque.push_back({&parts[first + level], material, &s_.terrain_instance, distance, {}});
    }
  }

  void PlaceShadow() {
    s_.casters.clear();
    if (!s_.shadows_on) return;
    const QualitySettings& q = s_.quality;
    glm::vec3 direction = glm::normalize(world_.sun.direction);
    // A sphere around the near part of the view holds everything that shows a shadow.
    CameraView slice = camera_;
    slice.far_plane = std::min(q.shadow_distance, camera_.far_plane);
    glm::mat4 inverse = glm::inverse(slice.ViewProjection());
    std::array<glm::vec3, 8> corners;
    glm::vec3 centre{0};
    for (int i = 0; i < 8; ++i) {
      glm::vec4 p = inverse * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
      corners[i] = glm::vec3(p) / p.w;
      centre += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const glm::vec3& corner : corners)
      radius = std::max(radius, glm::distance(corner, centre));
    radius = std::ceil(radius);

    glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 light_view = glm::lookAtLH(glm::vec3(0), direction, up);
    glm::vec3 c = glm::vec3(light_view * glm::vec4(centre, 1));
    // Whole texel steps keep the shadow edges still while the camera moves.
    float texel = 2 * radius / q.shadow_resolution;
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const float caster_reach = 150;
    glm::mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                           c.z - radius - caster_reach, c.z + radius);
    s_.light_matrix = projection * light_view;
    s_.shadow_texel = texel;

    Frustum light_frustum = Frustum::FromMatrix(s_.light_matrix);
    // The sphere holds much that is out of view. A caster counts only when its shadow can fall
    // on something in view: its box, swept along the light down to the lowest ground, must meet
    // the near part of the view.
    Frustum seen = Frustum::FromMatrix(slice.ViewProjection());
    float lowest = s_.terrain_model ? s_.terrain_model->bounds.min.y : -caster_reach;
    auto throws_into_view = [&](const BoundingBox& bounds) {
      float fall = kLongestShadow;
      if (direction.y < -0.05f) fall = std::min((bounds.max.y - lowest) / -direction.y, fall);
      return seen.IntersectsSwept(bounds, direction * std::max(fall, 0.0f));
    };
    const float half_reach = q.shadow_distance * 0.5f;
    auto consider = [&](const MeshInstance& instance) {
      if (!instance.visible || !instance.cast_shadows || !instance.model) return;
      BoundingBox bounds = instance.model->bounds.Transformed(instance.transform);
      if (!light_frustum.Intersects(bounds) || !throws_into_view(bounds)) return;
      // Small things far off throw shadows too small to see.
      float size = glm::length(bounds.Extent());
      if (size < kSmallCaster && glm::distance(bounds.Centre(), camera_.position) > half_reach) {
        return;
      }
      ++s_.stats.shadow_casters;
      // A shadow is drawn coarser than the picture, and softer: the farthest version is enough.
      const int level = kFarLevels;
      for (std::size_t index = 0; index < instance.model->parts.size(); ++index) {
        const ModelPart* drawn = DrawnPart(instance, index, level);
        if (!drawn) continue;
        const ModelPart& part = *drawn;
        const Material& material = MaterialOf(instance, part);
        if (material.blend == BlendMode::Transparent || material.blend == BlendMode::Additive) {
          continue;
        }
        if (instance.model->parts.size() > 1 &&
            !light_frustum.Intersects(part.bounds.Transformed(instance.transform))) {
          continue;
        }
        s_.casters.push_back({&part, &material, &instance, 0, {}});
      }
    };
    if (s_.terrain_model && world_.terrain_casts_shadows) {
      // The coarsest level is enough for the shadows of hills.
      const auto& parts = s_.terrain_model->parts;
      const Material* material = s_.terrain_model->materials.data();
      for (std::size_t first = 0; first + kTerrainLods <= parts.size(); first += kTerrainLods) {
        const ModelPart& part = parts[first + kTerrainLods - 1];
        if (light_frustum.Intersects(part.bounds) && throws_into_view(part.bounds)) {
          s_.casters.push_back({&part, material, &s_.terrain_instance, 0, {}});
        }
      }
    }
    world_.Meshes().ForEach(consider);
    std::sort(s_.casters.begin(), s_.casters.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.part != b.part) return a.part < b.part;
      if (a.Posed() != b.Posed()) return a.Posed() < b.Posed();
      return (a.material->blend == BlendMode::Cutout) < (b.material->blend == BlendMode::Cutout);
    });
  }

  /// Places the bones of an instance in the frame's buffer, where the draws before it left room.
  BoneBuffer::Place PlaceBones(const MeshInstance& instance) {
    std::size_t joints = instance.model->skeleton ? instance.model->skeleton->joints.size() : 0;
    return s_.bones->Add(&instance, instance.palette, joints);
  }

  /// All instance data of the frame goes up in one buffer, and all bones in another; each draw
  /// reads its own range. Bones are laid out in drawing order, so that the instances of one
  /// draw find theirs in one window.
  void UploadInstances() {
    s_.instances.clear();
    s_.bones->Clear();
    s_.outline_bones.clear();
    auto add = [&](std::vector<DrawItem>& items, std::size_t& first) {
      first = s_.instances.size();
      for (DrawItem& item : items) {
        if (item.Posed()) item.bones = PlaceBones(*item.instance);
        // The part's place goes into the instance's matrix: one product a draw on the processor
        // instead of one a vertex.
        s_.instances.push_back({item.instance->transform * item.part->transform,
                                item.instance->tint, static_cast<float>(item.bones.first)});
      }
    };
    add(s_.opaque, opaque_first_);
    add(s_.blended, blended_first_);
    add(s_.casters, casters_first_);
    for (const MeshInstance* instance : s_.outlined) {
      if (!instance->palette.empty()) s_.outline_bones[instance] = PlaceBones(*instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, s_.instance_buffer);
    std::size_t bytes = std::max<std::size_t>(s_.instances.size(), 1) * sizeof(InstanceData);
    if (bytes > s_.instance_capacity) {
      s_.instance_capacity = bytes * 3 / 2;
      glBufferData(GL_ARRAY_BUFFER, s_.instance_capacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, s_.instances.size() * sizeof(InstanceData),
                    s_.instances.data());
    s_.bones->Upload();
  }

  void BindInstances(const GpuMesh& mesh, std::size_t first) {
    glBindVertexArray(mesh.VertexArray());
    glBindBuffer(GL_ARRAY_BUFFER, s_.instance_buffer);
    std::size_t base = first * sizeof(InstanceData);
    for (int column = 0; column < 6; ++column) {
      GLuint location = 6 + column;
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, column < 5 ? 4 : 1, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
      glVertexAttribDivisor(location, 1);
    }
  }

  void SetLighting(const LitProgram& p) {
    glUniform3fv(p.camera, 1, glm::value_ptr(s_.camera_position));
    const RenderWorld& w = world_;
    glm::vec3 towards_sun = -glm::normalize(w.sun.direction);
    glm::vec3 sun = w.sun.colour * w.sun.intensity;
    glUniform3fv(p.sun_direction, 1, glm::value_ptr(towards_sun));
    glUniform3fv(p.sun_colour, 1, glm::value_ptr(sun));
    glm::vec3 sky = w.ambient.sky * w.ambient.intensity;
    glm::vec3 ground = w.ambient.ground * w.ambient.intensity;
    glUniform3fv(p.ambient_sky, 1, glm::value_ptr(sky));
    glUniform3fv(p.ambient_ground, 1, glm::value_ptr(ground));
    glUniform3fv(p.fog_colour, 1, glm::value_ptr(w.fog.colour));
    glm::vec3 fog = FogRange();
    glUniform3fv(p.fog, 1, glm::value_ptr(fog));
    float distance = s_.quality.shadow_distance;
    glUniform4f(p.shadow, s_.shadows_on ? w.sun.shadow_strength : 0.0f, s_.shadow_texel,
                distance * 0.8f, distance);
    glUniformMatrix4fv(p.light_matrix, 1, GL_FALSE, glm::value_ptr(s_.light_matrix));
    glUniform1i(p.shadow_map, 1);
    glActiveTexture(GL_TEXTURE1);
    const RenderTarget& shadow = s_.shadows_on ? *s_.shadow_map : *s_.no_shadow;
    glBindTexture(GL_TEXTURE_2D, shadow.Depth()->Id());
    glActiveTexture(GL_TEXTURE0);
  }

  /// Start, end and density of the haze. A preset that draws less far pulls the haze in, so that
  /// things fade out before they are dropped instead of popping.
  glm::vec3 FogRange() const {
    const Fog& fog = world_.fog;
    if (!fog.enabled) return {fog.start, fog.end, 0};
    if (fog.end <= s_.quality.draw_distance) return {fog.start, fog.end, fog.density};
    float end = s_.quality.draw_distance;
    return {std::min(fog.start, end * 0.5f), end, 1.0f};
  }

  void ApplyMaterialState(const Material& material) {
    if (material.double_sided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    switch (material.blend) {
      case BlendMode::Opaque:
      case BlendMode::Cutout: glDisable(GL_BLEND); break;
      case BlendMode::Transparent:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
    glDepthMask(material.depth_write ? GL_TRUE : GL_FALSE);
  }

  /// Draws a sorted list, one draw call per run of the same mesh and material.
  void DrawList(const std::vector<DrawItem>& items, std::size_t first, bool shadow_pass) {
    const LitProgram* bound = nullptr;
    const Material* applied = nullptr;
    std::uint32_t bound_window = ~0u;
    bool culled = false;
    for (std::size_t i = 0; i < items.size();) {
      const DrawItem& item = items[i];
      std::size_t run = 1;
      const bool skinned = item.Posed();
      while (i + run < items.size() && items[i + run].part == item.part &&
             items[i + run].Posed() == skinned &&
             (!skinned || items[i + run].bones.window == item.bones.window) &&
             (shadow_pass ? items[i + run].material->blend == item.material->blend &&
                                !items[i + run].material->texture == !item.material->texture &&
                                items[i + run].material->double_sided == item.material->double_sided
                          : items[i + run].material == item.material)) {
        ++run;
      }
      const bool cutout = item.material->blend == BlendMode::Cutout;
      // A shadow reads the picture only to cut holes.
      const bool textured = item.material->texture && (cutout || !shadow_pass);
      int variant = Skinning(*item.part, skinned) | (cutout ? kCutout : 0) |
                    (shadow_pass ? kShadowPass : s_.Lighting()) | (textured ? kTextured : 0);
      const LitProgram& p = s_.Lit(variant);
      if (&p != bound) {
        bound = &p;
        applied = nullptr;
        glUseProgram(p.id);
        glUniformMatrix4fv(p.view_projection, 1, GL_FALSE,
                           glm::value_ptr(shadow_pass ? s_.light_matrix : s_.view_projection));
        if (!shadow_pass) SetLighting(p);
      }
      if (item.material != applied) {
        applied = item.material;
        const Material& m = *item.material;
        if (!shadow_pass) ApplyMaterialState(m);
        glUniform4fv(p.colour, 1, glm::value_ptr(m.colour));
        glUniform1f(p.cutoff, m.cutoff);
        glUniform1i(p.unlit, m.unlit ? 1 : 0);
        glUniform1i(p.texture, 0);
        const auto& texture = m.texture ? m.texture : s_.white;
        glBindTexture(GL_TEXTURE_2D, texture->Id());
      }
      // A posed figure is closed, so what of it faces away from the sun lies behind what faces
      // the sun and need not go into the shadow. Still things may be open (a frond, a wall seen
      // from behind) and throw shadows from both sides, as does whatever is drawn from both.
      const bool cull = shadow_pass && skinned && !item.material->double_sided;
      if (cull != culled) {
        culled = cull;
        if (culled) {
          glEnable(GL_CULL_FACE);
        } else {
          glDisable(GL_CULL_FACE);
        }
      }
      if (skinned && item.bones.window != bound_window) {
        bound_window = item.bones.window;
        s_.bones->Bind(bound_window, kBoneBinding);
      }
      BindInstances(*item.part->mesh, first + i);
      glDrawElementsInstanced(GL_TRIANGLES, item.part->mesh->IndexCount(), GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(run));
      ++s_.stats.draw_calls;
      s_.stats.triangles += static_cast<int>(item.part->mesh->IndexCount() / 3 * run);
      i += run;
    }
  }

  void ShadowPass() {
    if (!s_.shadows_on) return;
    s_.shadow_map->Bind();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    DrawList(s_.casters, casters_first_, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  void MainPass() {
    if (s_.scene) {
      s_.scene->Bind();
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, size_.x, size_.y);
    }
    glDepthMask(GL_TRUE);
    glClearColor(world_.sky.horizon.r, world_.sky.horizon.g, world_.sky.horizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawList(s_.opaque, opaque_first_, false);
    DrawSky();
    DrawOutlines();
    DrawWater();
    DrawList(s_.blended, blended_first_, false);
    DrawSpritesAndParticles();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
  }

  /// The sky lies at the far plane and fills only what the solid things left uncovered: from
  /// the colony's camera that is little or nothing.
  void DrawSky() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(s_.sky);
    GLuint p = s_.sky;
    glm::mat4 inverse = glm::inverse(s_.view_projection);
    glUniformMatrix4fv(glGetUniformLocation(p, "u_inverse_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(inverse));
    glUniform3fv(glGetUniformLocation(p, "u_zenith"), 1, glm::value_ptr(world_.sky.zenith));
    glUniform3fv(glGetUniformLocation(p, "u_horizon"), 1, glm::value_ptr(world_.sky.horizon));
    // Under the horizon the haze goes on where the ground ends.
    const glm::vec3& below = world_.fog.enabled ? world_.fog.colour : world_.sky.below;
    glUniform3fv(glGetUniformLocation(p, "u_below"), 1, glm::value_ptr(below));
    glm::vec3 towards_sun = -glm::normalize(world_.sun.direction);
    glUniform3fv(glGetUniformLocation(p, "u_sun_direction"), 1, glm::value_ptr(towards_sun));
    glm::vec3 sun = world_.sun.colour * world_.sun.intensity;
    glUniform3fv(glGetUniformLocation(p, "u_sun_colour"), 1, glm::value_ptr(sun));
    glUniform1f(glGetUniformLocation(p, "u_sun_size"), world_.sky.sun_size);
    glBindVertexArray(s_.empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++s_.stats.draw_calls;
    glDepthMask(GL_TRUE);
  }

  void DrawOutlines() {
    if (s_.outlined.empty()) return;
    const LitProgram& plain = s_.Lit(kOutline);
    glDisable(GL_BLEND);
    glCullFace(GL_FRONT);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    for (const MeshInstance* instance : s_.outlined) {
      BoundingBox bounds = instance->model->bounds.Transformed(instance->transform);
      float distance = glm::distance(bounds.Centre(), camera_.position);
      // Round the same versions of the parts as the picture shows.
      const int level = DetailLevel(*instance);
      for (std::size_t index = 0; index < instance->model->parts.size(); ++index) {
        const ModelPart* drawn = DrawnPart(*instance, index, level);
        if (!drawn) continue;
        const ModelPart& part = *drawn;
        bool skinned = Posed(part, *instance);
        const LitProgram& p = skinned ? s_.Lit(kOutline | Skinning(part, true)) : plain;
        glUseProgram(p.id);
        glUniformMatrix4fv(p.view_projection, 1, GL_FALSE, glm::value_ptr(s_.view_projection));
        // About two pixels wide at any distance.
        glUniform1f(p.outline_width, distance * 0.0035f);
        glUniform4fv(p.colour, 1, glm::value_ptr(instance->outline));
        glm::vec3 centre = instance->model->bounds.Centre();
        glUniform3fv(p.outline_centre, 1, glm::value_ptr(centre));
        BoneBuffer::Place bones;
        if (skinned) {
          bones = s_.outline_bones[instance];
          s_.bones->Bind(bones.window, kBoneBinding);
        }
        DrawSingle(part, *instance, bones.first);
      }
    }
    glCullFace(GL_BACK);
  }

  /// Draws one instance outside the sorted lists, through a one-entry range at the buffer's end.
  void DrawSingle(const ModelPart& part, const MeshInstance& instance, std::uint32_t bones) {
    const GpuMesh& mesh = *part.mesh;
    InstanceData data{instance.transform * part.transform, instance.tint,
                      static_cast<float>(bones)};
    glBindBuffer(GL_ARRAY_BUFFER, s_.instance_buffer);
    std::size_t slot = s_.instances.size();
    std::size_t bytes = (slot + 1) * sizeof(InstanceData);
    if (bytes > s_.instance_capacity) {
      // Growing would drop the frame's data; draw through a fresh slot zero instead.
      slot = 0;
      s_.instances.clear();
    }
    glBufferSubData(GL_ARRAY_BUFFER, slot * sizeof(InstanceData), sizeof(InstanceData), &data);
    BindInstances(mesh, slot);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr, 1);
    ++s_.stats.draw_calls;
    s_.stats.triangles += static_cast<int>(mesh.IndexCount() / 3);
  }

  void DrawWater() {
    const WaterSurface& water = world_.water;
    if (!water.enabled || !s_.water_mesh) return;
    GLuint p = s_.Water(s_.Lighting());
    glUseProgram(p);
    LitProgram lighting;
    lighting.id = p;
    FindLightingUniforms(lighting);
    SetLighting(lighting);
    glUniformMatrix4fv(glGetUniformLocation(p, "u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(s_.view_projection));
    glUniform4fv(glGetUniformLocation(p, "u_colour"), 1, glm::value_ptr(water.colour));
    glUniform3f(glGetUniformLocation(p, "u_wave"), water.wave_height, water.wave_speed,
                world_.Time());
    glUniform3fv(glGetUniformLocation(p, "u_sky"), 1, glm::value_ptr(world_.sky.horizon));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(s_.water_mesh->VertexArray());
    for (GLuint location = 6; location <= 11; ++location) glDisableVertexAttribArray(location);
    glDrawElements(GL_TRIANGLES, s_.water_mesh->IndexCount(), GL_UNSIGNED_INT, nullptr);
    ++s_.stats.draw_calls;
    s_.stats.triangles += static_cast<int>(s_.water_mesh->IndexCount() / 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }

  struct SpriteRun {
    const Texture* texture;
    BlendMode blend;
    std::size_t first;
    std::size_t count;
  };

  void AddQuad(const glm::vec3& centre, const glm::vec3& right, const glm::vec3& up,
               const glm::vec4& uv, const glm::vec4& colour) {
    glm::u8vec4 c = glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f);
    SpriteVertex a{centre - right - up, {uv.x, uv.w}, c};
    SpriteVertex b{centre + right - up, {uv.z, uv.w}, c};
    SpriteVertex d{centre + right + up, {uv.z, uv.y}, c};
    SpriteVertex e{centre - right + up, {uv.x, uv.y}, c};
    s_.sprite_vertices.insert(s_.sprite_vertices.end(), {a, b, d, a, d, e});
  }

  void DrawSpritesAndParticles() {
    s_.sprite_vertices.clear();
    std::vector<SpriteRun> runs;
    glm::vec3 right = camera_.Right();
    glm::vec3 up = camera_.Up();
    const float reach = s_.quality.draw_distance;

    struct Placed {
      const SpriteInstance* sprite;
      float distance;
    };
    std::vector<Placed> placed;
    world_.Sprites().ForEach([&](const SpriteInstance& sprite) {
      if (!sprite.visible) return;
      float distance = glm::distance(sprite.position, camera_.position);
      float radius = std::max(sprite.size.x, sprite.size.y);
      if (distance > reach || !frustum_.Intersects(sprite.position, radius)) return;
      placed.push_back({&sprite, distance});
    });
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    auto open_run = [&](const Texture* texture, BlendMode blend) {
      std::size_t first = s_.sprite_vertices.size();
      if (!runs.empty() && runs.back().texture == texture && runs.back().blend == blend) return;
      runs.push_back({texture, blend, first, 0});
    };
    for (const Placed& entry : placed) {
      const SpriteInstance& sprite = *entry.sprite;
      const Texture* texture = sprite.texture ? sprite.texture.get() : s_.white.get();
      open_run(texture, sprite.blend);
      glm::vec3 r = sprite.billboard ? right : glm::vec3(1, 0, 0);
      glm::vec3 u = sprite.billboard ? up : glm::vec3(0, 0, 1);
      AddQuad(sprite.position, r * sprite.size.x * 0.5f, u * sprite.size.y * 0.5f, sprite.uv,
              sprite.colour);
      runs.back().count = s_.sprite_vertices.size() - runs.back().first;
    }
    world_.Emitters().ForEach([&](const ParticleSystem& emitter) {
      if (!emitter.visible || emitter.particles.empty()) return;
      if (glm::distance(emitter.position, camera_.position) > reach) return;
      const ParticleSettings& settings = emitter.settings;
      const Texture* texture = settings.texture ? settings.texture.get() : s_.soft_dot.get();
      open_run(texture, settings.blend);
      for (const Particle& particle : emitter.particles) {
        float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        float half = glm::mix(settings.start_size, settings.end_size, t) * 0.5f;
        glm::vec4 colour = glm::mix(settings.start_colour, settings.end_colour, t);
        AddQuad(particle.position, right * half, up * half, {0, 0, 1, 1}, colour);
      }
      runs.back().count = s_.sprite_vertices.size() - runs.back().first;
    });
    if (runs.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, s_.sprite_buffer);
    std::size_t bytes = s_.sprite_vertices.size() * sizeof(SpriteVertex);
    if (bytes > s_.sprite_capacity) {
      s_.sprite_capacity = bytes * 3 / 2;
      glBufferData(GL_ARRAY_BUFFER, s_.sprite_capacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, s_.sprite_vertices.data());
    GLuint p = s_.sprite;
    glUseProgram(p);
    glUniformMatrix4fv(glGetUniformLocation(p, "u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(s_.view_projection));
    glUniform3fv(glGetUniformLocation(p, "u_camera"), 1, glm::value_ptr(s_.camera_position));
    glUniform3fv(glGetUniformLocation(p, "u_fog_colour"), 1, glm::value_ptr(world_.fog.colour));
    glm::vec3 fog = FogRange();
    glUniform3fv(glGetUniformLocation(p, "u_fog"), 1, glm::value_ptr(fog));
    glUniform1i(glGetUniformLocation(p, "u_texture"), 0);
    GLint coverage = glGetUniformLocation(p, "u_coverage");
    GLint additive = glGetUniformLocation(p, "u_additive");
    glBindVertexArray(s_.sprite_vao);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (const SpriteRun& run : runs) {
      if (run.count == 0) continue;
      bool add = run.blend == BlendMode::Additive;
      if (add) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      glUniform1i(additive, add ? 1 : 0);
      glUniform1i(coverage, run.texture->Format() == TextureFormat::Alpha8 ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, run.texture->Id());
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
      ++s_.stats.draw_calls;
      s_.stats.triangles += static_cast<int>(run.count / 3);
    }
  }

  void Present() {
    glBindVertexArray(0);
    if (!s_.scene) return;
    if (s_.hold_picture) {
      // Set the drawing threads to work on the picture while the caller does its own.
      glFlush();
      s_.held = size_;
      return;
    }
    Blit(s_, size_);
  }

 public:
  /// Scales the picture drawn at the preset's resolution up onto the window.
  static void Blit(Renderer::State& s, glm::ivec2 size) {
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(s.blit);
    glUniform1i(glGetUniformLocation(s.blit, "u_texture"), 0);
    glBindTexture(GL_TEXTURE_2D, s.scene->Colour()->Id());
    glBindVertexArray(s.empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++s.stats.draw_calls;
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
  }

 private:
  Renderer::State& s_;
  const RenderWorld& world_;
  const CameraView& camera_;
  glm::ivec2 size_;
  glm::ivec2 scene_size_{0};
  Frustum frustum_;
  std::size_t opaque_first_ = 0, blended_first_ = 0, casters_first_ = 0;
};

}  // namespace

Renderer::Renderer() : state_(std::make_unique<State>()) {}

Renderer::~Renderer() {
  for (auto& [variant, program] : state_->lit) DeleteProgram(program.id);
  for (auto& [lighting, program] : state_->water) DeleteProgram(program);
  for (GLuint program : {state_->sky, state_->sprite, state_->blit}) DeleteProgram(program);
  glDeleteVertexArrays(1, &state_->empty_vao);
  glDeleteVertexArrays(1, &state_->sprite_vao);
  for (GLuint buffer : {state_->instance_buffer, state_->sprite_buffer}) {
    glDeleteBuffers(1, &buffer);
  }
  if (state_->frame_drawn) glDeleteSync(state_->frame_drawn);
}

std::unique_ptr<Renderer> Renderer::Create() {
  std::unique_ptr<Renderer> renderer(new Renderer());
  if (!renderer->state_->Build()) {
    Log::Error("The renderer cannot start: its shaders do not build on this driver");
    return nullptr;
  }
  return renderer;
}

void Renderer::SetQuality(QualityLevel level) { SetQuality(QualityPreset(level)); }
void Renderer::SetQuality(const QualitySettings& settings) { state_->quality = settings; }
const QualitySettings& Renderer::Quality() const { return state_->quality; }
const FrameStats& Renderer::Stats() const { return state_->stats; }
void Renderer::Finish() {
  Present();
  glFinish();
}

void Renderer::HoldPicture(bool hold) {
  if (!hold) Present();
  state_->hold_picture = hold;
}

void Renderer::Present() {
  if (!state_->held) return;
  const glm::ivec2 size = *state_->held;
  state_->held.reset();
  if (state_->scene) Frame::Blit(*state_, size);
}

void Renderer::EndFrame() {
  // A driver that draws on threads of its own keeps the binned work of each picture until its
  // threads are done with it, and takes new pictures as fast as they come. Where nothing waits
  // for the picture (no window to swap, or a swap that does not block), it falls ever further
  // behind and its memory grows with the lag. Waiting for the frame before this one lets the
  // driver draw this frame while the next is prepared, and no further.
  constexpr GLuint64 kLongestWait = 2'000'000'000;  // nanoseconds
  GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (state_->frame_drawn) {
    glClientWaitSync(state_->frame_drawn, 0, kLongestWait);
    glDeleteSync(state_->frame_drawn);
  }
  state_->frame_drawn = drawn;
}

void Renderer::Render(const RenderWorld& world, CameraView camera, glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return;
  Present();
  camera.viewport = glm::vec2(size);
  camera.far_plane = std::min(camera.far_plane, state_->quality.draw_distance);
  Frame(*state_, world, camera, size).Run();
}

void Renderer::Clear(glm::ivec2 size, const glm::vec4& colour) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  glClearColor(colour.r, colour.g, colour.b, colour.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace Engine
