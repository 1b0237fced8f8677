// libcurl stays out of the process until a request needs it: a game that makes no web
// request (a level) never pays for curl and the libraries it brings.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/net/WebAddress.h"
#include "net/NetFixture.h"

namespace {

bool curlLoaded() {
  void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);  // only drops the reference NOLOAD took
  return h != nullptr;
}

TEST(CurlLoading, TheFirstRequestOpensLibcurlAndFramesWithoutRequestsDoNot) {
  // Under CTest each test has a process of its own (and this file's tests run first in a
  // whole-binary run), so nothing but linking can have loaded it yet.
  ASSERT_FALSE(curlLoaded()) << "libcurl is loaded before any request: is it linked into the binary?";
  zorvik_test::NetFixture fx;
  for (int i = 0; i < 10; ++i) fx.engine->runFrame();
  EXPECT_FALSE(curlLoaded()) << "the web request system alone loaded libcurl";

  zorvik_test::TempFolder folder;
  const std::string path = folder.file("hello.txt");
  std::ofstream(path, std::ios::binary) << "hello";
  auto r = fx.net->send(engine::WebRequest::get(engine::web_address::fromFilePath(path)));
  ASSERT_TRUE(fx.runUntilDone(r));
  EXPECT_EQ(r->result(), engine::WebResult::Success) << r->error();
  EXPECT_EQ(r->text(), "hello");
  EXPECT_TRUE(curlLoaded());
}

}  // namespace
