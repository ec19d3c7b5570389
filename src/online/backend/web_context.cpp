#include "online/backend/web_context.h"

#include <cctype>

namespace Korvane {

WebContext WebContext::Create(const Engine::Net::LocalRequest& http) {
  WebContext context;
  context.http = &http;
  context.method = http.method;
  context.path = http.raw_url.empty() ? std::string() : http.raw_url.substr(1);
  context.token = http.Header("Authorization");
  context.data = http.body;
  return context;
}

std::string WebContext::GetQuery(const std::string& key) const {
  return http ? http->Query(key).value_or("") : std::string();
}

std::uint64_t WebContext::GetClientID() const {
  if (!token) return 0;
  std::int64_t value = ApiTool::ParseInt(*token, -1);
  return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

std::uint64_t WebContext::GetInt64() const {
  std::int64_t value = ApiTool::ParseInt(data, -1);
  return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

std::int32_t WebContext::GetInt() const {
  std::int64_t value = ApiTool::ParseInt(data, 0);
  return value > INT32_MAX || value < INT32_MIN ? 0 : static_cast<std::int32_t>(value);
}

bool WebContext::GetBool() const {
  std::string lower;
  for (char c : data)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "true";
}

void WebContext::WriteHeader() {
  response_.headers.emplace_back("Access-Control-Allow-Origin", "*");
  response_.headers.emplace_back("Access-Control-Allow-Methods", "GET,HEAD,OPTIONS,POST,PUT");
  response_.headers.emplace_back("Access-Control-Allow-Headers",
                                 "Origin, X-Requested-With, Content-Type, Accept, Authorization");
}

void WebContext::SendResponse(const std::string& bytes, int code) {
  if (closed_) return;
  WriteHeader();
  response_.status = code;
  response_.body = bytes;
  closed_ = true;
}

}  // namespace Korvane
