/*
 * Sends each message to the innermost live Capture, if there is one, and then to a shared spdlog
 * logger that is built on first use. The logger's first sink is standard error, and OpenFile
 * manages an optional second one.
 */
#include "engine/log/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine::Log {
namespace {

Capture* current_capture = nullptr;

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto made = std::make_shared<spdlog::logger>("vessaro");
    made->sinks().push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    made->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
    made->set_level(spdlog::level::info);
    return made;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view message) {
  if (current_capture) {
    // Captured before the logger filters by level, so a Capture also sees messages below the
    // minimum.
    current_capture->text_.append(message);
    current_capture->text_.push_back('\n');
  }
  // The message is passed as an argument, so braces in it are not read as a format.
  Logger().log(ToSpd(level), "{}", message);
}

void SetMinimumLevel(Level level) { Logger().set_level(ToSpd(level)); }

void OpenFile(const std::string& path) {
  auto& sinks = Logger().sinks();
  // Index 0 must stay the standard error sink; whatever follows is the previous file.
  if (sinks.size() > 1) sinks.resize(1);
  try {
    // The true argument empties an existing file.
    sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
  } catch (const spdlog::spdlog_ex& error) {
    Logger().warn("Cannot open the log file {}: {}", path, error.what());
  }
}

// Captures nest like a stack, so they must be destroyed in reverse order of creation.
Capture::Capture() : previous_(current_capture) { current_capture = this; }
Capture::~Capture() { current_capture = previous_; }
bool Capture::Contains(std::string_view text) const {
  return text_.find(text) != std::string::npos;
}

}  // namespace Engine::Log
