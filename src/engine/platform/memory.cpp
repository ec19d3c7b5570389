#include "engine/platform/memory.h"

#include <cstdlib>
#include <string_view>

#include "engine/storage/files.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace Engine {

namespace {

constexpr std::string_view kHugePages = "glibc.malloc.hugetlb";

#if defined(__GLIBC__) && defined(__linux__)
constexpr char kTunables[] = "GLIBC_TUNABLES";

/// Whether the system hands out huge pages to memory that asks for them.
bool SystemHasHugePages() {
  const auto bytes = Storage::ReadFile("/sys/kernel/mm/transparent_hugepage/enabled");
  if (!bytes) return false;
  const std::string_view modes(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return modes.find("[always]") != std::string_view::npos ||
         modes.find("[madvise]") != std::string_view::npos;
}

/// Whether the program runs under valgrind, which follows a new start only when told to: the run
/// would leave it at the first step.
bool UnderValgrind() {
  const char* preloaded = std::getenv("LD_PRELOAD");
  return preloaded && std::string_view(preloaded).find("vgpreload") != std::string_view::npos;
}
#endif

}  // namespace

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

std::optional<std::string> WithLargePages(const char* current) {
  const std::string_view settings = current ? current : "";
  // Each setting is name=value, the settings joined by colons.
  for (std::size_t at = 0; at <= settings.size();) {
    std::size_t end = settings.find(':', at);
    if (end == std::string_view::npos) end = settings.size();
    const std::string_view setting = settings.substr(at, end - at);
    if (setting.substr(0, setting.find('=')) == kHugePages) return std::nullopt;
    at = end + 1;
  }
  std::string result(settings);
  if (!result.empty()) result += ':';
  result += kHugePages;
  result += "=1";
  return result;
}

void PreferLargePages(char** argv) {
#if defined(__GLIBC__) && defined(__linux__)
  const char* before = std::getenv(kTunables);
  const std::optional<std::string> settings = WithLargePages(before);
  if (!settings || !argv || !argv[0] || UnderValgrind() || !SystemHasHugePages()) return;
  // Started again by its own path rather than through /proc, so that the system shows its name.
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (length <= 0) return;
  self.resize(static_cast<std::size_t>(length));
  const std::optional<std::string> kept =
      before ? std::optional<std::string>(before) : std::nullopt;
  if (setenv(kTunables, settings->c_str(), 1) != 0) return;
  execv(self.c_str(), argv);
  // Still here: go on with small pages, and leave the settings as they were for what this starts.
  if (kept) {
    setenv(kTunables, kept->c_str(), 1);
  } else {
    unsetenv(kTunables);
  }
#else
  (void)argv;
#endif
}

}  // namespace Engine
