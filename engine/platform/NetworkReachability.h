#pragma once
// Whether the machine could reach a network, judged from its interfaces
// alone: no request is sent. An interface that is up and running, is not
// the loopback, and carries a routable address counts. Mobile-data links
// (wwan, rmnet, ppp, ...) report the carrier network.

#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

struct NetworkInterfaceInfo {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  // Textual address ("192.168.1.5", "fe80::1"); empty when it has none.
  std::string address;
  bool ipv6 = false;
};

// What the interfaces say; the judgement above, testable without a network.
NetworkReachability ReachabilityFromInterfaces(const std::vector<NetworkInterfaceInfo>& interfaces);

// The machine's interfaces now (getifaddrs), one entry per address.
std::vector<NetworkInterfaceInfo> ListNetworkInterfaces();

NetworkReachability InternetReachability();

const char* NetworkReachabilityName(NetworkReachability r);

}  // namespace engine
