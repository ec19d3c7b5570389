#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// The program's command-line options: declared, then parsed once.
class CommandLine {
 public:
  CommandLine(const std::string& description, const std::string& version);
  ~CommandLine();

  void Flag(const std::string& names, const std::string& description, bool& target);
  void Option(const std::string& names, const std::string& description, std::string& target,
              const std::vector<std::string>& allowed = {});
  void Option(const std::string& names, const std::string& description, int& target);

  /// Parses the arguments. Returns an exit code when the program should stop at once: 0 after
  /// --help or --version, non-zero after a mistake (which is printed).
  std::optional<int> Parse(int argc, char** argv);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// Makes SIGTERM and SIGINT ask the main loop to stop instead of killing the process.
void InstallTerminationHandler();
bool TerminationRequested();

/// The folder that holds the running executable.
std::string ExecutableFolder();

/// Starts the program anew in this process, with the arguments it was started with (as parsed
/// last). Returns only when that cannot be done.
void RestartProcess();

}  // namespace Engine
