/*
 * Pushes one scenery's gradient and sun values onto the main camera and a light found in the
 * scene; whichever is missing is skipped, so Apply can be repeated later.
 */
#include "game/flow/ZoningSky.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace cubedig {

void ZoningSky::Start() { Apply(); }

void ZoningSky::Apply() {
  if (engine::Camera* cam = engine::Camera::main(engine())) {
    cam->clearFlags = engine::CameraClearFlags::Skybox;
    cam->skyTop = skyTop;
    cam->skyHorizon = skyHorizon;
    cam->skyBottom = skyBottom;
  }
  if (auto* light = engine().FindObjectOfType<engine::Light>()) {
    light->color = sunColor;
    light->intensity = sunIntensity;
  }
}

}  // namespace cubedig
