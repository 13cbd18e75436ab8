/*
 * Tests HTTP fetching at two levels against a loopback server: the blocking HttpGet, and
 * WebClient, whose finished requests wait until they are delivered on the main thread. The fixture
 * starts a fresh server for each test, so request counts never carry over. A status of 0 goes with
 * requests that timed out, were refused or were never sent. Tests that wait for a WebClient result
 * poll with an upper bound, since the transfer runs on a real thread. RedactUrl is checked on its
 * own, without a server.
 */
#include "engine/platform/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/platform/LoopbackHttpServer.h"

namespace engine {
namespace {

LoopbackHttpServer::Route Ok(std::string body) { return {200, std::move(body), 0}; }

class WebClientTest : public ::testing::Test {
 protected:
  // The third field of a route is its delay in milliseconds, so /slow answers after 3 s. A path
  // missing from this table gets a 404, which the tests use through /nothing-here.
  LoopbackHttpServer server{{
      {"/getIp", Ok(R"({"region":"test"})")},
      {"/teapot", {418, "short and stout", 0}},
      {"/slow", {200, "late", 3000}},
      {"/big", Ok(std::string(4096, 'x'))},
  }};
};

TEST_F(WebClientTest, GetReturnsStatusAndBody) {
  WebResult r = HttpGet(server.Url("/getIp"));
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"region":"test"})");
  EXPECT_TRUE(r.error.empty());
}

TEST_F(WebClientTest, HttpErrorsAreFailuresWithTheirStatusAndBody) {
  struct Case {
    const char* path;
    long status;
    const char* error;
  } cases[] = {{"/teapot", 418, "HTTP 418"}, {"/nothing-here", 404, "HTTP 404"}};
  for (const Case& c : cases) {
    WebResult r = HttpGet(server.Url(c.path));
    EXPECT_FALSE(r.ok()) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.error, c.error) << c.path;
    EXPECT_FALSE(r.timedOut) << c.path;
  }
}

TEST_F(WebClientTest, SlowServerTimesOut) {
  WebRequestOptions o;
  // A tenth of the route's 3 s delay, so the deadline passes long before the answer is sent.
  o.timeoutSeconds = 0.3;
  WebResult r = HttpGet(server.Url("/slow"), o);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(r.body.empty());
}

TEST_F(WebClientTest, OversizedResponseFails) {
  WebRequestOptions o;
  o.maxBodyBytes = 1024;
  WebResult r = HttpGet(server.Url("/big"), o);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "response larger than 1024 bytes");
  // The limit rejects the whole response: 4096 bytes against 1024 must not leave a truncated body
  // that could pass for a complete one.
  EXPECT_TRUE(r.body.empty());
}

TEST_F(WebClientTest, MalformedUrlsFailWithoutARequest) {
  const std::string cases[] = {
      "", "not a url", "ftp://127.0.0.1/getIp", "file:///etc/passwd", "http://", "http://exa mple.org/",
      "127.0.0.1:" + std::to_string(server.port()) + "/getIp",  // no scheme: never guessed
  };
  for (const std::string& url : cases) {
    WebResult r = HttpGet(url);
    EXPECT_FALSE(r.ok()) << url;
    EXPECT_EQ(r.status, 0) << url;
    EXPECT_NE(r.error.find("malformed URL"), std::string::npos) << url << ": " << r.error;
  }
  EXPECT_EQ(server.requests(), 0);
}

