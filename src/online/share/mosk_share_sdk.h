#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine::Services {
class ShareService;
}

/// What the platform reports when a share has ended: its result code.
using MoskShareIResult = std::function<void(int)>;

/// The platform's callback for one share, holding what to run with the result.
class MoskShareI {
 public:
  explicit MoskShareI(MoskShareIResult result) : rlt(std::move(result)) {}
  void OnComplete(int code) {
    if (rlt) rlt(code);
  }

  MoskShareIResult rlt;
};

/// The share plug-in, made once a process on first use.
class MoskShareSDK {
 public:
  static MoskShareSDK& GetInstance();

  /// Starts sharing and returns at once; `it` hears the result later on the main thread.
  void Share(const std::string& title, const std::string& content, const std::string& appId,
             MoskShareIResult it);

  /// The share settings of the game: title, text and the store's id of it.
  static const std::string& Title();
  static const std::string& Text();
  static const std::string& AppId();

 private:
  MoskShareSDK();

  static inline std::unique_ptr<MoskShareSDK> sdk;
  /// The platform's share plug-in.
  Engine::Services::ShareService* aObj = nullptr;
};
