#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

template <typename T>
class Registered;

/// Whether a registered instance belongs to a template's prototype rather than to a scene.
template <typename T>
bool IsHeldPrototype(const T* item) {
  if constexpr (requires { item->IsPrototype(); }) {
    return item->IsPrototype();
  } else {
    return false;
  }
}

/// The live instances of one class in creation order. Safe to change while it is walked: an
/// instance removed mid-walk is skipped, one added mid-walk is visited at the end.
template <typename T>
class Registry {
 public:
  using Entry = Registered<T>*;

  class Iterator {
   public:
    Iterator(Registry* registry, std::size_t index) : registry_(registry), index_(index) { Skip(); }
    T* operator*() const { return static_cast<T*>(registry_->items_[index_]); }
    Iterator& operator++() {
      ++index_;
      // Instances lie about memory in no order of the list; a walk over many asks early for the
      // one it reaches a few steps on.
      constexpr std::size_t kAhead = 8;
      if (index_ + kAhead < registry_->items_.size())
        __builtin_prefetch(registry_->items_[index_ + kAhead]);
      Skip();
      return *this;
    }
    bool operator!=(const Iterator&) const { return index_ < registry_->items_.size(); }

   private:
    void Skip() {
      while (index_ < registry_->items_.size() && !registry_->Live(registry_->items_[index_])) {
        ++index_;
      }
    }
    Registry* registry_;
    std::size_t index_;
  };

  /// A walk over the live instances; holds compaction off while it exists.
  class View {
   public:
    explicit View(Registry* registry) : registry_(registry) { ++registry_->walkers_; }
    View(const View& other) : registry_(other.registry_) { ++registry_->walkers_; }
    View& operator=(const View&) = delete;
    ~View() {
      --registry_->walkers_;
      registry_->Compact();
    }
    Iterator begin() const { return Iterator(registry_, 0); }
    Iterator end() const { return Iterator(registry_, registry_->items_.size()); }

   private:
    Registry* registry_;
  };

  // Entries are kept as the base, because an instance joins while its own class is not yet built
  // and leaves once it is gone; they are seen as T only while they live.
  void Add(Registered<T>* item) {
    items_.push_back(item);
    ++changes_;
  }
  void Remove(Registered<T>* item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    *found = nullptr;
    ++holes_;
    ++changes_;
    Compact();
  }
  /// Counts every join and leave, so that what was built from the list can tell it changed.
  std::size_t Changes() const { return changes_; }
  View All() { return View(this); }
  std::size_t Count() const {
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), Live));
  }
  /// A copy of the live instances, for callers that must not see later changes.
  std::vector<T*> Snapshot() const {
    std::vector<T*> copy;
    copy.reserve(Count());
    for (Registered<T>* item : items_) {
      if (Live(item)) copy.push_back(static_cast<T*>(item));
    }
    return copy;
  }

 private:
  // Prototypes register like any instance (they are built the same way) but are never listed.
  static bool Live(Registered<T>* item) { return item && !IsHeldPrototype(static_cast<T*>(item)); }

  void Compact() {
    if (walkers_ > 0 || holes_ == 0) return;
    std::erase(items_, nullptr);
    holes_ = 0;
  }

  std::vector<Registered<T>*> items_;
  std::size_t holes_ = 0;
  std::size_t changes_ = 0;
  int walkers_ = 0;
};

/// Gives a class its list of live instances: derive from Registered<Self>.
template <typename T>
class Registered {
 public:
  static typename Registry<T>::View All() { return List().All(); }
  static std::size_t Count() { return List().Count(); }
  static std::vector<T*> Snapshot() { return List().Snapshot(); }
  static Registry<T>& List() {
    // Never destroyed: objects held in statics (template prototypes, a test's scene) may leave
    // the list while the program ends, after function statics made before them are gone.
    static Registry<T>* registry = new Registry<T>();
    return *registry;
  }

 protected:
  Registered() { List().Add(this); }
  Registered(const Registered&) : Registered() {}
  Registered& operator=(const Registered&) = default;
  ~Registered() { List().Remove(this); }
};

}  // namespace Engine
