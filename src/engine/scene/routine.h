#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

/// A timed routine: a coroutine owned by a component and ended with it. It counts real seconds;
/// pause and speed belong to the game.
///
///   Engine::Routine Fade(float seconds) {
///     for (float t = 0; t < seconds; t += co_await Engine::NextFrame()) SetAlpha(t / seconds);
///   }
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  /// What the routine waits for before it runs on.
  struct Wait {
    enum class Kind { None, Frame, Seconds, Until, Child } kind = Kind::None;
    float seconds = 0;
    std::function<bool()> until;
    Handle child;
  };

  struct promise_type {
    Wait wait;
    float last_step = 0;  // frame time handed back by co_await NextFrame()
    Handle parent;        // a routine that awaits this one
    bool done = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle self) noexcept { self.promise().done = true; }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.promise().done; }
  Handle Release() { return std::exchange(handle_, {}); }

  /// Awaiting another routine runs it as a child; the parent continues when it ends.
  bool await_ready() const noexcept { return Done(); }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& wait = parent.promise().wait;
    wait.kind = Wait::Kind::Child;
    wait.child = Release();
    wait.child.promise().parent = Handle::from_address(parent.address());
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Waits for the next frame; yields that frame's time in seconds.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) noexcept {
    self.promise().wait = Routine::Wait{};
    self.promise().wait.kind = Routine::Wait::Kind::Frame;
    promise_ = &self.promise();
  }
  float await_resume() const noexcept { return promise_ ? promise_->last_step : 0; }
  Routine::promise_type* promise_ = nullptr;
};

/// Waits for some real seconds.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return seconds <= 0; }
  void await_suspend(Routine::Handle self) noexcept {
    self.promise().wait = Routine::Wait{};
    self.promise().wait.kind = Routine::Wait::Kind::Seconds;
    self.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Waits until the condition holds; it is tested once a frame.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle self) {
    self.promise().wait = Routine::Wait{};
    self.promise().wait.kind = Routine::Wait::Kind::Until;
    self.promise().wait.until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace Engine
