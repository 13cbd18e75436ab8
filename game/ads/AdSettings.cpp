/*
 * Loads a small key = value file into AdSettings and builds the https request addresses from it.
 * Load opens the file once and makes its type and permission checks on that descriptor, so they
 * concern the same file that is then read. Url returns an empty string for a host that PlainHost
 * turns down, and TimeUrl passes that on, so empty means there is no request to send.
 */
#include "game/ads/AdSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string_view>

#include "engine/core/Log.h"

namespace cubedig {
namespace {

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// Looks at length and characters only. Colons and brackets pass for ports and IPv6 addresses; a
// '/', '?', '@' or space makes the host fail, so it cannot bring its own path or query into the
// URL.
bool PlainHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
      return false;
  return true;
}

// Percent-encodes a query value byte by byte: '&' is 0x26, so its halves 2 and 6 give "%26". The
// loop variable is unsigned because a negative char would index outside hex.
std::string Encode(const std::string& v) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : v) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

// Small: a settings file is a few lines.
constexpr size_t kMaxBytes = 16 * 1024;

}  // namespace

AdSettings AdSettings::Load(const std::string& dataDir) {
  AdSettings s;
  if (dataDir.empty()) return s;
  const std::string path = dataDir + "/" + kFileName;
  // O_NOFOLLOW makes the open fail when the last path component is a symbolic link. O_NONBLOCK
  // keeps it from waiting for a writer on a FIFO, which the fstat check then rejects.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return s;  // no file: no ad network configured
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    engine::Log::Warning("ads: " + path + " is not a regular file; ignored");
    return s;
  }
  // 077 covers the group and other permission bits: mode 0600 passes, while 0640 fails because
  // 0640 & 077 is 040.
  const bool privateFile = (st.st_mode & 077) == 0 && st.st_uid == geteuid();
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    // Bounds the memory used for a huge file. The same test after the loop then refuses the text
    // as a whole, so a cut-off file is not parsed.
    if (text.size() > kMaxBytes) break;
  }
  close(fd);
  if (text.size() > kMaxBytes) {
    engine::Log::Warning("ads: " + path + " is larger than a settings file; ignored");
    return s;
  }
  bool droppedKey = false;
  size_t pos = 0;
  // A text ending in a newline gives one more, empty line at pos == size; pos = end + 1 then goes
  // past size and ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first '=', so a value may contain more of them. When a key is repeated, the
    // later line overwrites the earlier one.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(std::string_view(line).substr(0, eq));
    const std::string value = Trim(std::string_view(line).substr(eq + 1));
    if (key == "region_host") s.regionHost = value;
    else if (key == "time_host") s.timeHost = value;
    else if (key == "time_id") s.timeId = value;
    else if (key == "time_key") {
      if (privateFile) s.timeKey = value;
      else droppedKey = true;
    }
  }
  if (droppedKey)
    engine::Log::Warning("ads: " + path +
                         " may be read by other users, so its time_key is not used (chmod 600 to use it)");
  return s;
}

std::string AdSettings::Url(const std::string& host, const std::string& path) {
  if (!PlainHost(host)) return {};
  return "https://" + host + path;
}

std::string AdSettings::TimeUrl() const {
  const std::string base = Url(timeHost, "/api/time/getapi.php");
  if (base.empty() || timeId.empty() || timeKey.empty()) return {};
  return base + "?id=" + Encode(timeId) + "&key=" + Encode(timeKey) + "&type=1";
}

}  // namespace cubedig
