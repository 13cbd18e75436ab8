/*
 * Takes a snapshot of the system's interfaces and reduces it to a single verdict.
 * InternetReachability chains the two halves: ListNetworkInterfaces turns getifaddrs entries into
 * plain records, and ReachabilityFromInterfaces filters and ranks those records without touching
 * the system. No state is kept between calls, so each call looks at the interfaces afresh.
 */
#include "engine/platform/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <array>
#include <cstring>

namespace engine {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Matches by prefix because the system numbers its links: "rmnet0" and "wwan1" both count. A name
// outside this list is treated as a local network by the caller.
bool IsCarrierLink(const std::string& name) {
  for (const char* p : {"wwan", "rmnet", "ppp", "ccmni", "pdp"})
    if (StartsWith(name, p)) return true;
  return false;
}

// Addresses that never lead off the link: IPv4 link-local (169.254/16),
// IPv6 link-local (fe80::/10), loopback ones and the unspecified address.
bool IsRoutable(const NetworkInterfaceInfo& i) {
  const std::string& a = i.address;
  if (a.empty()) return false;
  if (i.ipv6) {
    if (a == "::" || a == "::1") return false;
    std::string lower;
    for (char c : a) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    // A /10 prefix fixes only the first ten bits, so the third hex digit can be 8, 9, a or b:
    // "fe80::1" and "febf::1" are both link-local.
    if (StartsWith(lower, "fe8") || StartsWith(lower, "fe9") || StartsWith(lower, "fea") ||
        StartsWith(lower, "feb"))
      return false;
    return true;
  }
  if (StartsWith(a, "127.") || StartsWith(a, "169.254.") || a == "0.0.0.0") return false;
  return true;
}

}  // namespace

NetworkReachability ReachabilityFromInterfaces(const std::vector<NetworkInterfaceInfo>& interfaces) {
  bool carrier = false;
  for (const NetworkInterfaceInfo& i : interfaces) {
    if (!i.up || !i.running || i.loopback || !IsRoutable(i)) continue;
    // A local network settles the answer at once, while a carrier link is only remembered. The
    // order of the list therefore does not matter: rmnet0 followed by wlan0 still gives the local
    // network.
    if (!IsCarrierLink(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceInfo> ListNetworkInterfaces() {
  std::vector<NetworkInterfaceInfo> out;
  ifaddrs* list = nullptr;
  // A failed query gives an empty list, which the verdict reads as NotReachable.
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* it = list; it; it = it->ifa_next) {
    if (!it->ifa_addr) continue;
    const int family = it->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    NetworkInterfaceInfo info;
    info.name = it->ifa_name ? it->ifa_name : "";
    info.up = (it->ifa_flags & IFF_UP) != 0;
    info.running = (it->ifa_flags & IFF_RUNNING) != 0;
    info.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
    info.ipv6 = family == AF_INET6;
    std::array<char, INET6_ADDRSTRLEN> text{};
    const void* src = family == AF_INET
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(it->ifa_addr)->sin6_addr);
    // If the conversion fails the address stays empty, and IsRoutable then rejects the entry.
    if (inet_ntop(family, src, text.data(), text.size())) info.address = text.data();
    out.push_back(std::move(info));
  }
  freeifaddrs(list);
  return out;
}

NetworkReachability InternetReachability() { return ReachabilityFromInterfaces(ListNetworkInterfaces()); }

const char* NetworkReachabilityName(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

}  // namespace engine
