#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Services {

/// The store platform's account service: it signs the player in and keeps the signed-in account.
/// Every answer arrives on the main thread, from `Poll()`, never inside the call that asked.
class StoreAccount {
 public:
  struct Error {
    int code = 0;
    std::string message;
  };
  /// The player closed the sign-in without finishing it.
  static constexpr int kCancelled = 80002;

  using TokenDone = std::function<void(const std::string* token, const Error* error)>;
  using ProfileDone = std::function<void(const std::string* profile_json, const Error* error)>;

  virtual ~StoreAccount() = default;
  virtual void Initialise(const std::string& client_id) = 0;
  /// The access token of the account signed in now, or an error when there is none.
  virtual void GetAccessToken(TokenDone done) = 0;
  virtual void Login(TokenDone done) = 0;
  virtual void FetchProfile(ProfileDone done) = 0;
  virtual void LogOut() = 0;
  virtual void Poll() = 0;

  /// The account service in use: the desktop stand-in unless another was installed.
  static StoreAccount& Current();
  static void Install(std::unique_ptr<StoreAccount> account);
};

/// The desktop stand-in: a local profile in a file of the data folder, readable by the owner
/// only. Signing in makes the profile (a player name and a fresh token) and needs no one to type.
class LocalStoreAccount : public StoreAccount {
 public:
  explicit LocalStoreAccount(std::string profile_path);

  void Initialise(const std::string& client_id) override;
  void GetAccessToken(TokenDone done) override;
  void Login(TokenDone done) override;
  void FetchProfile(ProfileDone done) override;
  void LogOut() override;
  void Poll() override;

  /// For tests: the next sign-in ends with this error instead.
  void FailNextLogin(Error error) { next_failure_ = std::move(error); }

 private:
  struct Profile;
  bool ReadProfile(Profile& profile) const;
  bool WriteProfile(const Profile& profile) const;

  std::string path_;
  std::string client_id_;
  std::vector<std::function<void()>> pending_;
  std::optional<Error> next_failure_;
};

}  // namespace Engine::Services
