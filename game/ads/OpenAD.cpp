/*
 * Passes ad names to the engine's AndroidBridge as activity method calls. Both public methods end
 * in Call, which receives the name alone; their second argument is dropped.
 */
#include "game/ads/OpenAD.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"

namespace cubedig {

OpenAD& OpenAD::Instance(engine::Engine& e) {
  static OpenAD instance;
  // One object serves the whole process, and a call to Instance points it at the engine given
  // last.
  instance.engine_ = &e;
  return instance;
}

void OpenAD::Call(const std::string& method) {
  engine::AndroidBridge* bridge = engine_ ? engine_->GetSystem<engine::AndroidBridge>() : nullptr;
  if (!bridge) {
    static bool told = false;
    if (!told) engine::Log::Warning("OpenAD: no platform bridge; \"" + method + "\" and later ad calls go nowhere");
    told = true;
    return;
  }
  bridge->CallActivityMethod(method);
}

void OpenAD::YSAD(const std::string& actionName, bool) { Call(actionName); }

void OpenAD::ADVideo(const std::string& actionName, const std::function<void()>&) { Call(actionName); }

}  // namespace cubedig
