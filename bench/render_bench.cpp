// One drawn frame of a colony at 1280x720 on each quality preset: rolling terrain, a river, forty
// buildings, a hundred and fifty palms and a hundred walking figures, with the shadow pass. And
// one of a battle at the default preset: two hundred fighters of mixed kinds, a fifth of them on
// horseback, closing on each other over the sand, seen from behind the hero. Uses the shipped
// models where they are, and stand-in shapes of the same size where not.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/model.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain_grid.h"
#include "engine/render/window.h"

#include "content_dir.h"

namespace {

using namespace Engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// A ball of about `triangles` triangles, standing on the ground.
MeshData Ball(int triangles, float radius) {
  int rings = std::max(3, static_cast<int>(std::sqrt(triangles / 2.0f)));
  MeshData mesh;
  for (int ring = 0; ring <= rings; ++ring) {
    float v = static_cast<float>(ring) / rings * 3.14159265f;
    for (int step = 0; step <= rings; ++step) {
      float u = static_cast<float>(step) / rings * 6.2831853f;
      Vertex vertex;
      vertex.normal = {std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
      vertex.position = vertex.normal * radius + glm::vec3(0, radius, 0);
      mesh.vertices.push_back(vertex);
    }
  }
  for (int ring = 0; ring < rings; ++ring) {
    for (int step = 0; step < rings; ++step) {
      auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (rings + 1) + s); };
      mesh.indices.insert(mesh.indices.end(),
                          {at(ring, step), at(ring + 1, step), at(ring, step + 1),
                           at(ring + 1, step), at(ring + 1, step + 1), at(ring, step + 1)});
    }
  }
  return mesh;
}

/// The shipped model, or a stand-in of about as many triangles.
std::shared_ptr<const Model> ModelOr(const std::string& name, int triangles, float radius) {
  std::string path = Vessaro::Bench::ContentDir() + "/models/" + name;
  if (std::filesystem::exists(path)) {
    if (auto model = Model::Load(path)) return model;
  }
  return Model::FromMesh(Ball(triangles, radius), Material{});
}

struct Colony {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  RenderWorld world;
  CameraView camera;
  std::vector<RenderHandle> figures;
  std::shared_ptr<const Model> figure;

  Colony() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    settings.vsync = false;
    settings.allow_offscreen = true;
    window = Window::Open(settings);
    if (window) renderer = Renderer::Create();
    if (!renderer) return;
    Build();
  }

  void Build() {
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> spread(-70, 70);
    std::uniform_real_distribution<float> turn(0, 6.2831853f);

    auto terrain = std::make_shared<TerrainGrid>(201, 201, 2.0f, glm::vec3(-200, 0, -200));
    terrain->AddLayer({0.85f, 0.74f, 0.52f, 1});
    int green = terrain->AddLayer({0.45f, 0.58f, 0.30f, 1});
    for (int row = 0; row < terrain->Rows(); ++row) {
      for (int column = 0; column < terrain->Columns(); ++column) {
        float x = column * 0.06f, z = row * 0.05f;
        terrain->SetHeight(column, row, std::sin(x) * std::cos(z) * 2.5f + std::sin(x * 0.3f) * 4);
        float river = std::abs(row - 130.0f);
        terrain->SetWeight(green, column, row, std::max(0.0f, 1 - river / 12));
      }
    }
    world.SetTerrain(terrain);
    world.water.enabled = true;
    world.water.height = 0.5f;
    world.water.min = {-200, 50};
    world.water.max = {200, 70};

    auto place = [&](const std::shared_ptr<const Model>& model, glm::vec3 at) {
      MeshInstance instance;
      instance.model = model;
      at.y = terrain->HeightAt(at.x, at.z);
      instance.transform = glm::rotate(glm::translate(glm::mat4(1), at), turn(random), {0, 1, 0});
      return world.AddMesh(instance);
    };
    auto house = ModelOr("house.glb", 1500, 4);
    auto bakery = ModelOr("bakery.glb", 1500, 4);
    for (int i = 0; i < 40; ++i) place(i % 2 ? house : bakery, {spread(random), 0, spread(random)});
    auto palm = ModelOr("date_palm.glb", 500, 1.5f);
    for (int i = 0; i < 150; ++i) place(palm, {spread(random) * 1.4f, 0, spread(random) * 1.4f});
    figure = ModelOr("colonist_man.glb", 500, 0.5f);
    for (int i = 0; i < 100; ++i)
      figures.push_back(place(figure, {spread(random), 0, spread(random)}));

    ParticleSystem smoke;
    smoke.position = {5, 4, 5};
    smoke.settings.rate = 30;
    smoke.settings.blend = BlendMode::Transparent;
    world.AddEmitter(smoke);

    camera.viewport = {kWidth, kHeight};
    camera.position = {0, 38, -42};
    camera.LookAt({0, 0, 0});
  }

  /// Poses every figure as the animator would, one clip sample each.
  void Animate(float time) {
    if (!figure->skeleton || figure->clips.empty()) return;
    const AnimationClip& walk =
        *(figure->FindClip("walk") ? figure->FindClip("walk") : figure->clips.front().get());
    SkeletonPose pose = figure->skeleton->RestPose();
    std::vector<glm::mat4> joints;
    for (std::size_t i = 0; i < figures.size(); ++i) {
      walk.Sample(std::fmod(time + i * 0.1f, walk.length), pose);
      figure->skeleton->ModelMatrices(pose, joints);
      figure->skeleton->Palette(joints, world.Mesh(figures[i])->palette);
    }
  }
};

