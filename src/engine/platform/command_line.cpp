/*
 * Wraps CLI11 for the program's options and handles the process itself: termination signals become
 * a flag to poll, and a restart replaces the running image. Options write straight into the
 * caller's variables, which must therefore outlive Parse. Parse also stores the arguments that
 * RestartProcess later reuses.
 */
#include "engine/platform/command_line.h"

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>

namespace Engine {

struct CommandLine::State {
  CLI::App app;
  std::string version;
};

CommandLine::CommandLine(const std::string& description, const std::string& version)
    : state_(std::make_unique<State>()) {
  state_->app.description(description);
  state_->version = version;
  state_->app.set_version_flag("--version", version);
}

// Defined here because destroying the unique_ptr needs the complete State.
CommandLine::~CommandLine() = default;

void CommandLine::Flag(const std::string& names, const std::string& description, bool& target) {
  state_->app.add_flag(names, target, description);
}

void CommandLine::Option(const std::string& names, const std::string& description,
                         std::string& target, const std::vector<std::string>& allowed) {
  auto* option = state_->app.add_option(names, target, description);
  if (!allowed.empty()) option->check(CLI::IsMember(allowed));
}

void CommandLine::Option(const std::string& names, const std::string& description, int& target) {
  state_->app.add_option(names, target, description);
}

namespace {
std::vector<std::string>& StartArguments() {
  static std::vector<std::string> arguments;
  return arguments;
}
}  // namespace

std::optional<int> CommandLine::Parse(int argc, char** argv) {
  // Copied before parsing, so the arguments are kept even when parsing fails.
  StartArguments().assign(argv, argv + argc);
  try {
    state_->app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also reports help and version requests by throwing; exit prints the text and returns
    // the matching code.
    return state_->app.exit(error);
  }
  return std::nullopt;
}

namespace {
// A signal handler may only safely write a flag of this kind, so the handler does nothing else.
volatile std::sig_atomic_t termination_requested = 0;
void OnTerminate(int) { termination_requested = 1; }
}  // namespace

void InstallTerminationHandler() {
  std::signal(SIGTERM, OnTerminate);
  std::signal(SIGINT, OnTerminate);
}

bool TerminationRequested() { return termination_requested != 0; }

std::string ExecutableFolder() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  return path.parent_path().string();
}

void RestartProcess() {
  std::vector<std::string> arguments = StartArguments();
  if (arguments.empty()) arguments.emplace_back("vessaro");
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // These pointers borrow from the strings in arguments, which must stay unchanged until execv;
  // the list has to end in null.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The same executable, found through the process itself rather than a name on the path.
  execv("/proc/self/exe", argv.data());
}

}  // namespace Engine
