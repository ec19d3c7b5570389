#pragma once

#include <utility>

/// Keeps a static list empty while it lives and then gives it back what it held, so that a test
/// that fills the list with entries of its own neither meets nor spoils those of other tests
/// (definitions loaded once a process stay in their lists).
template <typename List>
class EmptiedList {
 public:
  explicit EmptiedList(List& list) : list_(list), kept_(std::exchange(list, List{})) {}
  ~EmptiedList() { list_ = std::move(kept_); }
  EmptiedList(const EmptiedList&) = delete;
  EmptiedList& operator=(const EmptiedList&) = delete;

 private:
  List& list_;
  List kept_;
};
