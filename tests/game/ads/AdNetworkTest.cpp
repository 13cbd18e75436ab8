// The region and network-time modes against a loopback HTTPS server with a
// test authority: good answers, missing fields, server errors, HTML, a
// timeout, a certificate from another authority and a redirect to plain
// http. The settings file (mode 0600) names the hosts and the account, and
// the access key appears in no log line, whatever happens.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/WebClient.h"
#include "game/ads/ADManager.h"
#include "game/ads/AdSettings.h"
#include "tests/game/ads/AdFixture.h"
#include "tests/game/ads/LoopbackHttpsServer.h"

namespace cubedig {
namespace {

using testing_tls::Certificate;
using testing_tls::LoopbackHttpsServer;

// The id and the key hold different digits on purpose to the test: a logged id cannot match the
// key that ExpectKeyNeverLogged searches for.
constexpr const char* kId = "12345678";
constexpr const char* kKey = "87654321";

// 2024-05-08 10:00 at UTC+8, a Wednesday morning: masked by working hours.
constexpr int64_t kWednesdayMorning = 1715133600;
// 2024-05-08 20:00 at UTC+8: the evening.
constexpr int64_t kWednesdayEvening = 1715169600;

enum class Reply { Ok, MissingField, ServerError, Html, Slow, RedirectToHttp };

// Serve starts a fresh server and writes the settings naming it, then Start builds a scheduler and
// runs frames until its request has ended. A test that loops destroys the scheduler and resets the
// server at the end of a case, so that no state reaches the next one.
class AdNetworkTest : public testing::AdFixture {
 protected:
  // One Reply value drives both routes. The order at the end matters: the port is known only once
  // the server has started, and the settings file must carry that port.
  void Serve(Reply reply, std::string regionBody = R"({"code":0,"data":{"province":"四川","city":"成都市"}})",
             int64_t time = kWednesdayEvening, Certificate cert = Certificate::Trusted) {
    server = std::make_unique<LoopbackHttpsServer>(cert);
    // Captures the reply by value because the handlers run long after Serve has returned.
    auto answer = [reply](httplib::Response& r, const std::string& good, const std::string& missing) {
      switch (reply) {
        case Reply::Ok: r.set_content(good, "application/json"); break;
        case Reply::MissingField: r.set_content(missing, "application/json"); break;
        case Reply::ServerError:
          r.status = 500;
          r.set_content(R"({"error":"down"})", "application/json");
          break;
        case Reply::Html: r.set_content("<html><body>maintenance</body></html>", "text/html"); break;
        case Reply::Slow:
          // Three times the 0.5 s timeout set in Start, so the client gives up before this good
          // body is sent.
          std::this_thread::sleep_for(std::chrono::milliseconds(1500));
          r.set_content(good, "application/json");
          break;
        case Reply::RedirectToHttp:
          r.status = 302;
          // Still a loopback address, so even a client that followed the redirect would stay on
          // this machine.
          r.set_header("Location", "http://127.0.0.1:9/api/time/getapi.php?id=1");
          break;
      }
    };
    server->On("/getIp", [answer, regionBody](const httplib::Request&, httplib::Response& r) {
      answer(r, regionBody, R"({"code":0})");
    });
    // Runs on a server thread, hence the lock around the query that the test body reads later.
    server->On("/api/time/getapi.php", [this, answer, time](const httplib::Request& q, httplib::Response& r) {
      std::lock_guard lock(mutex);
      query = q.params;
      // The time goes out as a bare JSON number, for example {"code":1,"msg":1715169600}; the
      // missing-field form leaves out msg but is still valid JSON with status 200.
      answer(r, R"({"code":1,"msg":)" + std::to_string(time) + "}", R"({"code":1})");
    });
    server->Start();
    WriteSettings(0600);
  }

