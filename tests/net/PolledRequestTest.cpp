// The polled form: requests advanced by the WebRequests system once per frame of a
// headless engine on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/WaitForRequest.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "net/NetFixture.h"
#include "net/TestHttpServer.h"

namespace {

using namespace engine;
using zorvik_test::CannedResponse;
using zorvik_test::NetFixture;
using zorvik_test::TestHttpServer;

CannedResponse silent() {
  CannedResponse r;
  r.silent = true;
  return r;
}

TEST(PolledRequest, IsProvidedAsAService) {
  NetFixture fx;
  EXPECT_EQ(fx.engine->world().service<WebRequests>(), fx.net);
}

TEST(PolledRequest, FinishesInALaterFrameNotInSend) {
  NetFixture fx;
  TestHttpServer server;
  server.route("/hello", {200, "OK", {}, "hello world"});
  auto r = fx.net->send(WebRequest::get(server.url("/hello"), 5));
  EXPECT_TRUE(r->isSent());
  EXPECT_FALSE(r->isDone());
  EXPECT_EQ(r->result(), WebResult::InProgress);
  EXPECT_EQ(fx.net->inFlightCount(), 1);
  ASSERT_TRUE(fx.runUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::Success);
  EXPECT_EQ(r->text(), "hello world");
  EXPECT_EQ(fx.net->inFlightCount(), 0);
}

TEST(PolledRequest, SilentServerTimesOutUnderTheRequestsOwnLimit) {
  NetFixture fx;
  TestHttpServer server;
  server.route("/silent", silent());
  auto r = fx.net->send(WebRequest::head(server.url("/silent"), 0.5));
  ASSERT_TRUE(fx.runUntilDone(r)) << "the limit is curl's own, so the virtual clock cannot hold it up";
  EXPECT_EQ(r->result(), WebResult::Timeout);
  EXPECT_EQ(r->responseCode(), 0);
  EXPECT_FALSE(r->responseHeader("Content-Length").has_value());
}

TEST(PolledRequest, ConnectionRefused) {
  NetFixture fx;
  zorvik_test::RefusingPort refusing;
  auto r = fx.net->send(WebRequest::get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/", 5));
  ASSERT_TRUE(fx.runUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
}

TEST(PolledRequest, ProgressStaysInRangeAndReachesOne) {
  NetFixture fx;
  TestHttpServer server;
  server.route("/big", {200, "OK", {}, std::string(4 << 20, 'z')});
  auto r = fx.net->send(WebRequest::get(server.url("/big"), 10));
  std::vector<float> seen;
  ASSERT_TRUE(fx.runUntil([&] {
    seen.push_back(r->progress());
    return r->isDone();
  }));
  ASSERT_EQ(r->result(), WebResult::Success) << r->error();
  EXPECT_EQ(r->bytesReceived(), 4 << 20);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_GE(seen[i], 0.0f);
    EXPECT_LE(seen[i], 1.0f);
    if (i > 0) {
      EXPECT_GE(seen[i], seen[i - 1]) << "progress never goes back";
    }
  }
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST(PolledRequest, ManyRequestsShareTheFrames) {
  NetFixture fx;
  TestHttpServer server;
  server.route("/a", {200, "OK", {}, "alpha"});
  server.route("/b", {200, "OK", {}, "beta"});
  server.route("/silent", silent());
  auto a = fx.net->send(WebRequest::get(server.url("/a"), 5));
  auto b = fx.net->send(WebRequest::head(server.url("/b"), 5));
  auto missing = fx.net->send(WebRequest::get(server.url("/nothing"), 5));
  auto slow = fx.net->send(WebRequest::get(server.url("/silent"), 30));
  ASSERT_TRUE(fx.runUntil([&] { return a->isDone() && b->isDone() && missing->isDone(); }));
  EXPECT_EQ(a->text(), "alpha");
  EXPECT_EQ(b->responseHeader("Content-Length"), "4");
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_FALSE(slow->isDone()) << "one request that hangs holds up no other";
  slow->abort();
}

TEST(PolledRequest, AbortEndsTheRequestAtOnce) {
  NetFixture fx;
  TestHttpServer server;
  server.route("/silent", silent());
  auto r = fx.net->send(WebRequest::get(server.url("/silent"), 30));
  fx.engine->runFrames(3);
  ASSERT_FALSE(r->isDone());
  r->abort();
  EXPECT_TRUE(r->isDone());
  EXPECT_TRUE(r->aborted());
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_EQ(r->error(), "Request aborted");
  fx.engine->runFrame();
  EXPECT_EQ(fx.net->inFlightCount(), 0);
  EXPECT_EQ(r->result(), WebResult::ConnectionError) << "the outcome stays as the abort left it";
}

TEST(PolledRequest, DroppedHandleStillRunsToTheEnd) {
  NetFixture fx;
  TestHttpServer server;
  server.route("/hello", {200, "OK", {}, "hello"});
  fx.net->send(WebRequest::get(server.url("/hello"), 5));
  EXPECT_TRUE(fx.runUntil([&] { return fx.net->inFlightCount() == 0; }));
}

TEST(PolledRequest, ShuttingDownAbortsWhatIsInFlight) {
  TestHttpServer server;
  server.route("/silent", silent());
  std::shared_ptr<WebRequest> r;
  {
    NetFixture fx;
    r = fx.net->send(WebRequest::get(server.url("/silent"), 30));
    fx.engine->runFrames(2);
  }
  EXPECT_TRUE(r->isDone());
  EXPECT_TRUE(r->aborted());
}

// A component whose routine asks for a file size the way the game does: HEAD, then wait.
class SizeAsker : public Component {
  ZK_COMPONENT(SizeAsker)
 public:
  std::string url;
  bool finished = false;
  std::string length;
  WebResult result = WebResult::InProgress;
  std::weak_ptr<WebRequest> request;

  void start() override { startRoutine(ask(this, world().service<WebRequests>(), url)); }

  static Routine ask(SizeAsker* self, WebRequests* net, std::string url) {
    WebRequestDef def;
    def.url = url;
    def.method = WebMethod::Head;
    def.timeoutSeconds = 5;
    def.headers = {{"user-Agent", "Zorvik"}};
    std::shared_ptr<WebRequest> r = net->send(def);
    self->request = r;
    co_await waitForRequest(r);
    self->result = r->result();
    self->length = r->responseHeader("Content-Length").value_or("");
    self->finished = true;
  }
};

TEST(PolledRequest, ARoutineWaitsForTheRequest) {
  NetFixture fx;
  TestHttpServer server;
  server.route("/bundle", {200, "OK", {}, std::string(1234, 'b')});
  auto& o = fx.engine->world().createObject("Asker");
  auto* asker = &o.addComponent<SizeAsker>();
  asker->url = server.url("/bundle");
  ASSERT_TRUE(fx.runUntil([&] { return asker->finished; }));
  EXPECT_EQ(asker->result, WebResult::Success);
  EXPECT_EQ(asker->length, "1234");
  fx.engine->runFrame();
  EXPECT_TRUE(asker->request.expired()) << "the routine let go of the request exactly once";
}

}  // namespace
