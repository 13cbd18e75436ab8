/*
 * Fetches web pages by GET, either blocking through HttpGet or in the background through
 * WebClient. Get queues a shared state, one worker thread runs the transfers in order, and the
 * results wait in finished_ until DeliverCompleted stores them and runs the callbacks on its
 * caller's thread. The mutex guards the queue, the finished list and the in-flight count. Without
 * regular calls to DeliverCompleted no request is ever seen to complete.
 */
#include "engine/platform/WebClient.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Both HttpGet and the WebClient constructor come through here, possibly on different threads;
// call_once makes latecomers wait until curl's global setup has finished.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the curl callbacks need during one transfer. The pointers are borrowed, so their targets
// must outlive curl_easy_perform.
struct Transfer {
  std::string* body;
  size_t limit;
  bool overLimit = false;
  const std::atomic<bool>* cancel;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // A body of exactly the limit is accepted: with a limit of 10 and 6 bytes held, a chunk of 4
  // fits and one of 5 ends the transfer.
  if (t->body->size() + n > t->limit) {
    t->overLimit = true;
    return 0;  // makes curl fail the transfer with a write error
  }
  t->body->append(data, n);
  return n;
}

// curl calls this repeatedly during a transfer, and a nonzero return aborts it. A null cancel flag
// means the transfer cannot be cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancel && t->cancel->load() ? 1 : 0;
}

bool HasWebScheme(const std::string& url) {
  auto starts = [&](const char* p) {
    size_t i = 0;
    for (; p[i]; ++i)
      if (i >= url.size() || std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

// Loopback never goes through a proxy, whatever the environment says; the
// user's own exceptions are kept.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  // The first name with a nonempty value wins. It has to be copied in, because setting
  // CURLOPT_NOPROXY replaces what curl would read from the environment.
  for (const char* name : {"no_proxy", "NO_PROXY"})
    if (const char* v = std::getenv(name); v && *v) {
      list += ",";
      list += v;
      break;
    }
  return list;
}

}  // namespace

std::string RedactUrl(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  const size_t hostStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
  std::string rest = url.substr(hostStart);
  // The query goes first, so that a slash or at sign inside it cannot be taken for part of the
  // host or path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  // "user:password@" before the host.
  const size_t slash = rest.find('/');
  // Searching backwards from the first slash finds the last at sign before the path, so a password
  // that contains one is removed whole, while "host/a@b" keeps its path.
  const size_t at = rest.rfind('@', slash == std::string::npos ? std::string::npos : slash);
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) rest.erase(0, at + 1);
  return url.substr(0, hostStart) + rest;
}

// Blocks until the transfer ends and reports failures in the result's error text. A transfer that
// breaks off gives status 0 and no body; an answer such as 404 keeps its status and body but also
// sets the error.
WebResult HttpGet(const std::string& url, const WebRequestOptions& options, const std::atomic<bool>* cancel) {
  GlobalInit();
  WebResult r;
  if (!HasWebScheme(url)) {
    r.error = "malformed URL '" + RedactUrl(url) + "': only http:// and https:// are supported";
    return r;
  }
  CURLU* parsed = curl_url();
  CURLUcode pc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  curl_url_cleanup(parsed);
  if (pc != CURLUE_OK) {
    r.error = "malformed URL '" + RedactUrl(url) + "': " + curl_url_strerror(pc);
    return r;
  }

  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "could not start a web transfer";
    return r;
  }
  // Zeroed so that its first byte later tells whether curl wrote a detailed message.
  char errbuf[CURL_ERROR_SIZE] = {0};
  Transfer t{&r.body, options.maxBodyBytes, false, cancel};
  const std::string noProxy = NoProxyList();
  // Converts seconds to milliseconds: 2.5 becomes 2500. Zero or less becomes 0, which curl takes
  // as no overall limit and as its default limit for connecting.
  auto ms = [](double s) { return static_cast<long>(s > 0 ? s * 1000.0 : 0); };

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure request stays secure: a redirect from https to plain http
  // would send what the query carries in the clear.
  const bool secure = url.size() >= 8 && std::tolower(static_cast<unsigned char>(url[4])) == 's';
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms(options.timeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms(options.connectTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "cubedig/0.1");
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // curl leaves the progress callback uncalled unless this is 0, and cancelling depends on it.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);

  const CURLcode res = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  if (res != CURLE_OK) {
    r.status = 0;
    r.body.clear();
    // Checked first because curl itself reports only a general write error when OnData refuses a
    // chunk.
    if (t.overLimit)
      r.error = "response larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    else if (res == CURLE_ABORTED_BY_CALLBACK)
      r.error = "cancelled";
    else
      r.error = errbuf[0] ? errbuf : curl_easy_strerror(res);
    r.timedOut = res == CURLE_OPERATION_TIMEDOUT;
    return r;
  }
  r.status = status;
  if (status < 200 || status >= 300) r.error = "HTTP " + std::to_string(status);
  return r;
}

