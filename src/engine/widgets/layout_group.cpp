/*
 * Places a group's active children by writing their anchors, pivot, position and size. A refresh
 * hashes what the arrangement depends on and stops if the hash equals the one it kept; otherwise
 * the concrete group arranges, and may then resize itself to its content. Coordinates run right
 * and down from the group's top-left corner until a child is placed.
 */
#include "engine/widgets/layout_group.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/scene.h"
#include "engine/widgets/rect_transform.h"

namespace Engine {
namespace {

void Mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

std::size_t HashFloat(float value) { return std::hash<float>()(value); }

}  // namespace

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
  std::vector<RectTransform*> children;
  for (const auto& child : object().Children()) {
    if (!child->activeSelf() || child->IsBeingDestroyed()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
  }
  return children;
}

// Children count in order and by address, so swapping two of them arranges again. Their positions
// are left out, and so are the group's own fields such as padding: changing one of those alone
// does not arrange.
std::size_t LayoutGroup::Signature(const std::vector<RectTransform*>& children,
                                   const RectTransform& own) const {
  std::size_t seed = own.stamp();
  Mix(seed, children.size());
  for (const RectTransform* child : children) {
    Mix(seed, std::hash<const void*>()(child));
    Mix(seed, HashFloat(child->size().x));
    Mix(seed, HashFloat(child->size().y));
  }
  return seed;
}

bool LayoutGroup::Refresh() {
  RectTransform* own = GetComponent<RectTransform>();
  if (!own || !IsActiveAndEnabled()) return false;
  auto children = ActiveChildren();
  if (Signature(children, *own) == signature_) return false;
  Arrange(children, *own);
  // Taken after arranging, so that a group that fits its content settles in one pass.
  signature_ = Signature(children, *own);
  return true;
}

bool LayoutGroup::RefreshAll(World& world) {
  auto groups = Snapshot();
  // A fitted inner group changes its own size, which the outer group's signature includes, so the
  // inner one has to settle first.
  std::reverse(groups.begin(), groups.end());
  bool changed = false;
  for (LayoutGroup* group : groups) {
    if (&group->world() == &world) changed = group->Refresh() || changed;
  }
  return changed;
}

// Anchors that meet in one corner have no span, so `size` is the child's whole size; y is negated
// because rectangles count upwards.
void LayoutGroup::PlaceChild(RectTransform& child, glm::vec2 top_left, glm::vec2 size) {
  child.SetAnchors({0, 1}, {0, 1});
  child.SetPivot({0, 1});
  child.SetPosition({top_left.x, -top_left.y});
  child.SetSize(size);
}

void Stack::Arrange(const std::vector<RectTransform*>& children, RectTransform& own) {
  const glm::vec2 area = own.RectSize();
  const int main = vertical ? 1 : 0;
  const int cross = 1 - main;
  const glm::vec2 lead{padding.x, padding.y};
  const float room = area[cross] - (vertical ? padding.x + padding.z : padding.y + padding.w);
  float along = lead[main];
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    glm::vec2 size = child.size();
    if (stretch_children) size[cross] = room;
    glm::vec2 at;
    at[main] = along;
    // With 200 of room and a child of 80, the offset is 0, 60 or 120 for alignment 0, 1 or 2.
    at[cross] = lead[cross] + (room - size[cross]) * 0.5f * static_cast<float>(child_alignment);
    PlaceChild(child, at, size);
    along += size[main] + (i + 1 < children.size() ? spacing : 0);
  }
  if (fit_content) {
    glm::vec2 size = own.size();
    float trail = vertical ? padding.w : padding.z;
    // The anchors' span is part of the laid-out size; fit only what `size` adds to it.
    size[main] = along + trail - (area[main] - own.size()[main]);
    own.SetSize(size);
  }
}

int Grid::ColumnCount(float width) const {
  if (columns > 0) return columns;
  // A row of n cells has n - 1 gaps, so one gap is added to the room: 320 wide with cells of 100
  // and gaps of 10 gives 330 / 110 = 3 columns.
  float room = width - padding.x - padding.z + spacing.x;
  return std::max(1, static_cast<int>(std::floor(room / std::max(1.0f, cell_size.x + spacing.x))));
}

void Grid::Arrange(const std::vector<RectTransform*>& children, RectTransform& own) {
  const glm::vec2 area = own.RectSize();
  const int count = ColumnCount(area.x);
  const float block =
      static_cast<float>(count) * cell_size.x + static_cast<float>(count - 1) * spacing.x;
  const float room = area.x - padding.x - padding.z;
  // A block wider than the room starts at the left padding instead of at a negative offset.
  const float left =
      padding.x + std::max(0.0f, room - block) * 0.5f * static_cast<float>(child_alignment);
  for (std::size_t i = 0; i < children.size(); ++i) {
    int column = static_cast<int>(i) % count;
    int row = static_cast<int>(i) / count;
    glm::vec2 at{left + static_cast<float>(column) * (cell_size.x + spacing.x),
                 padding.y + static_cast<float>(row) * (cell_size.y + spacing.y)};
    PlaceChild(*children[i], at, cell_size);
  }
  if (fit_content) {
    // Rounded up, so that a part-filled row counts: 7 children in 3 columns take 3 rows.
    int rows = children.empty() ? 0 : (static_cast<int>(children.size()) + count - 1) / count;
    float height = padding.y + padding.w + static_cast<float>(rows) * cell_size.y +
                   static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    glm::vec2 size = own.size();
    size.y = height - (area.y - own.size().y);
    own.SetSize(size);
  }
}

}  // namespace Engine
