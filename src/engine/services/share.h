#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Services {

/// The platform's way of sharing the game with others: it takes a title, a text and the store's
/// id of the game, returns at once, and later reports a result code on the main thread.
class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual void Share(const std::string& title, const std::string& content,
                     const std::string& app_id, std::function<void(int code)> done) = 0;
  virtual void Poll() = 0;

  /// The service in use: the desktop one unless another was installed.
  static ShareService& Current();
  static void Install(std::unique_ptr<ShareService> service);
};

/// Sharing on a desktop: the title and text go to the clipboard, ready to paste anywhere; the
/// result is 0 when they got there.
class ClipboardShare : public ShareService {
 public:
  void Share(const std::string& title, const std::string& content, const std::string& app_id,
             std::function<void(int code)> done) override;
  void Poll() override;

  /// The text last put on the clipboard, for tests.
  const std::string& LastText() const { return last_text_; }

 private:
  std::vector<std::function<void()>> pending_;
  std::string last_text_;
};

}  // namespace Engine::Services
