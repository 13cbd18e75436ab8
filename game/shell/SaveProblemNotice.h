#pragma once
// Tells the player, once per session, that the game cannot keep their
// progress (a full disk, a read-only or vanished data directory): without
// it a failed save would only reach the log, and the player would find
// their progress gone at the next start.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace cubedig {

class SaveProblemNotice : public engine::Component {
 public:
  // Shown while the notice is up; the component itself sits outside it.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Label> text;
  float showSeconds = 8.0f;

  static constexpr const char* kTextKey = "Generic_SaveFailed";

  void Start() override;
  void Update() override;

  // The session's notice has been shown (kept across scenes).
  static bool Shown();
  static void ResetSession();

 private:
  float left_ = 0.0f;
};

}  // namespace cubedig
