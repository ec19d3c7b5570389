/*
 * Keeps one account object for the whole process and supplies a file-backed one when none was
 * installed. Requests for a token, a login or the profile only queue a closure holding the
 * caller's callback; `Poll()` later runs the closures, which read or write the profile file and
 * answer. That file is the signed-in state: no token is cached in memory. `LogOut()` deletes it at
 * once, so a request queued earlier but not yet polled already sees the change.
 */
#include "engine/services/store_account.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>

#include "engine/log/log.h"
#include "engine/storage/files.h"

namespace Engine::Services {
namespace {

std::unique_ptr<StoreAccount>& Installed() {
  static std::unique_ptr<StoreAccount> account;
  return account;
}

/// 32 hexadecimal digits from the system's entropy: a token nobody can guess from the game's
/// seeded random numbers.
std::string FreshToken() {
  std::random_device entropy;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    // Eight digits and the terminating zero; the padding turns 0x2a into "0000002a", so four parts
    // always make 32 digits.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(entropy()));
    token += part;
  }
  return token;
}

}  // namespace

StoreAccount& StoreAccount::Current() {
  std::unique_ptr<StoreAccount>& account = Installed();
  // The path is fixed at this first use, so the data folder must be set before anyone asks for the
  // account.
  if (!account)
    account = std::make_unique<LocalStoreAccount>(Storage::DataFolder() + "/store_profile.json");
  return *account;
}

// The previous account is destroyed together with its unanswered requests, and references to it
// from `Current()` end here. Installing null makes the next `Current()` build the local account
// again.
void StoreAccount::Install(std::unique_ptr<StoreAccount> account) {
  Installed() = std::move(account);
}

struct LocalStoreAccount::Profile {
  std::string name;
  std::string token;
};

LocalStoreAccount::LocalStoreAccount(std::string profile_path) : path_(std::move(profile_path)) {}

void LocalStoreAccount::Initialise(const std::string& client_id) { client_id_ = client_id; }

bool LocalStoreAccount::ReadProfile(Profile& profile) const {
  auto bytes = Storage::ReadFile(path_);
  if (!bytes) return false;
  // With exceptions turned off, broken text gives a discarded value, which the object test below
  // rejects.
  auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!json.is_object() || !json.contains("token") || !json["token"].is_string()) return false;
  profile.token = json["token"].get<std::string>();
  if (json.contains("name") && json["name"].is_string())
    profile.name = json["name"].get<std::string>();
  return !profile.token.empty();
}

bool LocalStoreAccount::WriteProfile(const Profile& profile) const {
  nlohmann::json json = {{"name", profile.name}, {"token", profile.token}};
  return Storage::WriteAtomic(path_, json.dump(), 0600);
}

void LocalStoreAccount::GetAccessToken(TokenDone done) {
  pending_.emplace_back([this, done = std::move(done)] {
    Profile profile;
    if (ReadProfile(profile)) {
      // The callback gets a pointer to a local, so it must copy the token to keep it.
      done(&profile.token, nullptr);
    } else {
      const Error error{1, "not signed in"};
      done(nullptr, &error);
    }
  });
}

void LocalStoreAccount::Login(TokenDone done) {
  pending_.emplace_back([this, done = std::move(done)] {
    if (next_failure_) {
      const Error error = *next_failure_;
      next_failure_.reset();
      done(nullptr, &error);
      return;
    }
    Profile profile;
    // A repeated login keeps the stored name and replaces only the token.
    if (!ReadProfile(profile)) profile.name = "Player";
    profile.token = FreshToken();
    if (!WriteProfile(profile)) {
      const Error error{2, "the profile cannot be kept"};
      done(nullptr, &error);
      return;
    }
    done(&profile.token, nullptr);
  });
}

void LocalStoreAccount::FetchProfile(ProfileDone done) {
  pending_.emplace_back([this, done = std::move(done)] {
    Profile profile;
    if (!ReadProfile(profile)) {
      const Error error{1, "not signed in"};
      done(nullptr, &error);
      return;
    }
    const std::string json = nlohmann::json{{"nickname", profile.name}}.dump();
    done(&json, nullptr);
  });
}

void LocalStoreAccount::LogOut() { Storage::Delete(path_); }

void LocalStoreAccount::Poll() {
  // Answers queued by an answer wait for the next poll, as a platform's callbacks would.
  std::vector<std::function<void()>> due;
  // Swapping first also keeps the loop valid when an answer queues another request, since
  // `pending_` is then a different vector.
  due.swap(pending_);
  for (auto& answer : due) answer();
}

}  // namespace Engine::Services
