// The interface of a colony at play: the HUD (resources, clock and speeds, tool bar, notice feed)
// with one panel open (tabs, a scrolling grid of 48 storage slots, a slider and a close button).
// One iteration is a 1/60 s frame of the interface with the pointer sweeping over it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/widgets/widgets.h"

namespace {

using Engine::SceneObject;

constexpr float kFrame = 1.0f / 60;

// Builds the whole interface in its constructor, under one Canvas root. ui is constructed from
// world, so world has to be declared before it. counts holds plain pointers, valid only while
// those labels stay in the scene.
class Hud {
 public:
  Hud() {
    root_ = world.CreateObject("Canvas");
    root_->AddComponent<Engine::RectTransform>();
    root_->AddComponent<Engine::Canvas>();
    BuildTopBar();
    BuildToolBar();
    BuildFeed();
    BuildPanel();
  }

  std::size_t CountObjects() const { return Count(root_); }

  Engine::World world;
  Engine::UiSystem ui{world};
  std::vector<Engine::Label*> counts;

 private:
  // Depth-first count that starts at 1 for the object itself, so a leaf gives 1 and CountObjects
  // includes the root.
  static std::size_t Count(const SceneObject* object) {
    std::size_t total = 1;
    for (const auto& child : object->Children()) total += Count(child.get());
    return total;
  }

  // One point serves as both anchors and as the pivot, so position is the offset from that point
  // of the parent to the same point of the child. The clock, with {1, 1} and {-8, -56}, has its
  // top right corner 8 left of and 56 below the root's.
  SceneObject* Rect(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size) {
    SceneObject* made = world.scene().CreateObject(name, parent);
    auto* rect = made->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetPosition(position);
    rect->SetSize(size);
    return made;
  }
  Engine::Label* Text(SceneObject* parent, const std::string& text) {
    SceneObject* holder = world.scene().CreateObject("Label", parent);
    holder->AddComponent<Engine::RectTransform>()->Stretch({4, 2, 4, 2});
    auto* label = holder->AddComponent<Engine::Label>();
    label->SetText(text);
    return label;
  }
  SceneObject* ButtonAt(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, const std::string& caption) {
    SceneObject* made = Rect(parent, name, anchor, position, size);
    made->AddComponent<Engine::UiImage>()->sprite = "button";
    made->AddComponent<Engine::Button>()->onClick.Subscribe([] {});
    if (!caption.empty()) Text(made, caption);
    return made;
  }

  void BuildTopBar() {
    SceneObject* bar = Rect(root_, "Resources", {0, 1}, {0, 0}, {1280, 48});
    bar->AddComponent<Engine::UiImage>()->sprite = "panel_wood";
    // Entries are created at {0, 0} because the stack sets them side by side: 12 of 96 with 11
    // gaps of 4 take 1196 of the bar's 1280.
    bar->AddComponent<Engine::HorizontalStack>()->spacing = 4;
    for (int i = 0; i < 12; ++i) {
      SceneObject* entry = Rect(bar, "Item", {0, 1}, {0, 0}, {96, 44});
      entry->AddComponent<Engine::PointerEvents>();
      SceneObject* icon = Rect(entry, "Icon", {0, 0.5f}, {2, 0}, {40, 40});
      icon->AddComponent<Engine::UiImage>()->sprite = "icons/item.png";
      // Only these twelve labels are kept for the benchmarks to rewrite. Both pick one by a modulo
      // of counts.size(), so the list must not be empty.
      counts.push_back(Text(entry, std::to_string(i * 17)));
    }
    SceneObject* clock = Rect(root_, "Clock", {1, 1}, {-8, -56}, {220, 44});
    clock->AddComponent<Engine::UiImage>();
    Text(clock, "Day 12, 14:00");
    for (int i = 0; i < 4; ++i)
      ButtonAt(root_, "Speed", {1, 1}, {-8.0f - 52 * i, -104}, {48, 48}, "");
  }

