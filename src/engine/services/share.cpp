/*
 * Shares text by putting it on the clipboard, unless another service is installed. The copy
 * happens at once, but its result waits in a queue until Poll(), so the caller's callback never
 * runs inside Share().
 */
#include "engine/services/share.h"

#include <SDL.h>

namespace Engine::Services {
namespace {

std::unique_ptr<ShareService>& Installed() {
  static std::unique_ptr<ShareService> service;
  return service;
}

}  // namespace

ShareService& ShareService::Current() {
  std::unique_ptr<ShareService>& service = Installed();
  if (!service) service = std::make_unique<ClipboardShare>();
  return *service;
}

void ShareService::Install(std::unique_ptr<ShareService> service) {
  Installed() = std::move(service);
}

void ClipboardShare::Share(const std::string& title, const std::string& content,
                           const std::string& /*app_id*/, std::function<void(int code)> done) {
  // Title "A" and content "B" give two lines; an empty title adds no blank line.
  last_text_ = title.empty() ? content : title + "\n" + content;
  // The clipboard belongs to the window system: without one there is nowhere to put the text.
  const bool copied =
      SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(last_text_.c_str()) == 0;
  pending_.emplace_back([done = std::move(done), copied] {
    if (done) done(copied ? 0 : 1);
  });
}

void ClipboardShare::Poll() {
  std::vector<std::function<void()>> due;
  // Emptied before the answers run, so a Share() made by one waits for the next poll.
  due.swap(pending_);
  for (auto& answer : due) answer();
}

}  // namespace Engine::Services
