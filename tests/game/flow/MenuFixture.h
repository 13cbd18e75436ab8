#pragma once
// A headless world for the menus: player 0's input (driven virtually), the
// game's input access object, a fresh save directory and helpers that
// build buttons with a focus frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/InputController.h"
#include "game/ui/ButtonWithIcon.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::testing {

inline constexpr float kDt = 1.0f / 60.0f;

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture() {
    engine::Log::SetQuiet(true);
    input = &engine.AddSystem<engine::InputSystem>();
  }

  engine::VirtualInput& pad() { return input->virtualInput(); }

  // Registers a scene that holds the input access object plus what `build`
  // adds, and loads it.
  void Load(const std::string& name, std::function<void(engine::Engine&)> build = {}) {
    if (!engine.HasScene(name))
      engine.RegisterScene(name, [this, build](engine::Scene& s) {
        engine::Engine& e = s.engine();
        e.CreateGameObject("Input").AddComponent<InputController>();
        canvas = &e.CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        if (build) build(e);
      });
    engine.LoadSceneImmediate(name);
  }

  // A button under the canvas with a focus frame, counting its clicks.
  ButtonWithIcon& MakeEntry(const std::string& name, int* clicks = nullptr) {
    engine::GameObject& go = engine.CreateGameObject(name, &canvas->transform());
    go.AddComponent<engine::RectTransform>().SetSizeDelta({400, 100});
    go.AddComponent<engine::Image>();
    auto& b = go.AddComponent<engine::Button>();
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    auto& entry = go.AddComponent<ButtonWithIcon>();
    entry.btn = &b;
    entry.activeIcon = &ButtonWithIcon::BuildFocusFrame(go);
    return entry;
  }

  void Frames(int n) { engine.RunFrames(n, kDt); }

  TempDataDir dir;
  engine::Engine engine;
  engine::InputSystem* input = nullptr;
  engine::GameObject* canvas = nullptr;
};

}  // namespace cubedig::testing
