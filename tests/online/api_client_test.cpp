#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/net/local_server.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "online/backend/api_client.h"
#include "online/backend/stand_in_backend.h"
#include "online/online_settings.h"

namespace {

using Korvane::ApiClient;
using Korvane::WebResponse;

std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int millis = 0) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local)) +
         std::chrono::milliseconds(millis);
}

TEST(RequestTime, CountsLocalMillisecondsFromYearOne) {
  EXPECT_EQ(ApiClient::TimeText(LocalTime(2024, 1, 1)), "63839664000000");
  EXPECT_EQ(ApiClient::TimeText(LocalTime(2024, 1, 1, 7)), "63839664000007");
}

TEST(Envelope, ReadsLenientlyAndTellsAnUnreadableBody) {
  struct Case {
    const char* body;
    bool readable;
    std::int64_t errno_;
    std::int64_t need_real_name;
    const char* user_id;
  } cases[] = {
      {R"({"errno":1,"data":{"need_real_name":1,"user_id":"u7"},"msg":""})", true, 1, 1, "u7"},
      {R"({"errno":1,"data":{"user_id":"u7"}})", true, 1, 0, "u7"},
      {R"({"errno":"1","data":{"need_real_name":"yes","user_id":5}})", true, 0, 0, ""},
      {"[]", false, 0, 0, ""},
      {"<html><body>502</body></html>", false, 0, 0, ""},
      {R"({"errno":1,"data":{"user_id":"u)", false, 0, 0, ""},
      {"", false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    auto envelope = Korvane::tuskwenResponse<Korvane::LoginResponce>::Read(c.body);
    EXPECT_EQ(envelope.readable, c.readable) << c.body;
    EXPECT_EQ(envelope.errno_, c.errno_) << c.body;
    EXPECT_EQ(envelope.data.need_real_name, c.need_real_name) << c.body;
    EXPECT_EQ(envelope.data.user_id, c.user_id) << c.body;
  }
  auto no_list = Korvane::tuskwenResponse<Korvane::GiftCodeList>::Read(R"({"errno":1})");
  EXPECT_FALSE(no_list.data.has_value());
  auto list = Korvane::tuskwenResponse<Korvane::GiftCodeList>::Read(
      R"({"errno":1,"data":[{"product":"wood","num":50,"id":9}]})");
  ASSERT_TRUE(list.data.has_value());
  ASSERT_EQ(list.data->size(), 1u);
  EXPECT_EQ((*list.data)[0].product, "wood");
  EXPECT_EQ((*list.data)[0].num, 50);
}

TEST(GetError, PrefersTheBodysErrorMember) {
  struct Case {
    bool success;
    const char* body;
    const char* transport;
    const char* expected;
  } cases[] = {
      {true, R"({"error":"x"})", "t", ""},
      {false, R"({"error":"quota"})", "t", "quota"},
      {false, "", "Timeout was reached", "Timeout was reached"},
      {false, "<html>", "t", ""},
      {false, R"({"other":1})", "t", ""},
  };
  for (const Case& c : cases) {
    WebResponse response{c.success, c.success ? 200 : 500, c.body, c.transport};
    EXPECT_EQ(ApiClient::GetError(response), c.expected) << c.body;
  }
}

TEST(HeadResponse, ReadsTheReplyHeadersAndDefaultsWhatDoesNotRead) {
  struct Case {
    const char* length;
    const char* modified;
    std::int32_t size;
    std::time_t edited;  // seconds since 1970; 0 for the default time point
  } cases[] = {
      {"2048", "Tue, 15 Nov 1994 08:12:31 GMT", 2048, 784887151},
      {"abc", "yesterday", 0, 0},
      {"99999999999", "", 0, 0},
      {"-5", "Tue, 15 Nov 1994 08:12:31", 0, 0},
  };
  for (const Case& c : cases) {
    Engine::Net::HttpResult result;
    result.success = true;
    result.status = 200;
    result.headers = {
        {"content-type", "image/png"}, {"Content-Length", c.length}, {"Last-Modified", c.modified}};
    const Korvane::HeadResponse head = Korvane::WebRequest::GetHeadResponse(result);
    EXPECT_TRUE(head.success);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.content_type, "image/png") << "header names match in any letter case";
    EXPECT_EQ(head.size, c.size) << c.length;
    const auto expected = c.edited ? std::chrono::system_clock::from_time_t(c.edited)
                                   : std::chrono::system_clock::time_point{};
    EXPECT_EQ(head.last_edit, expected) << c.modified;
  }
}

