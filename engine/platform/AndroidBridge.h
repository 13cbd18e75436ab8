#pragma once
// Calls into the Android side of a phone build: a Java method called by
// name on the current activity. A desktop build has no activity, so every
// call is recorded instead (tests read the record) and the first one logs
// that calls have no target here.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct AndroidCall {
  std::string method;
  std::vector<std::string> args;
};

class AndroidBridge : public EngineSystem {
 public:
  // True only where a real activity can be called (never on desktop).
  static constexpr bool kHasActivity = false;

  // Calls `method` on the current activity with the given string arguments.
  void CallActivityMethod(const std::string& method, std::vector<std::string> args = {});

  const std::vector<AndroidCall>& calls() const { return calls_; }
  bool WasCalled(const std::string& method) const;
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<AndroidCall> calls_;
  bool logged_ = false;
};

}  // namespace engine
