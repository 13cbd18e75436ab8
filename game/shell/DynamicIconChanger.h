#pragma once
// Button prompts that follow the input device in use. This build shows
// one set of prompts, so the icons stay as authored; the configuration
// still describes which icon each device would use.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}

namespace cubedig {

struct DynamicIconChangerConfig {
  struct DeviceIcon {
    std::string device;  // "keyboard", "xbox", "playstation", ...
    std::shared_ptr<engine::Sprite> icon;
  };
  std::vector<DeviceIcon> icons;
};

class DynamicIconChanger : public engine::Component {
 public:
  std::string action;  // the prompt's action name
};

}  // namespace cubedig
