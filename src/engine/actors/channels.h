#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Engine::Actors {

/// A named, process-wide channel of text messages: raising it calls every listener at once, in
/// the caller's frame.
class StringEventChannel {
 public:
  explicit StringEventChannel(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void Raise(const std::string& text) { listeners_.Raise(text); }
  SubscriptionId Listen(const Object* owner, std::function<void(const std::string&)> listener) {
    return listeners_.Subscribe(owner, std::move(listener));
  }
  void Unlisten(SubscriptionId id) { listeners_.Unsubscribe(id); }
  void Unlisten(const Object* owner) { listeners_.Unsubscribe(owner); }
  std::size_t ListenerCount() const { return listeners_.Count(); }

 private:
  std::string name_;
  Event<const std::string&> listeners_;
};

/// Fades its object's group in, holds, and fades it out again, from a resting alpha.
class FadeInOut : public Component {
 public:
  float fadeInTime = 0.15f;
  float holdTime = 3.0f;
  float fadeOutTime = 0.6f;

  static void Describe(Schema<FadeInOut>& schema);

  void SetRestingAlpha(float alpha);
  float RestingAlpha() const { return resting_; }
  void FadeInThenOut();
  float Alpha() const;

 protected:
  void OnUpdate(float frame_time) override;

 private:
  void Apply(float alpha);
  float resting_ = 0;
  float clock_ = -1;
};

}  // namespace Engine::Actors
