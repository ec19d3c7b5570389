#pragma once

#include <fmt/format.h>

#include <string_view>

/// The engine's debug log. Messages go to standard error and, once a data folder is known, to a
/// file.
namespace Engine::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);
void SetMinimumLevel(Level level);
/// Adds a log file beside standard error; the previous file, if any, is closed.
void OpenFile(const std::string& path);

template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Collects every line written while it lives, so that a test can look for one.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  bool Contains(std::string_view text) const;
  const std::string& Text() const { return text_; }

 private:
  friend void Write(Level, std::string_view);
  std::string text_;
  Capture* previous_;
};

}  // namespace Engine::Log
