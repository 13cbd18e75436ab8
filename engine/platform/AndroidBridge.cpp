/*
 * Keeps each named call with its arguments, in call order, for WasCalled to search by method name;
 * an empty name is logged as an error and not kept.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/core/Log.h"

namespace engine {

void AndroidBridge::CallActivityMethod(const std::string& method, std::vector<std::string> args) {
  if (method.empty()) {
    Log::Error("AndroidBridge: a method name is required");
    return;
  }
  // ClearCalls leaves this flag set, so the notice is not repeated.
  if (!logged_) {
    logged_ = true;
    Log::Message("AndroidBridge: no Android activity on this platform; \"" + method +
                 "\" and later calls are recorded, not sent");
  }
  calls_.push_back({method, std::move(args)});
}

bool AndroidBridge::WasCalled(const std::string& method) const {
  for (const AndroidCall& c : calls_)
    if (c.method == method) return true;
  return false;
}

}  // namespace engine