  void BuildToolBar() {
    SceneObject* tools = Rect(root_, "Tools", {0, 0.5f}, {8, 0}, {64, 8 * 60});
    tools->AddComponent<Engine::VerticalStack>()->spacing = 4;
    for (int i = 0; i < 8; ++i) ButtonAt(tools, "Tool", {0, 1}, {0, 0}, {56, 56}, "");
  }

  void BuildFeed() {
    SceneObject* view = Rect(root_, "Feed", {1, 0}, {-8, 8}, {320, 240});
    view->AddComponent<Engine::UiImage>()->colour = {0, 0, 0, 0.3f};
    view->AddComponent<Engine::ScrollView>();
    // The 20 notices of 56 with 19 gaps of 4 come to 1196, about five times the view's 240, so
    // there is something to scroll.
    SceneObject* content = Rect(view, "Content", {0, 1}, {0, 0}, {320, 10});
    auto* stack = content->AddComponent<Engine::VerticalStack>();
    stack->fit_content = true;
    stack->spacing = 4;
    for (int i = 0; i < 20; ++i) {
      SceneObject* entry = Rect(content, "Notice", {0, 1}, {0, 0}, {320, 56});
      entry->AddComponent<Engine::UiImage>()->sprite = "feed_entry";
      entry->AddComponent<Engine::Button>();
      Text(entry, "A caravan from Aleppo arrived with <color=#e8b830>12</color> bolts of cloth");
    }
  }

  void BuildPanel() {
    SceneObject* window = Rect(root_, "Storage", {0.5f, 0.5f}, {0, 0}, {760, 560});
    window->AddComponent<Engine::UiImage>()->sprite = "panel";
    window->AddComponent<Engine::CanvasGroup>();
    Text(Rect(window, "Title", {0.5f, 1}, {0, -8}, {400, 48}), "Storage 仓库");
    ButtonAt(window, "Close", {1, 1}, {-8, -8}, {44, 44}, "");
    SceneObject* tabs = Rect(window, "Tabs", {0, 1}, {16, -60}, {728, 48});
    tabs->AddComponent<Engine::ToggleGroup>();
    tabs->AddComponent<Engine::HorizontalStack>()->spacing = 4;
    for (int i = 0; i < 5; ++i) {
      SceneObject* tab = Rect(tabs, "Tab", {0, 1}, {0, 0}, {140, 48});
      tab->AddComponent<Engine::UiImage>()->sprite = "tab";
      auto* toggle = tab->AddComponent<Engine::Toggle>();
      toggle->group = "..";
      Text(tab, "Goods");
    }
    SceneObject* view = Rect(window, "Slots", {0, 1}, {16, -116}, {728, 360});
    view->AddComponent<Engine::UiImage>()->colour = Engine::Colour::Clear();
    view->AddComponent<Engine::ScrollView>();
    SceneObject* grid_object = Rect(view, "Content", {0, 1}, {0, 0}, {728, 10});
    auto* grid = grid_object->AddComponent<Engine::Grid>();
    // Six columns fit the width of 728: 6 * 112 + 5 * 8 = 712, while a seventh would need 832. The
    // 48 slots then fill 8 rows, 952 high in a view of 360.
    grid->cell_size = {112, 112};
    grid->spacing = {8, 8};
    grid->fit_content = true;
    for (int i = 0; i < 48; ++i) {
      SceneObject* slot = Rect(grid_object, "Slot", {0, 1}, {0, 0}, {112, 112});
      slot->AddComponent<Engine::UiImage>()->sprite = "slot";
      slot->AddComponent<Engine::Button>();
      Rect(slot, "Icon", {0.5f, 0.5f}, {0, 6}, {72, 72})->AddComponent<Engine::UiImage>()->sprite =
          "icons/item.png";
      Text(Rect(slot, "Count", {1, 0}, {-4, 4}, {60, 24}), std::to_string(i * 3));
    }
    SceneObject* slider = Rect(window, "Amount", {0.5f, 0}, {0, 24}, {400, 32});
    slider->AddComponent<Engine::UiImage>()->sprite = "slider_track";
    Rect(slider, "Fill", {0, 0}, {0, 0}, {0, 0})->AddComponent<Engine::UiImage>()->sprite =
        "slider_fill";
    Rect(slider, "Handle", {0, 0}, {0, 0}, {32, 32})->AddComponent<Engine::UiImage>()->sprite =
        "slider_handle";
    slider->AddComponent<Engine::Slider>();
  }

