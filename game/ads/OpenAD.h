#pragma once
// The way to the Android side's ad code: every ad request is a Java method
// called by name on the current activity ("HomePage", "Show30s", "money1",
// "point1"). Nothing comes back from there. On desktop the engine's bridge
// has no activity and records the calls instead.

#include <functional>
#include <string>

namespace engine {
class Engine;
class AndroidBridge;
}  // namespace engine

namespace cubedig {

class OpenAD {
 public:
  // The bridge of this engine (the game adds the platform's bridge at start).
  static OpenAD& Instance(engine::Engine& e);

  // An ad by name; `openBanner` is not passed on.
  void YSAD(const std::string& actionName, bool openBanner);
  // A rewarded video by name. The bridge neither keeps nor runs `action`:
  // the caller grants it (at the press, as every offer of this game does).
  void ADVideo(const std::string& actionName, const std::function<void()>& action);

 private:
  void Call(const std::string& method);
  engine::Engine* engine_ = nullptr;
};

}  // namespace cubedig