WebClient::WebClient() {
  GlobalInit();
  worker_ = std::thread([this] { Worker(); });
}

// Setting stop_ under the mutex keeps the worker from missing the wake-up between its test and its
// wait. The same flag cancels a running transfer, so the join need not wait for the full timeout.
// Requests not yet delivered get no callback.
WebClient::~WebClient() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

WebRequest WebClient::Get(std::string url) { return Get(std::move(url), nullptr, WebRequestOptions{}); }

WebRequest WebClient::Get(std::string url, WebRequestOptions options) {
  return Get(std::move(url), nullptr, std::move(options));
}

WebRequest WebClient::Get(std::string url, std::function<void(const WebResult&)> onDone) {
  return Get(std::move(url), std::move(onDone), WebRequestOptions{});
}

// The other overloads end here. The state is shared by the queue and the returned handle, and the
// count rises under the same lock as the push.
WebRequest WebClient::Get(std::string url, std::function<void(const WebResult&)> onDone,
                          WebRequestOptions options) {
  auto s = std::make_shared<WebRequest::State>();
  s->url = std::move(url);
  s->options = std::move(options);
  s->onDone = std::move(onDone);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(s);
    ++inFlight_;
  }
  wake_.notify_one();
  return WebRequest(s);
}

void WebClient::Worker() {
  for (;;) {
    StatePtr s;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      // Stopping takes precedence over queued work, which is left unfetched.
      if (stop_) return;
      s = queue_.front();
      queue_.pop_front();
    }
    // The worker reads only the request's url and options, which the main
    // thread never changes after Get; the result travels through finished_.
    WebResult r = HttpGet(s->url, s->options, &stop_);
    std::lock_guard lock(mutex_);
    finished_.emplace_back(std::move(s), std::move(r));
  }
}

size_t WebClient::DeliverCompleted() {
  std::vector<std::pair<StatePtr, WebResult>> done;
  {
    std::lock_guard lock(mutex_);
    // Takes the whole batch in one swap and releases the lock before the callbacks run, so a
    // callback may itself call Get or Pending without deadlock.
    done.swap(finished_);
    inFlight_ -= done.size();
  }
  for (auto& [s, r] : done) {
    s->result = std::move(r);
    s->delivered = true;
    if (!s->result.ok()) Log::Warning("web GET " + RedactUrl(s->url) + " failed: " + s->result.error);
    if (s->onDone) {
      // Moved out so that whatever the callback captured is released after the call, even if the
      // handle lives on.
      auto cb = std::move(s->onDone);
      cb(s->result);
    }
  }
  return done.size();
}

// Counts requests that are queued, running or finished but undelivered: after three calls to Get
// with one finished it still gives 3, and 2 once that one is delivered.
size_t WebClient::Pending() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

}  // namespace engine
