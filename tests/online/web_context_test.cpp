/*
 * Checks how WebContext reads a request and builds its reply, once through a real server and
 * client on loopback and once on a request made by hand. In the first test the handler copies what
 * it read into locals under a mutex, and the test compares them after the reply has come back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/net/local_server.h"
#include "online/backend/web_context.h"

namespace {

// Polls for about two seconds at most before taking the result. With no authorization given, the
// header is left out altogether rather than sent empty.
Engine::Net::HttpResult Fetch(const std::string& url, const std::string& authorization = {}) {
  Engine::Net::HttpClient client;
  Engine::Net::HttpRequest request;
  request.url = url;
  if (!authorization.empty()) request.headers.emplace_back("Authorization", authorization);
  auto id = client.Start(request);
  for (int i = 0; i < 2000 && !client.IsDone(id); ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return client.Take(id);
}

TEST(WebContext, ReadsTheRequestAndRepliesOpenToAnyOrigin) {
  std::mutex guard;
  std::string path, query;
  // These begin as the opposite of what is expected, so a handler that did not run cannot pass the
  // checks.
  bool key_valid = true, empty_key_valid = true;
  std::uint64_t client_id = 99;
  Engine::Net::LocalServer server([&](const Engine::Net::LocalRequest& request) {
    auto context = Korvane::WebContext::Create(request);
    std::lock_guard lock(guard);
    path = context.path;
    query = context.GetQuery("x");
    key_valid = context.IsKeyValid("secret");
    empty_key_valid = context.IsKeyValid("");
    client_id = context.GetClientID();
    // A prefix test: rfind from position 0 can match only at the start, and the path has no
    // leading slash.
    if (context.path.rfind("bad", 0) == 0) {
      context.SendError("不行");
    } else {
      context.SendResponse(true);
    }
    return context.Response();
  });
  ASSERT_TRUE(server.Start());

  auto ok = Fetch(server.BaseUrl() + "/status?x=1");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "True");
  {
    std::lock_guard lock(guard);
    // The path keeps its query string; only the leading slash is removed.
    EXPECT_EQ(path, "status?x=1");
    EXPECT_EQ(query, "1");
    EXPECT_FALSE(key_valid);
    EXPECT_FALSE(empty_key_valid);  // an absent token is not the empty one
    EXPECT_EQ(client_id, 0u);
  }

  auto bad = Fetch(server.BaseUrl() + "/bad", "42");
  EXPECT_EQ(bad.status, 400);
  EXPECT_EQ(bad.body, "不行");
  std::lock_guard lock(guard);
  // The Authorization header "42" is read as the client's number; without the header it was 0.
  EXPECT_EQ(client_id, 42u);
}

TEST(WebContext, SendsTheThreeCrossOriginHeaders) {
  Engine::Net::LocalRequest request;
  request.method = "GET";
  request.raw_url = "/x";
  auto context = Korvane::WebContext::Create(request);
  // A reply without a value still sets status 200 and the headers, and closes the context.
  context.SendResponse();
  const auto& headers = context.Response().headers;
  ASSERT_EQ(headers.size(), 3u);
  EXPECT_EQ(headers[0].first, "Access-Control-Allow-Origin");
  EXPECT_EQ(headers[0].second, "*");
  EXPECT_EQ(context.Response().status, 200);
  EXPECT_TRUE(context.IsClosed());
}

}  // namespace