  SceneObject* root_ = nullptr;
};

/// The pointer's way over the screen: a slow figure across the panel and the HUD.
glm::vec2 PointerAt(int frame) {
  // One round takes 600 frames, ten seconds at 60 a second. x stays within 80 to 1200 and y within
  // 60 to 660; frame 0 gives (640, 360) and frame 150 about (1200, 360).
  float t = static_cast<float>(frame % 600) / 600.0f * 6.2831853f;
  return {640 + 560 * std::sin(t), 360 + 300 * std::sin(2 * t)};
}

// Reorders the caller's samples: nth_element puts in place only the value a full sort would leave
// at that index, which is cheaper than sorting. 1000 samples give index 990, a single one gives 0,
// and the rounding down keeps the index below the size. No samples give 0.
double Percentile99(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  std::size_t at = samples.size() * 99 / 100;
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                   samples.end());
  return samples[at];
}

void BM_HudFrame(benchmark::State& state) {
  Hud hud;
  // Ten frames run before the timed loop, so the first layout of the new interface is not among
  // the samples.
  for (int i = 0; i < 10; ++i) {
    Engine::UiInput input;
    hud.ui.Update(input, kFrame);
    hud.world.Step(kFrame);
  }
  int frame = 0;
  double hits = 0;
  std::vector<double> samples;
  for (auto _ : state) {
    // Each frame is timed by hand as well, because the 99th percentile needs single samples. The
    // end time is read before push_back runs, so growth of the vector stays out of the sample.
    auto start = std::chrono::steady_clock::now();
    Engine::UiInput input;
    input.pointer = PointerAt(frame);
    // Now and then a press and release, as a player clicks about.
    input.left_down = frame % 90 == 0;
    // Frame 90 presses and frame 95 releases; the pointer moves on in between.
    input.left_up = frame % 90 == 5;
    // One label changes every half second of simulated time: frame 30 rewrites index 1, and frame
    // 360 comes round to index 0.
    if (frame % 30 == 0) hud.counts[frame / 30 % hud.counts.size()]->SetText(std::to_string(frame));
    hud.ui.Update(input, kFrame);
    hud.world.Step(kFrame);
    hits += hud.ui.IsPointerOverUi() ? 1 : 0;
    ++frame;
    samples.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  state.counters["widgets"] = static_cast<double>(hud.CountObjects());
  // Dividing by the iterations turns the hits into a share of frames, from 0 to 1.
  state.counters["over_ui"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
  state.counters["p99_ms"] = Percentile99(samples);
}
BENCHMARK(BM_HudFrame)->Name("Widgets/HudFrame")->Unit(benchmark::kMillisecond);

// Measures drawing alone: input and the world advance once before the loop, and inside it only one
// label's text changes between draws.
void BM_HudDraw(benchmark::State& state) {
  Hud hud;
  Engine::UiInput input;
  hud.ui.Update(input, kFrame);
  hud.world.Step(kFrame);
  Engine::DrawList list;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    hud.counts[static_cast<std::size_t>(frame) % hud.counts.size()]->SetText(std::to_string(frame));
    hud.ui.Draw(list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  // Four vertices make a quad, so 400 vertices count as 100.
  state.counters["quads"] = static_cast<double>(list.vertices().size()) / 4;
  state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_HudDraw)->Name("Widgets/HudDraw")->Unit(benchmark::kMillisecond);

}  // namespace
