#include "engine/platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>  // environ

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

#include "engine/log/log.h"

namespace Engine {

std::string NormaliseWebAddress(std::string_view address) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!address.empty() && blank(address.front())) address.remove_prefix(1);
  while (!address.empty() && blank(address.back())) address.remove_suffix(1);
  const std::size_t colon = address.find("://");
  if (colon == std::string_view::npos) return "";
  std::string scheme(address.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return "";
  const std::string_view rest = address.substr(colon + 3);
  const std::size_t host_end = rest.find_first_of("/?#");
  if (rest.substr(0, host_end).empty()) return "";
  // Control characters and spaces have no place in an address that is handed on.
  for (unsigned char c : address) {
    if (c < 0x21 || c == 0x7f) return "";
  }
  return scheme + "://" + std::string(rest);
}

bool OpenInBrowser(std::string_view address) {
  std::string url = NormaliseWebAddress(address);
  if (url.empty()) return false;
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), url.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    Log::Warning("No browser can be opened here");
    return false;
  }
  // The opener hands the address to the browser and ends; it is reaped aside, unwaited for.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace Engine
