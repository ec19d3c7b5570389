#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/object.h"

namespace Engine {

using SubscriptionId = std::uint64_t;

/// A multicast callback. Subscribers are called in subscription order; subscribing or leaving in
/// mid-call is allowed (a subscriber added during a raise is first called by the next raise), and a
/// subscriber bound to an owner is dropped when the owner dies.
template <typename... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  SubscriptionId Subscribe(Callback callback) { return Add(std::move(callback), nullptr); }
  SubscriptionId Subscribe(const Object* owner, Callback callback) {
    return Add(std::move(callback), owner);
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto& entry : entries_) {
      if (entry->id == id) entry->removed = true;
    }
    Compact();
  }
  /// Drops every subscriber bound to this owner.
  void Unsubscribe(const Object* owner) {
    if (!owner) return;
    for (auto& entry : entries_) {
      if (entry->owned && entry->owner == owner) entry->removed = true;
    }
    Compact();
  }
  void Clear() {
    for (auto& entry : entries_) entry->removed = true;
    Compact();
  }

  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      std::shared_ptr<Entry> entry = entries_[i];
      if (entry->removed) continue;
      if (entry->owned && !entry->owner) {
        entry->removed = true;
        continue;
      }
      entry->callback(args...);
    }
    --raising_;
    Compact();
  }

  std::size_t Count() const {
    std::size_t live = 0;
    for (auto& entry : entries_) {
      if (!entry->removed && (!entry->owned || entry->owner)) ++live;
    }
    return live;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    SubscriptionId id;
    Callback callback;
    Handle<const Object> owner;
    bool owned = false;
    bool removed = false;
  };

  SubscriptionId Add(Callback callback, const Object* owner) {
    auto entry = std::make_shared<Entry>();
    entry->id = next_id_++;
    entry->callback = std::move(callback);
    if (owner) {
      entry->owner = owner;
      entry->owned = true;
    }
    entries_.push_back(std::move(entry));
    return entries_.back()->id;
  }

  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) { return entry->removed; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  SubscriptionId next_id_ = 1;
  int raising_ = 0;
};

}  // namespace Engine
