// The blocking form: what a request ends with, for the answers a server or the disk can give.
#include <gtest/gtest.h>
#include <ostream>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebRequests.h"
#include "net/NetFixture.h"
#include "net/TestHttpServer.h"

namespace {

using namespace engine;
using zorvik_test::CannedResponse;
using zorvik_test::TestHttpServer;

struct HttpCase {
  const char* name;
  WebMethod method;
  const char* path;
  WebResult result;
  long code;
  std::string body;
  std::optional<std::string> contentLength;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const HttpCase& c, std::ostream* os) { *os << c.name; }

WebRequestDef getDef(std::string url, double timeoutSeconds, std::int64_t maxBodyBytes = 0) {
  WebRequestDef def;
  def.url = std::move(url);
  def.timeoutSeconds = timeoutSeconds;
  def.maxBodyBytes = maxBodyBytes;
  return def;
}

class HttpFetch : public ::testing::TestWithParam<HttpCase> {};

void addRoutes(TestHttpServer& server) {
  server.route("/hello", {200, "OK", {{"X-Kind", "greeting"}}, "hello world"});
  CannedResponse noLength{200, "OK", {}, "streamed until close"};
  noLength.sendContentLength = false;
  server.route("/nolength", noLength);
  server.route("/moved", {302, "Found", {{"Location", "/hello"}}, "see elsewhere"});
  server.route("/loop", {302, "Found", {{"Location", "/loop"}}, ""});
  server.route("/tofile", {302, "Found", {{"Location", "file:///etc/hostname"}}, ""});
  server.route("/broken", {500, "Internal Server Error", {}, "it broke"});
}

TEST_P(HttpFetch, EndsAsTheServerAnswered) {
  const HttpCase& c = GetParam();
  zorvik_test::NetFixture fx;  // clears proxy settings
  TestHttpServer server;
  addRoutes(server);
  WebRequestDef def;
  def.url = server.url(c.path);
  def.method = c.method;
  def.timeoutSeconds = 5;
  auto r = WebRequests::fetchNow(def);

  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(r->result(), c.result) << r->error();
  EXPECT_EQ(r->responseCode(), c.code);
  EXPECT_EQ(r->text(), c.body);
  EXPECT_EQ(r->responseHeader("Content-Length"), c.contentLength);
  EXPECT_EQ(r->responseHeader("content-LENGTH"), c.contentLength) << "header names match in any case";
  EXPECT_EQ(r->error().empty(), c.result == WebResult::Success);
  if (c.result == WebResult::Success) {
    EXPECT_FLOAT_EQ(r->progress(), 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFetch,
    ::testing::Values(
        HttpCase{"GetWithBody", WebMethod::Get, "/hello", WebResult::Success, 200, "hello world", "11"},
        HttpCase{"HeadHasLengthNoBody", WebMethod::Head, "/hello", WebResult::Success, 200, "", "11"},
        HttpCase{"NotFound", WebMethod::Get, "/missing", WebResult::ProtocolError, 404, "no such page", "12"},
        HttpCase{"HeadNotFound", WebMethod::Head, "/missing", WebResult::ProtocolError, 404, "", "12"},
        HttpCase{"ServerError", WebMethod::Get, "/broken", WebResult::ProtocolError, 500, "it broke", "8"},
        HttpCase{"NoContentLength", WebMethod::Get, "/nolength", WebResult::Success, 200,
                 "streamed until close", std::nullopt},
        HttpCase{"FollowsRedirect", WebMethod::Get, "/moved", WebResult::Success, 200, "hello world", "11"},
        HttpCase{"RedirectLoopStops", WebMethod::Get, "/loop", WebResult::ProtocolError, 302, "", "0"},
        HttpCase{"NoRedirectToLocalFile", WebMethod::Get, "/tofile", WebResult::ConnectionError, 302, "",
                 "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fetch, RequestHeadersAreSent) {
  zorvik_test::NetFixture fx;
  TestHttpServer server;
  addRoutes(server);
  WebRequestDef def;
  def.url = server.url("/hello");
  def.method = WebMethod::Head;
  def.headers = {{"user-Agent", "Zorvik test agent"}};
  auto r = WebRequests::fetchNow(def);
  ASSERT_EQ(r->result(), WebResult::Success);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].find("HEAD /hello HTTP/1.1"), std::string::npos);
  EXPECT_NE(server.requests()[0].find("user-Agent: Zorvik test agent"), std::string::npos);
  EXPECT_EQ(r->responseHeader("x-kind"), "greeting");
}

TEST(Fetch, HeadersThatWouldSplitTheRequestAreRefused) {
  zorvik_test::NetFixture fx;
  TestHttpServer server;
  addRoutes(server);
  for (const auto& header : std::vector<std::pair<std::string, std::string>>{
           {"user-Agent", "a\r\nX-Injected: 1"}, {"X-Bad\nName", "v"}, {"X:Colon", "v"}, {"", "v"}}) {
    WebRequestDef def = getDef(server.url("/hello"), 5);
    def.headers = {header};
    auto r = WebRequests::fetchNow(def);
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_NE(r->error().find("Invalid request header"), std::string::npos) << r->error();
  }
  EXPECT_TRUE(server.requests().empty()) << "nothing was sent";
}

TEST(Fetch, ConnectionRefusedIsAConnectionError) {
  zorvik_test::NetFixture fx;
  zorvik_test::RefusingPort refusing;
  auto r = WebRequests::fetchNow(getDef("http://127.0.0.1:" + std::to_string(refusing.port()) + "/x", 5));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_EQ(r->responseCode(), 0);
  EXPECT_FALSE(r->error().empty());
}

TEST(Fetch, OtherSchemesAreRefused) {
  for (const char* url : {"ftp://127.0.0.1/file", "dict://127.0.0.1/word", "gopher://127.0.0.1/",
                          "no-scheme-here", "ftp.example.org/file", ""}) {
    auto r = WebRequests::fetchNow(getDef(url, 2));
    EXPECT_EQ(r->result(), WebResult::ConnectionError) << url;
    EXPECT_NE(r->error().find("Unsupported address"), std::string::npos) << r->error();
  }
}

TEST(Fetch, BodyOverTheLimitIsADataProcessingError) {
  zorvik_test::NetFixture fx;
  TestHttpServer server;
  server.route("/big", {200, "OK", {}, std::string(50000, 'x')});
  CannedResponse unannounced{200, "OK", {}, std::string(50000, 'y')};
  unannounced.sendContentLength = false;
  server.route("/big-unannounced", unannounced);
  for (const char* path : {"/big", "/big-unannounced"}) {
    auto r = WebRequests::fetchNow(getDef(server.url(path), 5, 1000));
    EXPECT_EQ(r->result(), WebResult::DataProcessingError) << path;
    EXPECT_NE(r->error().find("1000 bytes"), std::string::npos) << r->error();
    EXPECT_TRUE(r->body().empty()) << "a cut-off body is not kept";
  }
  auto fits = WebRequests::fetchNow(getDef(server.url("/big"), 5, 50000));
  EXPECT_EQ(fits->result(), WebResult::Success);
  EXPECT_EQ(fits->body().size(), 50000u);
}

TEST(Fetch, ReadsALocalFile) {
  zorvik_test::TempFolder folder;
  const std::string path = folder.file("links dict.json");
  std::ofstream(path, std::ios::binary) << "[{\"name\":\"webSite\"}]";
  auto r = WebRequests::fetchNow(getDef(web_address::fromFilePath(path), 5));
  EXPECT_EQ(r->result(), WebResult::Success) << r->error();
  EXPECT_EQ(r->text(), "[{\"name\":\"webSite\"}]");
  EXPECT_FLOAT_EQ(r->progress(), 1.0f);
}

TEST(Fetch, HeadOfALocalFileGivesItsLength) {
  // The default content server is a folder reached through file://, where sizes are
  // asked for the same way as over HTTP.
  zorvik_test::TempFolder folder;
  const std::string path = folder.file("chapter_2");
  std::ofstream(path, std::ios::binary) << std::string(4321, 'c');
  WebRequestDef def = getDef(web_address::fromFilePath(path), 5);
  def.method = WebMethod::Head;
  auto r = WebRequests::fetchNow(def);
  EXPECT_EQ(r->result(), WebResult::Success) << r->error();
  EXPECT_EQ(r->responseHeader("Content-Length"), "4321");
  EXPECT_TRUE(r->body().empty());
}

TEST(Fetch, MissingLocalFileIsAConnectionErrorNamingThePath) {
  zorvik_test::TempFolder folder;
  const std::string path = folder.file("absent.json");
  log::startCapture();
  auto r = WebRequests::fetchNow(getDef(web_address::fromFilePath(path), 5));
  const auto logged = log::stopCapture();
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_NE(r->error().find(path), std::string::npos) << r->error();
  int errors = 0;
  for (const auto& e : logged) errors += e.level == log::Level::Error;
  EXPECT_EQ(errors, 1) << "one failed request, one logged error";
}

TEST(Fetch, ARequestRunsOnce) {
  zorvik_test::TempFolder folder;
  const std::string path = folder.file("a.txt");
  std::ofstream(path) << "a";
  auto r = WebRequests::fetchNow(WebRequest::get(web_address::fromFilePath(path)));
  ASSERT_EQ(r->result(), WebResult::Success);
  log::startCapture();
  WebRequests::fetchNow(r);
  const auto logged = log::stopCapture();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, log::Level::Error);
  EXPECT_EQ(r->result(), WebResult::Success) << "the finished request is left as it was";
  EXPECT_EQ(r->text(), "a");
}

}  // namespace
