#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace Vessaro {

/// The positions of a list's members, taken once and sorted into a grid on the ground. Its
/// answers are those of a walk over the whole list in list order: `Nearest` gives the earliest
/// listed accepted member of least distance strictly within range, `Within` the members strictly
/// within range in list order. It holds while no member moves, joins or leaves.
template <typename T>
class PositionGrid {
 public:
  /// `members` yields the list's members in order, `where(member)` their positions.
  template <typename Members, typename Where>
  PositionGrid(Members&& members, Where where) {
    for (T* member : members) {
      if (member) entries_.push_back(Entry{member, where(*member)});
    }
    BuildGrid();
  }

  /// The earliest listed member of least distance strictly within `range` of `pos` that
  /// `accept` takes, or null. `accept` is asked only of members that would win.
  template <typename Accept>
  T* Nearest(const glm::vec3& pos, float range, Accept&& accept) const {
    T* best = nullptr;
    std::size_t best_order = 0;
    float best_distance = range;
    for (const auto& [reach, cell] : CellsByReach(pos, range)) {
      // No member of this cell or of any later one can be nearer than the best, nor as near.
      if (best && reach > best_distance + Slack(best_distance)) break;
      for (std::size_t i = cell_start_[cell]; i < cell_start_[cell + 1]; ++i) {
        const std::size_t order = cell_members_[i];
        const Entry& entry = entries_[order];
        const float distance = glm::distance(pos, entry.position);
        const bool nearer = distance < best_distance;
        const bool earlier_tie = best && distance == best_distance && order < best_order;
        if ((nearer || earlier_tie) && accept(*entry.member)) {
          best = entry.member;
          best_order = order;
          best_distance = distance;
        }
      }
    }
    return best;
  }

  /// The members strictly within `range` of `pos`, in list order.
  std::vector<T*> Within(const glm::vec3& pos, float range) const {
    std::vector<std::size_t> orders;
    // The answer is put in list order at the end: the cells need not come nearest first.
    for (const auto& [reach, cell] : CellsByReach(pos, range, false)) {
      for (std::size_t i = cell_start_[cell]; i < cell_start_[cell + 1]; ++i) {
        const std::size_t order = cell_members_[i];
        if (glm::distance(pos, entries_[order].position) < range) orders.push_back(order);
      }
    }
    std::sort(orders.begin(), orders.end());
    std::vector<T*> found;
    found.reserve(orders.size());
    for (std::size_t order : orders) found.push_back(entries_[order].member);
    return found;
  }

 private:
  struct Entry {
    T* member;
    glm::vec3 position;
  };

  // Cells are squares on the ground (x, z); a pass's searches reach about 100 units.
  static constexpr float kCellSize = 16;
  static constexpr int kMostCellsAcross = 256;

  // Rounding may put a member computed as within a distance a hair outside its cell's reach.
  static float Slack(float distance) { return 0.0001f + distance * 0.00001f; }

  void BuildGrid() {
    if (entries_.empty()) return;
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const Entry& entry : entries_) {
      low = glm::min(low, Ground(entry.position));
      high = glm::max(high, Ground(entry.position));
    }
    origin_ = low;
    const float extent = std::max(high.x - low.x, high.y - low.y);
    cell_ = std::max(kCellSize, extent / (kMostCellsAcross - 1));
    columns_ = static_cast<int>(std::floor((high.x - low.x) / cell_)) + 1;
    rows_ = static_cast<int>(std::floor((high.y - low.y) / cell_)) + 1;
    // Members are counted into their cells, then laid out cell by cell in list order.
    std::vector<std::size_t> cells(entries_.size());
    cell_start_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (std::size_t order = 0; order < entries_.size(); ++order) {
      cells[order] = CellOf(Column(entries_[order].position.x), Row(entries_[order].position.z));
      ++cell_start_[cells[order] + 1];
    }
    for (std::size_t cell = 1; cell < cell_start_.size(); ++cell)
      cell_start_[cell] += cell_start_[cell - 1];
    std::vector<std::size_t> filled(cell_start_.begin(), cell_start_.end() - 1);
    cell_members_.resize(entries_.size());
    for (std::size_t order = 0; order < entries_.size(); ++order)
      cell_members_[filled[cells[order]]++] = order;
  }

  static glm::vec2 Ground(const glm::vec3& position) { return glm::vec2(position.x, position.z); }
  int Column(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - origin_.x) / cell_)), 0, columns_ - 1);
  }
  int Row(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - origin_.y) / cell_)), 0, rows_ - 1);
  }
  std::size_t CellOf(int column, int row) const {
    return static_cast<std::size_t>(row) * columns_ + column;
  }

  /// The cells that may hold a member strictly within range, each with the least ground
  /// distance from `pos` to it, nearest first unless `nearest_first` is false.
  std::vector<std::pair<float, std::size_t>> CellsByReach(const glm::vec3& pos, float range,
                                                          bool nearest_first = true) const {
    std::vector<std::pair<float, std::size_t>> cells;
    if (entries_.empty() || !(range > 0)) return cells;
    const int first_column = Column(pos.x - range);
    const int last_column = Column(pos.x + range);
    const int first_row = Row(pos.z - range);
    const int last_row = Row(pos.z + range);
    for (int row = first_row; row <= last_row; ++row) {
      for (int column = first_column; column <= last_column; ++column) {
        const float reach = Reach(pos, column, row);
        if (reach < range + Slack(range)) cells.emplace_back(reach, CellOf(column, row));
      }
    }
    if (nearest_first) std::sort(cells.begin(), cells.end());
    return cells;
  }

  float Reach(const glm::vec3& pos, int column, int row) const {
    const float low_x = origin_.x + column * cell_;
    const float low_z = origin_.y + row * cell_;
    const float dx = std::max({low_x - pos.x, 0.0f, pos.x - (low_x + cell_)});
    const float dz = std::max({low_z - pos.z, 0.0f, pos.z - (low_z + cell_)});
    return std::sqrt(dx * dx + dz * dz);
  }

  std::vector<Entry> entries_;
  glm::vec2 origin_{0};
  float cell_ = kCellSize;
  int columns_ = 1;
  int rows_ = 1;
  std::vector<std::size_t> cell_start_;
  std::vector<std::size_t> cell_members_;
};

/// A grid of a list's positions for a pass of many searches during which no member moves, joins
/// or leaves (the work assignment). While one is open for a kind, that kind's searches ask it.
template <typename T>
class PositionIndex : public PositionGrid<T> {
 public:
  /// `changes()` counts the list's joins and leaves, so that a list changed since is walked as
  /// usual.
  template <typename Members, typename Where>
  PositionIndex(Members&& members, Where where, std::function<std::size_t()> changes = {})
      : PositionGrid<T>(std::forward<Members>(members), where),
        changes_(std::move(changes)),
        changes_at_build_(changes_ ? changes_() : 0),
        previous_(open_) {
    open_ = this;
  }
  ~PositionIndex() { open_ = previous_; }
  PositionIndex(const PositionIndex&) = delete;
  PositionIndex& operator=(const PositionIndex&) = delete;

  /// The index open for this kind whose list has not changed since it was built, or null.
  static const PositionIndex* Current() { return open_ && open_->Unchanged() ? open_ : nullptr; }

 private:
  bool Unchanged() const { return !changes_ || changes_() == changes_at_build_; }

  std::function<std::size_t()> changes_;
  std::size_t changes_at_build_;
  const PositionIndex* previous_;
  static inline const PositionIndex* open_ = nullptr;
};

}  // namespace Vessaro