Colony& TheColony() {
  static Colony colony;
  return colony;
}

/// The processor time of every thread of the process so far, the software driver's included,
/// which other load on the machine stretches less than the wall time.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// Times frames of a scene, posed by its own `Animate` and drawn through the given renderer, and
/// reports what the last one drew and the 99th-percentile frame; keeps the last picture under
/// `picture` when asked to.
template <typename Scene>
void TimeFrames(benchmark::State& state, Renderer& renderer, Scene& scene,
                const std::string& picture) {
  std::vector<double> frames;
  float time = 0;
  const double cpu_before = ProcessCpuMs();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    time += 1.0f / 60;
    scene.Animate(time);
    scene.world.Update(1.0f / 60);
    renderer.Render(scene.world, scene.camera, {kWidth, kHeight});
    renderer.Finish();
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count());
    frames.push_back(spent.count() * 1000);
  }
  const double cpu_spent = ProcessCpuMs() - cpu_before;
  std::sort(frames.begin(), frames.end());
  // VESSARO_BENCH_PICTURES names a folder for the last frame of each run, to look at.
  if (const char* folder = std::getenv("VESSARO_BENCH_PICTURES"); folder && *folder) {
    std::filesystem::create_directories(folder);
    ReadFramebuffer(0, 0, kWidth, kHeight).SavePng(std::string(folder) + "/" + picture + ".png");
  }
  const FrameStats& stats = renderer.Stats();
  state.counters["triangles"] = stats.triangles;
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["instances"] = stats.instances_drawn;
  state.counters["far_versions"] = stats.far_versions;
  state.counters["p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
  state.counters["cpu_ms"] = frames.empty() ? 0 : cpu_spent / frames.size();
}

void RenderFrame(benchmark::State& state) {
  Colony& colony = TheColony();
  if (!colony.renderer) {
    state.SkipWithError("no OpenGL ES 3.0 context");
    return;
  }
  colony.renderer->SetQuality(static_cast<QualityLevel>(state.range(0)));
  TimeFrames(state, *colony.renderer, colony, "frame_" + std::to_string(state.range(0)));
}

/// The battlefield: even sand closed by dunes, rocks and scrub, and the two armies.
struct Battlefield {
  static constexpr int kFighters = 200;
  static constexpr int kDefaultQuality = 2;

  RenderWorld world;
  CameraView camera;
  struct Fighter {
    RenderHandle handle;
    std::shared_ptr<const Model> model;
    const char* clip;
  };
  std::vector<Fighter> fighters;