TEST(UploadForm, CarriesThePathAndThePictureUnderABoundaryFoundInNeither) {
  const std::string picture = "\x89PNG--VessaroFormBoundary--";
  const auto form = Korvane::WebRequest::CreateImageUploadForm("https://x.test/up", "shots/a.png",
                                                               picture, "Bearer t");
  EXPECT_EQ(form.method, "POST");
  EXPECT_EQ(form.timeout_seconds, 200);
  std::string type, authorization;
  for (const auto& [name, value] : form.headers) {
    if (name == "Content-Type") type = value;
    if (name == "Authorization") authorization = value;
  }
  EXPECT_EQ(authorization, "Bearer t");
  const std::string prefix = "multipart/form-data; boundary=";
  ASSERT_EQ(type.rfind(prefix, 0), 0u) << type;
  const std::string boundary = type.substr(prefix.size());
  EXPECT_EQ(picture.find(boundary), std::string::npos) << boundary;
  EXPECT_EQ(form.body, "--" + boundary +
                           "\r\nContent-Disposition: form-data; name=\"path\"\r\n"
                           "Content-Type: text\r\n\r\nshots/a.png\r\n--" +
                           boundary +
                           "\r\nContent-Disposition: form-data; name=\"data\"; "
                           "filename=\"file.png\"\r\nContent-Type: image/png\r\n\r\n" +
                           picture + "\r\n--" + boundary + "--\r\n");

  const auto anonymous =
      Korvane::WebRequest::CreateImageUploadForm("https://x.test/up", "p", "d", "");
  for (const auto& header : anonymous.headers) EXPECT_NE(header.first, "Authorization");
}

TEST(WebTool, ReadsABareArrayAndWritesWhatItReads) {
  using Korvane::GiftCodeResponce;
  const auto codes = Korvane::WebTool::JsonToArray<GiftCodeResponce>(
      R"([{"product":"dates","num":5},{"product":"salt"}])");
  ASSERT_EQ(codes.list.size(), 2u);
  EXPECT_EQ(codes.list[0].product, "dates");
  EXPECT_EQ(codes.list[0].num, 5);
  EXPECT_EQ(codes.list[1].num, 0) << "a missing member keeps its default";
  for (const char* unreadable : {"", R"({"product":"dates"})", "[{", "7"}) {
    EXPECT_TRUE(Korvane::WebTool::JsonToArray<GiftCodeResponce>(unreadable).list.empty())
        << unreadable;
  }

  Korvane::LoginResponce login;
  login.need_real_name = 1;
  login.user_id = "u-7";
  login.platform_conf.share_url = "https://share.test";
  const auto read =
      Korvane::WebTool::JsonToObject<Korvane::LoginResponce>(Korvane::WebTool::ToJson(login));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->need_real_name, 1);
  EXPECT_EQ(read->user_id, "u-7");
  EXPECT_EQ(read->platform_conf.share_url, "https://share.test");
}

/// A world with one backend client and a fixed clock.
struct ClientFixture : ::testing::Test {
  Engine::World world;
  ApiClient* client = nullptr;

  void SetUp() override {
    Vessaro::OnlineSettings settings;
    settings.package_id = "vessaro.test";
    settings.key = "k3y";
    Vessaro::OnlineSettings::Override(settings);
    ApiClient::clock = [] { return LocalTime(2024, 1, 1, 5); };
    Engine::PlayerPreferences().DeleteAll();
    client = world.CreateObject("Api")->AddComponent<ApiClient>();
  }
  void TearDown() override {
    ApiClient::clock = [] { return std::chrono::system_clock::now(); };
    Vessaro::OnlineSettings::Override({});
  }

