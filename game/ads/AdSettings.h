#pragma once
// Where the scheduler's two web questions go, and the time service's
// account. All of it is configuration of a build that carries the ad
// layer; empty (nothing is ever sent) unless the data directory holds the
// settings file "ads.cfg":
//
//   # lines of key = value
//   region_host = ip.example.net
//   time_host   = time.example.net
//   time_id     = 12345678
//   time_key    = 87654321
//
// The access key travels in the time request's query, so it is kept out of
// the command line (where the process list shows it): it is read from this
// file only, only when the file is a regular file of this user that no one
// else may read (mode 0600), and it is never logged.

#include <string>

namespace cubedig {

struct AdSettings {
  static constexpr const char* kFileName = "ads.cfg";

  std::string regionHost;  // "host" or "host:port"
  std::string timeHost;
  std::string timeId;
  std::string timeKey;

  // Reads `<dataDir>/ads.cfg`. A missing file is the empty configuration;
  // a file others may read keeps its hosts but loses its key, with a
  // warning that names the file.
  static AdSettings Load(const std::string& dataDir);

  // "https://<host><path>", or empty when the host is not a plain host name
  // or address with an optional port.
  static std::string Url(const std::string& host, const std::string& path);
  // The network-time request, or empty when its host or account is missing.
  std::string TimeUrl() const;
  std::string RegionUrl() const { return Url(regionHost, "/getIp"); }
};

}  // namespace cubedig