  Battlefield() {
    std::mt19937 random(1187);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::uniform_real_distribution<float> anywhere(-150, 150);

    auto terrain = std::make_shared<TerrainGrid>(201, 201, 2.0f, glm::vec3(-200, 0, -200));
    terrain->AddLayer({0.86f, 0.76f, 0.56f, 1});
    int ochre = terrain->AddLayer({0.77f, 0.58f, 0.35f, 1});
    for (int row = 0; row < terrain->Rows(); ++row) {
      for (int column = 0; column < terrain->Columns(); ++column) {
        float x = column * 2.0f - 200, z = row * 2.0f - 200;
        float r = std::sqrt(x * x + z * z);
        float rise = std::clamp((r - 70) / 110, 0.0f, 1.0f);
        terrain->SetHeight(column, row,
                           rise * rise * 18 + std::sin(x * 0.1f) * std::cos(z * 0.08f) * 0.4f);
        terrain->SetWeight(ochre, column, row, rise);
      }
    }
    world.SetTerrain(terrain);

    auto place = [&](const std::shared_ptr<const Model>& model, glm::vec3 at, float yaw) {
      MeshInstance instance;
      instance.model = model;
      at.y = terrain->HeightAt(at.x, at.z);
      instance.transform = glm::rotate(glm::translate(glm::mat4(1), at), yaw, {0, 1, 0});
      return world.AddMesh(instance);
    };
    auto rock = ModelOr("rock_large.glb", 300, 2);
    auto bush = ModelOr("bush_dry.glb", 200, 0.8f);
    for (int i = 0; i < 40; ++i) {
      glm::vec3 at(anywhere(random), 0, anywhere(random));
      if (std::abs(at.x) < 45 && std::abs(at.z) < 45) continue;
      place(i % 3 ? bush : rock, at, at.x);
    }

    // Foot soldiers of four kinds and riders on horses, the army facing +z, the enemy -z, in rows
    // a unit apart, the fronts two units from each other.
    const char* kinds[] = {"soldier_swordsman.glb", "soldier_spearman.glb", "soldier_archer.glb",
                           "soldier_axeman.glb"};
    std::vector<std::shared_ptr<const Model>> foot;
    for (const char* kind : kinds) foot.push_back(ModelOr(kind, 500, 0.5f));
    auto rider = ModelOr("soldier_cavalry.glb", 500, 0.5f);
    auto horse = ModelOr("horse.glb", 600, 1);
    for (int i = 0; i < kFighters; ++i) {
      const bool enemy = i % 2 == 1;
      const int index = i / 2;
      const int rank = index / 25;
      const float x = (index % 25) - 12.0f + jitter(random);
      const float depth = 1.0f + static_cast<float>(rank) * 1.2f;
      const float z = enemy ? depth : -depth;
      const float yaw = enemy ? 3.14159265f : 0;
      const bool mounted = index % 5 == 4;
      if (mounted) {
        fighters.push_back({place(horse, {x, 0, z * 1.6f}, yaw), horse, "run"});
        glm::vec3 seat(x, 1.05f, z * 1.6f);
        MeshInstance instance;
        instance.model = rider;
        instance.transform = glm::rotate(
            glm::translate(glm::mat4(1), seat + glm::vec3(0, terrain->HeightAt(x, z * 1.6f), 0)),
            yaw, {0, 1, 0});
        fighters.push_back({world.AddMesh(instance), rider, "ride"});
      } else {
        const auto& model = foot[static_cast<std::size_t>(i % 4)];
        fighters.push_back({place(model, {x, 0, z}, yaw), model, i % 3 ? "strike" : "walk"});
      }
    }

    camera.viewport = {kWidth, kHeight};
    camera.position = {0, 4.2f, -16};
    camera.LookAt({0, 1.2f, 4});
  }

  /// Poses every fighter as its animator would, one clip sample each.
  void Animate(float time) {
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      const Fighter& fighter = fighters[i];
      const Model& model = *fighter.model;
      if (!model.skeleton || model.clips.empty()) continue;
      const AnimationClip* clip = model.FindClip(fighter.clip);
      if (!clip) clip = model.clips.front().get();
      SkeletonPose pose = model.skeleton->RestPose();
      std::vector<glm::mat4> joints;
      clip->Sample(std::fmod(time + i * 0.07f, clip->length), pose);
      model.skeleton->ModelMatrices(pose, joints);
      model.skeleton->Palette(joints, world.Mesh(fighter.handle)->palette);
    }
  }
};

void RenderBattle(benchmark::State& state) {
  Colony& colony = TheColony();
  if (!colony.renderer) {
    state.SkipWithError("no OpenGL ES 3.0 context");
    return;
  }
  static Battlefield field;
  colony.renderer->SetQuality(static_cast<QualityLevel>(Battlefield::kDefaultQuality));
  TimeFrames(state, *colony.renderer, field, "battle");
  state.counters["fighters"] = Battlefield::kFighters;
}

BENCHMARK(RenderBattle)->Name("Render/Battle")->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(RenderFrame)
    ->Name("Render/Frame")
    ->ArgName("quality")
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