  /// Sends and steps frames of 50 ms until the reply is in, giving the listener real time.
  std::optional<WebResponse> Send(const std::string& url, int max_frames = 400) {
    std::optional<WebResponse> reply;
    client->SendRequest(url, "GET", "", [&](const WebResponse& r) { reply = r; });
    for (int i = 0; i < max_frames && !reply; ++i) {
      world.Step(0.05f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return reply;
  }
};

TEST_F(ClientFixture, SignsEveryRequestAndEncodesEachValue) {
  Engine::PlayerPreferences().SetString("user_id", "u 1");
  std::string url =
      client->BuildUrl("/v1/user/setidcard", {{"id_card", "4401&x=1"}, {"true_name", "李 雷"}});
  std::string sign = Korvane::MD5Maker::GenerateSignature("vessaro.test", "63839664000005", "k3y");
  EXPECT_EQ(url,
            "/v1/user/setidcard?package_id=vessaro.test&time=63839664000005&user_id=u%201"
            "&sign=" +
                sign + "&id_card=4401%26x%3D1&true_name=%E6%9D%8E%20%E9%9B%B7");
  EXPECT_EQ(client->BuildUrl("/v1/activity"), client->BuildUrl("/v1/activity"));

  Engine::Net::LocalRequest received;
  received.raw_url = url;
  EXPECT_EQ(received.Query("id_card"), "4401&x=1");
  EXPECT_EQ(received.Query("true_name"), "李 雷");
}

TEST_F(ClientFixture, TheSignatureCheckByHandSignsTheTestSettingsAtTheWorldsTime) {
  Vessaro::OnlineSettings settings;
  settings.test_package_id = "check.pkg";
  settings.test_key = "t3st";
  Vessaro::OnlineSettings::Override(settings);
  world.Step(1.5f);
  Engine::Log::Capture log;
  Korvane::MD5Maker::Main();
  EXPECT_TRUE(log.Contains("Signature: " + Korvane::MD5Maker::CalculateMD5("check.pkg1.5t3st")))
      << log.Text();
}

TEST_F(ClientFixture, TheStandInAnswersInProcessWhenNoServerIsSet) {
  ASSERT_TRUE(client->UsesStandIn());
  auto login = Send(client->BuildUrl("/v1/user/login", {{"game_version", "1"}}));
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->success);
  auto envelope = Korvane::tuskwenResponse<Korvane::LoginResponce>::Read(login->data);
  EXPECT_EQ(envelope.errno_, 1);
  EXPECT_EQ(envelope.data.need_real_name, 0);
  EXPECT_FALSE(envelope.data.user_id.empty());
  EXPECT_EQ(client->sending, 0);

  auto click = Send(client->BuildUrl("/v1/ad/behavior/click", {{"position", "二倍速"}}));
  ASSERT_TRUE(click);
  EXPECT_EQ(Korvane::tuskwenResponse<std::string>::Read(click->data).errno_, 1);

  client->key = "wrong";
  auto forged = Send(client->BuildUrl("/v1/activity"));
  ASSERT_TRUE(forged);
  EXPECT_FALSE(forged->success);
  EXPECT_EQ(forged->status, 403);
  EXPECT_EQ(client->GetLastError(), "bad signature");
}

TEST_F(ClientFixture, ServesTheStandInOverLoopback) {
  Korvane::StandInBackend backend("vessaro.test", "k3y");
  backend.SetGiftCodes({{"礼包 & 1", {{{"product", "wood"}, {"num", 50}}}}});
  std::mutex guard;
  Engine::Net::LocalServer server([&](const Engine::Net::LocalRequest& request) {
    std::lock_guard lock(guard);
    auto reply = backend.Answer(request.method, request.raw_url);
    return Engine::Net::LocalResponse{reply.status, {}, reply.body, "application/json"};
  });
  ASSERT_TRUE(server.Start());
  client->server_url = server.BaseUrl();

  auto gift = Send(client->BuildUrl("/v1/user/giftcode", {{"code", "礼包 & 1"}}));
  ASSERT_TRUE(gift);
  ASSERT_TRUE(gift->success);
  auto envelope = Korvane::tuskwenResponse<Korvane::GiftCodeList>::Read(gift->data);
  ASSERT_TRUE(envelope.data && envelope.data->size() == 1);
  EXPECT_EQ((*envelope.data)[0].num, 50);

  auto unknown = Send(client->BuildUrl("/v1/user/giftcode", {{"code", "nope"}}));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(Korvane::tuskwenResponse<Korvane::GiftCodeList>::Read(unknown->data).errno_, 0);
}

TEST_F(ClientFixture, AConfiguredServerThatFailsIsNotReplacedByTheStandIn) {
  client->server_url = "http://127.0.0.1:1";
  Engine::Log::Capture log;
  auto reply = Send(client->BuildUrl("/v1/user/setidcard", {{"id_card", "440102"}}));
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->success);
  EXPECT_TRUE(reply->data.empty());
  EXPECT_FALSE(reply->error.empty());
  EXPECT_EQ(log.Text().find("440102"), std::string::npos);
  EXPECT_EQ(log.Text().find("127.0.0.1"), std::string::npos);
}

TEST_F(ClientFixture, AbortsAServerThatNeverAnswersAfterTenCountedSeconds) {
  Engine::Net::LocalServer server([](const Engine::Net::LocalRequest&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return Engine::Net::LocalResponse{};
  });
  ASSERT_TRUE(server.Start());
  client->server_url = server.BaseUrl();
  std::optional<WebResponse> reply;
  client->SendRequest(client->BuildUrl("/v1/activity"), "GET", "",
                      [&](const WebResponse& r) { reply = r; });
  // 49 waits of 200 ms: still running. The 50th ends it.
  for (int i = 0; i < 49; ++i) world.Step(0.21f);
  EXPECT_FALSE(reply);
  EXPECT_TRUE(client->IsBusy());
  world.Step(0.21f);
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->success);
  EXPECT_EQ(reply->error, "aborted");
  EXPECT_FALSE(client->IsBusy());
}

}  // namespace
