#pragma once
// Web GET requests. The transfer runs on a worker thread (libcurl, TLS
// certificates verified, time bounded); the result is handed back on the
// main thread at the start of a frame, so game code never sees another
// thread. A routine waits for it with co_await:
//
//   Routine Ask(WebClient& web) {
//     WebResult r = co_await web.Get("https://example.org/getIp");
//     if (r.ok()) Use(r.body);
//   }

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace engine {

struct WebResult {
  // HTTP status; 0 when no response came (connection failed, timeout,
  // malformed URL, cancelled).
  long status = 0;
  std::string body;
  // Empty on success; otherwise why the request failed ("HTTP 404", the
  // transport's reason, ...).
  std::string error;
  bool timedOut = false;

  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct WebRequestOptions {
  // Whole transfer, connection included.
  double timeoutSeconds = 10.0;
  double connectTimeoutSeconds = 5.0;
  // Larger responses fail instead of filling memory.
  size_t maxBodyBytes = 8u << 20;
  // Certificate bundle to trust instead of the system's (tests, pinning).
  std::string caFile;
};

// The URL as it may be logged: no query, fragment or credentials, which
// may carry keys.
std::string RedactUrl(const std::string& url);

// The transfer itself, blocking; any thread. Only http and https URLs are
// accepted. `cancel`, when it turns true, aborts the transfer.
WebResult HttpGet(const std::string& url, const WebRequestOptions& options = {},
                  const std::atomic<bool>* cancel = nullptr);

// A request in flight. Copies share it. Done once the result has been
// delivered on the main thread.
class WebRequest {
 public:
  struct State {
    std::string url;
    WebRequestOptions options;
    WebResult result;
    bool delivered = false;
    std::function<void(const WebResult&)> onDone;
  };

  WebRequest() = default;
  explicit WebRequest(std::shared_ptr<State> s) : state_(std::move(s)) {}

  bool valid() const { return static_cast<bool>(state_); }
  bool isDone() const { return state_ && state_->delivered; }
  // Meaningful once isDone().
  const WebResult& result() const { return state_->result; }
  const std::string& url() const { return state_->url; }

  // co_await: resumes the routine on the frame the result is delivered and
  // yields the result.
  struct Awaiter : Wait::Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->delivered; }
    WebResult await_resume() const { return state->result; }
  };
  Awaiter operator co_await() const {
    return Awaiter{Wait::Until([s = state_] { return s->delivered; }), state_};
  }

 private:
  std::shared_ptr<State> state_;
};

class WebClient : public EngineSystem {
 public:
  WebClient();
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Overloads instead of default arguments: GCC 12 destroys a default
  // argument's temporary twice when the call sits inside co_await.
  WebRequest Get(std::string url);
  WebRequest Get(std::string url, WebRequestOptions options);
  // With a callback run on the main thread when the result arrives.
  WebRequest Get(std::string url, std::function<void(const WebResult&)> onDone);
  WebRequest Get(std::string url, std::function<void(const WebResult&)> onDone, WebRequestOptions options);

  void BeginFrame(Engine&) override { DeliverCompleted(); }
  // Hands finished results to their requests (and callbacks); returns how
  // many. The frame loop calls it; tools without a loop may call it too.
  size_t DeliverCompleted();
  // Requests not yet delivered.
  size_t Pending() const;

 private:
  using StatePtr = std::shared_ptr<WebRequest::State>;
  void Worker();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<StatePtr> queue_;
  std::vector<std::pair<StatePtr, WebResult>> finished_;
  size_t inFlight_ = 0;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace engine
