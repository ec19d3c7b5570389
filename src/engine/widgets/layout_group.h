#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/registered.h"

namespace Engine {

template <typename T>
class Schema;
class RectTransform;
class World;

/// Places its active children, from its top-left corner. It arranges them again only when the
/// set of active children, one of their sizes, or its own rectangle changed.
class LayoutGroup : public Component, public Registered<LayoutGroup> {
 public:
  /// Left, top, right, bottom.
  glm::vec4 padding{0};
  /// Across the main direction: start (0), centre (1) or end (2).
  int child_alignment = 0;
  /// Grows or shrinks the group to hold its children (along a stack, or a grid's height).
  bool fit_content = false;

  static void Describe(Schema<LayoutGroup>& schema);

  /// Arranges the children if anything they depend on changed; true when it did.
  bool Refresh();
  /// Arranges the groups of a world that need it, inner groups first; true when one did.
  static bool RefreshAll(World& world);

 protected:
  virtual void Arrange(const std::vector<RectTransform*>& children, RectTransform& own) = 0;
  static void PlaceChild(RectTransform& child, glm::vec2 top_left, glm::vec2 size);

 private:
  std::size_t Signature(const std::vector<RectTransform*>& children,
                        const RectTransform& own) const;
  std::vector<RectTransform*> ActiveChildren() const;

  std::size_t signature_ = 0;
};

/// Children one after another, down (vertical) or across.
class Stack : public LayoutGroup {
 public:
  bool vertical = true;
  float spacing = 0;
  /// Children take the group's whole width (vertical) or height (horizontal), less padding.
  bool stretch_children = false;

  static void Describe(Schema<Stack>& schema);

 protected:
  void Arrange(const std::vector<RectTransform*>& children, RectTransform& own) override;
};

class VerticalStack : public Stack {
 public:
  VerticalStack() { vertical = true; }
  static void Describe(Schema<VerticalStack>& schema);
};

class HorizontalStack : public Stack {
 public:
  HorizontalStack() { vertical = false; }
  static void Describe(Schema<HorizontalStack>& schema);
};

/// Children in rows of equal cells, left to right and top to bottom.
class Grid : public LayoutGroup {
 public:
  glm::vec2 cell_size{100, 100};
  glm::vec2 spacing{0};
  /// Cells in a row; 0 fits as many as the width holds.
  int columns = 0;

  static void Describe(Schema<Grid>& schema);

  int ColumnCount(float width) const;

 protected:
  void Arrange(const std::vector<RectTransform*>& children, RectTransform& own) override;
};

}  // namespace Engine
