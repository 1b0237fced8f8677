// Addresses in the log keep scheme, host and path only; keys in query strings and
// passwords in user info never reach it.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebRequests.h"
#include "net/NetFixture.h"
#include "net/TestHttpServer.h"

namespace {

using namespace engine;

TEST(WebAddress, ForLogKeepsSchemeHostAndPath) {
  struct Case {
    const char* url;
    const char* logged;
  };
  for (const Case& c : {
           Case{"https://cdn.example.org/zorvik/android/assetBundles/728/start",
                "https://cdn.example.org/zorvik/android/assetBundles/728/start"},
           Case{"https://cdn.example.org/a/b?key=SECRET&x=1", "https://cdn.example.org/a/b"},
           Case{"https://cdn.example.org/a#token=SECRET", "https://cdn.example.org/a"},
           Case{"https://user:SECRET@cdn.example.org:8443/a", "https://cdn.example.org:8443/a"},
           Case{"https://cdn.example.org?key=SECRET", "https://cdn.example.org"},
           Case{"file:///opt/zorvik/assets/linksDict.json", "file:///opt/zorvik/assets/linksDict.json"},
           Case{"http://host/a\nERROR forged line", "http://host/a%0AERROR forged line"},
       }) {
    EXPECT_EQ(web_address::forLog(c.url), c.logged) << c.url;
  }
}

TEST(WebAddress, FilePathsRoundTrip) {
  for (const char* path : {"/tmp/plain.json", "/tmp/with space/and%percent?.json", "/tmp/ünïcode/x#y"}) {
    const std::string url = web_address::fromFilePath(path);
    EXPECT_EQ(url.find_first_of(" ?#"), std::string::npos) << url;
    EXPECT_EQ(web_address::filePath(url), path) << url;
    EXPECT_EQ(web_address::scheme(url), "file");
  }
  EXPECT_EQ(web_address::filePath("file://localhost/etc/x"), "/etc/x");
  EXPECT_EQ(web_address::scheme("HTTPS://a/b"), "https");
  EXPECT_EQ(web_address::scheme("no scheme"), "");
}

TEST(WebAddress, AFailedRequestIsLoggedOnceWithoutItsQuery) {
  zorvik_test::NetFixture fx;
  zorvik_test::TestHttpServer server;
  log::startCapture();
  auto r = fx.net->send(WebRequest::get(server.url("/missing?api_key=SECRET123"), 5));
  ASSERT_TRUE(fx.runUntilDone(r));
  const auto logged = log::stopCapture();
  ASSERT_EQ(r->result(), WebResult::ProtocolError);
  int errors = 0;
  for (const auto& e : logged) {
    EXPECT_EQ(e.message.find("SECRET123"), std::string::npos) << e.message;
    if (e.level == log::Level::Error) {
      ++errors;
      EXPECT_NE(e.message.find(server.url("/missing")), std::string::npos) << e.message;
      EXPECT_NE(e.message.find("404"), std::string::npos) << e.message;
    }
  }
  EXPECT_EQ(errors, 1);
}

}  // namespace