// TLS is never downgraded: a plain-HTTP server behind an https:// URL fails
// the handshake instead of being read as text.
TEST_F(WebClientTest, HttpsToAPlainServerFails) {
  WebRequestOptions o;
  // Bounds the wait if the two sides stall during the handshake; either a handshake error or a
  // timeout meets the checks below.
  o.timeoutSeconds = 2;
  WebResult r = HttpGet("https://127.0.0.1:" + std::to_string(server.port()) + "/getIp", o);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(WebClientTest, ConnectionRefusedIsAnError) {
  // Bind a port and close it again: nothing listens there afterwards.
  int port = 0;
  {
    LoopbackHttpServer gone{{}};
    port = gone.port();
  }
  WebResult r = HttpGet("http://127.0.0.1:" + std::to_string(port) + "/");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
}

// Drives the frame loop until `done` or a generous number of frames; the
// transfer runs on a real thread, so frames sleep a little.
template <class Pred>
void RunUntil(Engine& engine, Pred done) {
  // At least 4 s of real time (2000 sleeps of 2 ms). Running out of frames is silent, so callers
  // must check afterwards that their condition holds.
  for (int i = 0; i < 2000 && !done(); ++i) {
    engine.Tick(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// url must be set before Start runs, because Ask reads it when it begins the request; the test
// fills it in between AddComponent and the first tick.
class Asker : public Component {
 public:
  std::string url;
  WebResult result;
  bool finished = false;
  std::thread::id resumedOn;

  void Start() override { StartCoroutine(Ask()); }

  Routine Ask() {
    WebClient* web = engine().GetSystem<WebClient>();
    result = co_await web->Get(url);
    resumedOn = std::this_thread::get_id();
    // Set last, so whoever sees it true also finds result and resumedOn filled in.
    finished = true;
  }
};

TEST_F(WebClientTest, RoutineResumesOnTheMainThreadWithTheResult) {
  LogCapture quiet;
  Engine engine;
  engine.AddSystem<WebClient>();
  Asker* askers[2] = {&engine.CreateGameObject("ok").AddComponent<Asker>(),
                      &engine.CreateGameObject("bad").AddComponent<Asker>()};
  askers[0]->url = server.Url("/getIp");
  askers[1]->url = server.Url("/teapot");
  RunUntil(engine, [&] { return askers[0]->finished && askers[1]->finished; });

  ASSERT_TRUE(askers[0]->finished);
  ASSERT_TRUE(askers[1]->finished);
  EXPECT_EQ(askers[0]->result.body, R"({"region":"test"})");
  EXPECT_TRUE(askers[0]->result.ok());
  EXPECT_EQ(askers[1]->result.status, 418);
  EXPECT_EQ(askers[0]->resumedOn, std::this_thread::get_id());
  EXPECT_EQ(askers[1]->resumedOn, std::this_thread::get_id());
  EXPECT_EQ(engine.GetSystem<WebClient>()->Pending(), 0u);
  EXPECT_TRUE(quiet.Contains(LogLevel::Warning, "web GET " + server.Url("/teapot") + " failed: HTTP 418"));
}

TEST(WebClientLog, UrlsAreLoggedWithoutQueryOrCredentials) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://time.example/api/time/getapi.php?id=3&key=SECRET&type=1", "https://time.example/api/time/getapi.php"},
      {"http://user:pw@host.example:8080/getIp", "http://host.example:8080/getIp"},
      {"https://host.example/a#frag", "https://host.example/a"},
      {"https://host.example?key=SECRET", "https://host.example"},
      {"https://host.example/path/with@sign", "https://host.example/path/with@sign"},
      {"http://plain.example/", "http://plain.example/"},
  };
  // The query and fragment are cut even when no path precedes them, and user:pw@ goes while host
  // and port stay. An @ counts as credentials only before the path, so /path/with@sign is kept.
  for (const auto& [url, shown] : cases) EXPECT_EQ(RedactUrl(url), shown) << url;
}

TEST_F(WebClientTest, AFailedRequestsLogLineKeepsItsQueryToItself) {
  LogCapture log;
  WebClient web;
  WebRequest req = web.Get(server.Url("/nothing-here?id=1&key=SECRET"));
  for (int i = 0; i < 2000 && web.Pending() > 0; ++i) {
    web.DeliverCompleted();
    if (web.Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::string url = server.Url("/nothing-here");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "web GET " + url + " failed: HTTP 404"));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

TEST_F(WebClientTest, CallbacksRunOnlyWhenDelivered) {
  WebClient web;
  std::thread::id calledOn;
  int calls = 0;
  WebRequest req = web.Get(server.Url("/getIp"), [&](const WebResult& r) {
    ++calls;
    calledOn = std::this_thread::get_id();
    EXPECT_TRUE(r.ok());
  });
  // The result waits for the main thread however long the transfer takes.
  for (int i = 0; i < 2000 && web.Pending() > 0; ++i) {
    // The transfer may already have finished during the previous sleep; the request still must not
    // count as done before DeliverCompleted runs.
    EXPECT_FALSE(req.isDone());
    EXPECT_EQ(calls, 0);
    web.DeliverCompleted();
    if (web.Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(req.isDone());
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(req.result().body, R"({"region":"test"})");
}

TEST_F(WebClientTest, DestroyingTheClientAbortsATransferInFlight) {
  auto web = std::make_unique<WebClient>();
  WebRequestOptions o;
  // Far beyond the route's delay, so the request's own timeout cannot be what ends the transfer.
  o.timeoutSeconds = 30;
  WebRequest req = web->Get(server.Url("/slow"), o);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  web.reset();  // must not wait for the 3 s answer
  // The handle outlives its client, and an aborted request stays not done instead of reporting a
  // result.
  EXPECT_FALSE(req.isDone());
}

}  // namespace
}  // namespace engine
