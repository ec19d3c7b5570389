/*
 * Checks the small network helpers on fixed strings and the HTTP client against a listener on the
 * same machine. A transfer is started, moved on by calls to Poll on the test's thread and
 * collected with Take; Finish wraps that loop. The server has to answer by itself meanwhile, since
 * the loop serves the client alone. Failures come back as results with success unset and a text,
 * and the tests pin down which parts of the reply are kept and what the text may contain.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/net/local_server.h"
#include "engine/net/md5.h"

namespace {

using Engine::Net::HttpClient;
using Engine::Net::HttpRequest;
using Engine::Net::HttpResult;
using Engine::Net::LocalRequest;
using Engine::Net::LocalResponse;
using Engine::Net::LocalServer;

TEST(Md5, KnownDigests) {
  struct Case {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::Net::Md5Hex(c.input), c.digest) << c.input;
}

TEST(PercentEncoding, KeepsUnreservedAndRoundTripsUtf8) {
  EXPECT_EQ(Engine::Net::PercentEncode("aZ0-._~"), "aZ0-._~");
  // A space becomes %20, not the plus sign of form encoding.
  EXPECT_EQ(Engine::Net::PercentEncode("a&b= c"), "a%26b%3D%20c");
  std::string text = "礼包 a&b=c";
  EXPECT_EQ(Engine::Net::PercentDecode(Engine::Net::PercentEncode(text)), text);
  // A percent sign without two hex digits after it is passed through unchanged.
  EXPECT_EQ(Engine::Net::PercentDecode("100%"), "100%");
}

TEST(LoopbackUrl, OnlyTheLoopbackHostCounts) {
  EXPECT_TRUE(Engine::Net::IsLoopbackUrl("http://127.0.0.1:8080/v1"));
  EXPECT_TRUE(Engine::Net::IsLoopbackUrl("http://localhost/x"));
  // The host has to match as a whole; a longer name that merely begins with the loopback address
  // or with localhost does not count.
  EXPECT_FALSE(Engine::Net::IsLoopbackUrl("http://127.0.0.1.example.org/"));
  EXPECT_FALSE(Engine::Net::IsLoopbackUrl("http://localhost.example.org/"));
}

/// Polls until the transfer is done, for at most two real seconds.
HttpResult Finish(HttpClient& client, Engine::Net::TransferId id) {
  for (int i = 0; i < 2000 && !client.IsDone(id); ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return client.Take(id);
}

TEST(HttpClient, TalksToTheLoopbackListener) {
  LocalServer server([](const LocalRequest& request) {
    LocalResponse response;
    // rfind from position 0 tests for a prefix without searching the rest of the text.
    if (request.raw_url.rfind("/fail", 0) == 0) {
      response.status = 500;
      response.body = R"({"error":"broken"})";
    } else if (request.raw_url == "/huge") {
      // Ten bytes over the client's limit, enough to trigger the refusal.
      response.body.assign(HttpClient::kMaxBody + 10, 'x');
    } else {
      // Echoes what the listener understood, with a dash for a missing value, so one string
      // comparison covers method, decoded query and header.
      response.body = request.method + " " + request.Query("code").value_or("-") + " " +
                      request.Header("content-type").value_or("-");
    }
    return response;
  });
  ASSERT_TRUE(server.Start());
  HttpClient client;

  HttpRequest get;
  // The value holds a multi-byte character, a space, & and =, which would split or cut the query
  // if they were not encoded.
  get.url = server.BaseUrl() + "/echo?code=" + Engine::Net::PercentEncode("礼 & =");
  get.headers.emplace_back("Content-Type", "application/json");
  HttpResult ok = Finish(client, client.Start(get));
  EXPECT_TRUE(ok.success);
  EXPECT_EQ(ok.status, 200);
  // The header was sent as Content-Type and read as content-type, so the lookup ignores case.
  EXPECT_EQ(ok.body, "GET 礼 & = application/json");

  HttpRequest fail;
  fail.url = server.BaseUrl() + "/fail";
  HttpResult failed = Finish(client, client.Start(fail));
  EXPECT_FALSE(failed.success);
  EXPECT_EQ(failed.status, 500);
  // An error status still hands over the body, so a caller can read the server's explanation.
  EXPECT_EQ(failed.body, R"({"error":"broken"})");

  HttpRequest huge;
  huge.url = server.BaseUrl() + "/huge";
  HttpResult cut = Finish(client, client.Start(huge));
  EXPECT_FALSE(cut.success);
  // An oversized reply gives no body at all, rather than its first part.
  EXPECT_TRUE(cut.body.empty());
  EXPECT_EQ(cut.error, "reply too large");
}

TEST(HttpClient, KeepsTheReplyHeadersAlsoOfAHeadRequest) {
  LocalServer server([](const LocalRequest& request) {
    LocalResponse response;
    response.headers = {{"Last-Modified", "Tue, 15 Nov 1994 08:12:31 GMT"}};
    // HEAD is answered without a body while the header stays the same.
    response.body = request.method == "HEAD" ? "" : "picture";
    return response;
  });
  ASSERT_TRUE(server.Start());
  HttpClient client;
  for (const char* method : {"GET", "HEAD"}) {
    HttpRequest request;
    request.url = server.BaseUrl() + "/file.png";
    request.method = method;
    HttpResult reply = Finish(client, client.Start(request));
    EXPECT_TRUE(reply.success) << method << " " << reply.error;
    EXPECT_EQ(reply.Header("last-modified"), "Tue, 15 Nov 1994 08:12:31 GMT") << method;
    // An absent header reads as empty text.
    EXPECT_EQ(reply.Header("no-such-header"), "");
    EXPECT_EQ(reply.body, std::string(method) == "HEAD" ? "" : "picture");
  }
}

TEST(HttpClient, RefusesPlainHttpAwayFromLoopbackAndKeepsAddressesOutOfErrors) {
  HttpClient client;
  for (const char* url :
       {"http://example.invalid/v1?id_card=123", "file:///etc/passwd", "ftp://127.0.0.1/x"}) {
    HttpRequest request;
    request.url = url;
    auto id = client.Start(request);
    // Refused within Start, before a single Poll. The ftp address shows that the scheme is checked
    // too, although its host is loopback.
    EXPECT_TRUE(client.IsDone(id)) << url;
    HttpResult result = client.Take(id);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error.find("example"), std::string::npos);
  }

  // A refused connection reports the library's text, which holds no address or query.
  HttpRequest refused;
  // Loopback passes the address check, so this one does try to connect; it counts on nothing
  // listening on port 1.
  refused.url = "http://127.0.0.1:1/v1?id_card=4401";
  HttpResult result = Finish(client, client.Start(refused));
  EXPECT_FALSE(result.success);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(result.error.find("4401"), std::string::npos);
  EXPECT_EQ(result.error.find("127.0.0.1"), std::string::npos);
}

TEST(HttpClient, AbortEndsATransferThatIsStillWaiting) {
  LocalServer server([](const LocalRequest&) {
    // Holds the reply back long enough for the single Poll below to find the transfer unfinished.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return LocalResponse{};
  });
  ASSERT_TRUE(server.Start());
  HttpClient client;
  HttpRequest request;
  request.url = server.BaseUrl() + "/slow";
  auto id = client.Start(request);
  client.Poll();
  EXPECT_FALSE(client.IsDone(id));
  client.Abort(id);
  // Abort finishes the transfer by itself, with no further Poll, and its result can still be
  // taken.
  EXPECT_TRUE(client.IsDone(id));
  HttpResult result = client.Take(id);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.error, "aborted");
  EXPECT_EQ(client.Running(), 0u);
}

}  // namespace