  void WriteSettings(mode_t mode) {
    const std::string path = data.path() + "/" + AdSettings::kFileName;
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the mode changes. Writing again replaces the old content.
    std::ofstream(path) << "# the test's own services\nregion_host = " << server->host()
                        << "\ntime_host = " << server->host() << "\ntime_id = " << kId << "\ntime_key = " << kKey
                        << "\n";
    // Sets the exact bits whatever the umask, which the tests of 0600 against 0644 depend on.
    chmod(path.c_str(), mode);
  }

  // Returns a reference to a scheduler owned by the engine; it is dead once a test destroys its
  // game object.
  ADManager& Start(BlackADType mode) {
    // Several schedulers may be started in one test, and they share a single web client.
    if (!engine.GetSystem<engine::WebClient>()) engine.AddSystem<engine::WebClient>();
    ADManager& m = Scheduler(mode);
    // The authority and timeouts are set before the first frame runs, so they are in place when
    // the mode starts. Only the trusted authority is named here, which is why a Rogue server
    // fails.
    m.webOptions.caFile = testing_tls::Pki::Get().trustedCa.string();
    m.webOptions.timeoutSeconds = 0.5;
    m.webOptions.connectTimeoutSeconds = 0.5;
    engine.RunFrames(1, testing::kAdDt);
    // The transfer runs on the web client's thread; frames deliver it.
    for (int i = 0; i < 1000 && m.requestPending(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      engine.RunFrames(1, testing::kAdDt);
    }
    // The loop gives up after 1000 waits of 5 ms, about five seconds, so a stuck request fails
    // here instead of hanging the run. Modes that ask nothing skip the loop.
    EXPECT_FALSE(m.requestPending());
    return m;
  }

  // Sees only the lines captured since the last Clear, so a looping test has to call it within
  // each case.
  void ExpectKeyNeverLogged() {
    for (const engine::LogLine& l : log.Lines()) EXPECT_EQ(l.text.find(kKey), std::string::npos) << l.text;
  }

  engine::LogCapture log;
  std::unique_ptr<LoopbackHttpsServer> server;
  // Guards query, which is written on a server thread and read on the test's thread.
  std::mutex mutex;
  httplib::Params query;
};

TEST_F(AdNetworkTest, NetworkTimeDecidesTheMaskAtUtc8) {
  // The device is in UTC with its clock on a Wednesday 02:00 (unmasked
  // there); the network says 20:00 at UTC+8: evening, not masked.
  At("2024-05-08T02:00:00", 0);
  Serve(Reply::Ok, "", kWednesdayEvening);
  ADManager& m = Start(BlackADType::RealTime);
  EXPECT_TRUE(log.Contains("开启真实时间屏蔽"));
  EXPECT_TRUE(log.Contains("北京时间: " + std::to_string(kWednesdayEvening)));
  EXPECT_EQ(m.bjTime, kWednesdayEvening);
  // This line tells the two clocks apart: the device's 02:00 would also be unmasked, but as early
  // morning and not as after 19:00.
  EXPECT_TRUE(log.Contains("大于晚上7点"));
  EXPECT_FALSE(m.currentMask);
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(query.find("id")->second, kId);
    EXPECT_EQ(query.find("key")->second, kKey);
    EXPECT_EQ(query.find("type")->second, "1");
  }
  ExpectKeyNeverLogged();
}

TEST_F(AdNetworkTest, NetworkMorningMasksWhateverTheDeviceSays) {
  // The same instant as the network's answer: 21:00 at UTC-5 is 02:00 UTC, or 10:00 on Wednesday
  // at UTC+8. Read in the device's zone it would be evening and unmasked, so the mask must come
  // from the UTC+8 reading.
  At("2024-05-07T21:00:00", -5 * 60);  // Tuesday evening in New York
  Serve(Reply::Ok, "", kWednesdayMorning);
  ADManager& m = Start(BlackADType::RealTime);
  EXPECT_TRUE(m.currentMask);
  EXPECT_TRUE(log.Contains("工作日"));
  ExpectKeyNeverLogged();
}

// A failed network time never lifts the mask by itself: the device's
// clock decides instead (masked on a Wednesday morning, not in the evening).
TEST_F(AdNetworkTest, FailedNetworkTimeFallsBackToTheDevicesClock) {
  struct Case {
    Reply reply;
    Certificate cert;
    const char* what;
  } cases[] = {
      {Reply::MissingField, Certificate::Trusted, "no msg"},
      {Reply::ServerError, Certificate::Trusted, "HTTP 500"},
      {Reply::Html, Certificate::Trusted, "an HTML page"},
      {Reply::Slow, Certificate::Trusted, "a timeout"},
      {Reply::RedirectToHttp, Certificate::Trusted, "a redirect to http"},
      {Reply::Ok, Certificate::Rogue, "another authority's certificate"},
  };
  for (const Case& c : cases) {
    // The server's time is the evening in every case, so a mask at 10:00 shows that the device's
    // clock was used. The 20:00 run shows that a failure does not simply mask.
    for (const char* local : {"2024-05-08T10:00:00", "2024-05-08T20:00:00"}) {
      AtUtc8(local);
      log.Clear();
      Serve(c.reply, "", kWednesdayEvening, c.cert);
      ADManager& m = Start(BlackADType::RealTime);
      EXPECT_EQ(m.bjTime, 0) << c.what;
      // The expected value comes from the text itself: true for the 10:00 run, false for the 20:00
      // one.
      EXPECT_EQ(m.currentMask, std::string(local).ends_with("10:00:00")) << c.what << " at " << local;
      // An answer without msg is still a good HTTP reply with readable JSON, so no error line is
      // demanded for it.
      if (c.reply != Reply::MissingField) {
        bool errorLine = false;
        for (const auto& l : log.Lines()) errorLine |= l.text.starts_with("Error: ");
        EXPECT_TRUE(errorLine) << c.what;
      }
      ExpectKeyNeverLogged();
      engine.DestroyImmediate(&m.gameObject());
      server.reset();
    }
  }
}

TEST_F(AdNetworkTest, RegionDecidesTheMask) {
  // The expected line is the city followed by True or False. In the last row the raw string holds
  // a JSON escape, which the parser turns into a real newline and the log shows as a question
  // mark.
  struct Case {
    const char* body;
    bool masked;
    const char* line;
  } cases[] = {
      {R"({"code":0,"data":{"province":"四川","city":"成都市"}})", true, "成都市True"},
      {R"({"code":0,"data":{"province":"河北","city":"石家庄"}})", true, "石家庄True"},
      {R"({"code":0,"data":{"province":"广东","city":"佛山市"}})", true, "佛山市True"},
      {R"({"code":0,"data":{"province":"四川","city":"绵阳市"}})", false, "绵阳市False"},
      {R"({"code":0,"data":{"province":"云南","city":"大理\n市"}})", false, "大理?市False"},
  };
  for (const Case& c : cases) {
    log.Clear();
    Serve(Reply::Ok, c.body);
    ADManager& m = Start(BlackADType::Area);
    EXPECT_TRUE(log.Contains("开启地区屏蔽"));
    EXPECT_EQ(m.currentMask, c.masked) << c.body;
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
    engine.DestroyImmediate(&m.gameObject());
    server.reset();
  }
}

TEST_F(AdNetworkTest, FailedRegionLookupStaysMasked) {
  struct Case {
    Reply reply;
    Certificate cert;
  } cases[] = {{Reply::MissingField, Certificate::Trusted}, {Reply::ServerError, Certificate::Trusted},
               {Reply::Html, Certificate::Trusted},         {Reply::Slow, Certificate::Trusted},
               {Reply::RedirectToHttp, Certificate::Trusted}, {Reply::Ok, Certificate::Rogue}};
  for (const Case& c : cases) {
    log.Clear();
    // The body names a city that RegionDecidesTheMask finds unmasked, so the mask would drop if
    // the late answer or the one from the rogue server were used.
    Serve(c.reply, R"({"code":0,"data":{"province":"四川","city":"绵阳市"}})", kWednesdayEvening, c.cert);
    ADManager& m = Start(BlackADType::Area);
    EXPECT_TRUE(m.currentMask) << static_cast<int>(c.reply);
    bool failed = false;
    for (const auto& l : log.Lines())
      failed |= l.level == engine::LogLevel::Error && l.text.starts_with("Failed to get city address: ");
    EXPECT_TRUE(failed) << static_cast<int>(c.reply);
    engine.DestroyImmediate(&m.gameObject());
    server.reset();
  }
}

TEST_F(AdNetworkTest, NoHostsMeansNothingIsSent) {
  Serve(Reply::Ok);
  // Serve has just written the file; removing it leaves a running server that nobody names, so its
  // count of zero means something.
  std::remove((data.path() + "/" + AdSettings::kFileName).c_str());
  ADManager& time = Start(BlackADType::RealTime);
  ADManager& area = Start(BlackADType::Area);
  EXPECT_EQ(server->requests(), 0);
  // 10:00 on a Wednesday at UTC+8: the device's clock masks.
  EXPECT_TRUE(time.currentMask);
  EXPECT_TRUE(area.currentMask);
}

// The settings are complete and readable here, so the zero count is due to the modes and not to a
// missing host.
TEST_F(AdNetworkTest, ClockModesAskNothingEvenWithHostsSet) {
  Serve(Reply::Ok);
  ADManager& none = Start(BlackADType::TimeStemp);
  ADManager& local = Start(BlackADType::LocalTime);
  EXPECT_EQ(server->requests(), 0);
  EXPECT_FALSE(none.currentMask);
  EXPECT_TRUE(local.currentMask);  // 10:00 on a Wednesday at UTC+8
}

TEST_F(AdNetworkTest, AKeyOthersMayReadIsNotUsed) {
  Serve(Reply::Ok);
  // Group and others may now read the file. Load keeps the host but drops the key, and without a
  // key TimeUrl gives an empty string, so the RealTime scheduler below sends nothing and falls
  // back to the device's clock.
  WriteSettings(0644);
  AdSettings s = AdSettings::Load(data.path());
  EXPECT_EQ(s.timeHost, server->host());
  EXPECT_EQ(s.timeKey, "");
  EXPECT_EQ(s.TimeUrl(), "");
  bool warned = false;
  for (const auto& l : log.Lines()) warned |= l.level == engine::LogLevel::Warning && l.text.find("chmod 600") != std::string::npos;
  EXPECT_TRUE(warned);
  ADManager& m = Start(BlackADType::RealTime);
  EXPECT_EQ(server->requests(), 0);
  EXPECT_TRUE(m.currentMask);
  ExpectKeyNeverLogged();
}

TEST_F(AdNetworkTest, SettingsHostsCannotChangeTheRequest) {
  // A host may carry a port, but anything that would add a path, query, user or fragment to the
  // address, or a blank, makes Url return an empty string.
  struct Case {
    const char* host;
    bool accepted;
  } cases[] = {{"time.example.net", true},      {"127.0.0.1:8443", true},  {"", false},
               {"evil.net/x?y=", false},         {"a b", false},            {"user@host", false},
               {"host#frag", false}};
  for (const Case& c : cases)
    EXPECT_EQ(!AdSettings::Url(c.host, "/getIp").empty(), c.accepted) << c.host;
  AdSettings s;
  s.timeHost = "time.example.net";
  // The id is percent-encoded into one value: the space becomes %20, & becomes %26 and = becomes
  // %3D. Left raw, the & would begin a second parameter named x.
  s.timeId = "12 34&x=1";
  s.timeKey = kKey;
  EXPECT_EQ(s.TimeUrl(), std::string("https://time.example.net/api/time/getapi.php?id=12%2034%26x%3D1&key=") + kKey +
                             "&type=1");
}

}  // namespace
}  // namespace cubedig
