/*
 * Answers HTTP requests from a fixed table of routes on a thread of its own. The constructor binds
 * and listens before it starts that thread, so clients can connect as soon as it returns. Serve
 * then accepts a connection, lets Handle read the request and reply, and closes it before taking
 * the next. The destructor raises stop_ under mutex_, wakes a delayed reply and joins the thread.
 * routes_ needs no lock because it does not change after construction.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the web client's tests: one
// connection at a time, routes by path, optional delay before answering.
// Nothing it does leaves the machine.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

class LoopbackHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    int delayMs = 0;
  };

  explicit LoopbackHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("socket");
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers running side by side do not clash;
    // getsockname reads the choice back after the bind.
    addr.sin_port = 0;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0)
      throw std::runtime_error("bind/listen");
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    cv_.notify_all();
    // The join comes before the close, so Serve never polls a closed descriptor.
    thread_.join();
    close(fd_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }
  int requests() const { return requests_.load(); }

 private:
  void Serve() {
    while (!Stopped()) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms timeout bounds how long an idle server takes to notice stop_.
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      Handle(c);
      close(c);
    }
  }

  bool Stopped() {
    std::lock_guard lock(mutex_);
    return stop_;
  }

  void Handle(int c) {
    std::string req;
    char buf[2048];
    while (req.find("\r\n\r\n") == std::string::npos) {
      pollfd p{c, POLLIN, 0};
      // A client that stays silent for two seconds is dropped without a reply, so it cannot hold
      // the thread forever.
      if (poll(&p, 1, 2000) <= 0) return;
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      req.append(buf, static_cast<size_t>(n));
      if (static_cast<unsigned char>(req[0]) == 0x16) return;  // a TLS handshake: not for us
    }
    // Counted once the headers are complete and before any delay, so a test can see a request
    // whose answer is still pending.
    ++requests_;
    const size_t a = req.find(' ');
    const size_t b = req.find(' ', a + 1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, giving "/a". A query string stays part of
    // the path and must match the route too.
    const std::string path = req.substr(a + 1, b - a - 1);
    Route r{404, "no such page", 0};
    if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
    if (r.delayMs > 0) {
      std::unique_lock lock(mutex_);
      // Waits on the condition instead of sleeping, so the destructor can cut a long delay short.
      cv_.wait_for(lock, std::chrono::milliseconds(r.delayMs), [&] { return stop_; });
    }
    std::string resp = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: text/plain\r\n" +
                       "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" +
                       r.body;
    // Without MSG_NOSIGNAL, a client that has already hung up could end the test process with
    // SIGPIPE.
    send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
  }

  std::map<std::string, Route> routes_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::thread thread_;
};
