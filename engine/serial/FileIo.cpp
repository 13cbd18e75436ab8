#include "engine/serial/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

namespace engine {
namespace {

std::string Reason(int err) { return std::strerror(err); }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.release();
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() {
    int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

}  // namespace

std::function<void(const std::string&)>& RenameHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

void SetBeforeRenameHook(std::function<void(const std::string&)> hook) { RenameHook() = std::move(hook); }

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t maxBytes) {
  // Non-blocking so that a FIFO or a device planted under the name cannot
  // hold the caller at open(); the type check below then turns it away.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) return std::nullopt;
  // Read to the end rather than trusting st_size alone: the size is only
  // a hint for the first allocation, and the cap still holds.
  std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
  size_t got = 0;
  for (;;) {
    if (got == data.size()) {
      if (data.size() >= maxBytes) break;
      data.resize(std::min(maxBytes, data.size() + 4096));
    }
    const ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got == data.size() && got == maxBytes) {
    uint8_t extra;
    if (::read(fd.get(), &extra, 1) > 0) return std::nullopt;
  }
  data.resize(got);
  return data;
}

std::optional<std::vector<uint8_t>> ReadContentFile(const std::string& path, size_t maxBytes, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = Reason(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "a directory, not a file" : "not a regular file";
    return std::nullopt;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  errno = 0;
  auto bytes = ReadWholeFile(path, maxBytes);
  if (!bytes) error = errno != 0 ? "cannot read: " + Reason(errno) : "cannot read";
  return bytes;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                           std::string& error) {
  const std::filesystem::path target(path);
  if (target.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
      error = "cannot create directory " + target.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  // One fixed temporary name per target: a temp file left by a killed
  // process is removed and made afresh instead of piling up. It is only
  // ever created new (O_EXCL, O_NOFOLLOW): whatever sits under the name,
  // a link planted there included, is unlinked rather than written through.
  const std::string temp = path + ".tmp";
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  Fd fd(::open(temp.c_str(), kFlags, 0644));
  if (fd.get() < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = Fd(::open(temp.c_str(), kFlags, 0644));
  if (fd.get() < 0) {
    error = "cannot create " + temp + ": " + Reason(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot write " + temp + ": " + Reason(errno);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd.release()) != 0) {
    error = "cannot write " + temp + ": " + Reason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (RenameHook()) RenameHook()(path);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + Reason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
