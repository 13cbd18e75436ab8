/*
 * Throws an interface object out to a random point near it and on into a target, as one sequence
 * that ends by shrinking the object, hiding it and reporting back.
 */
#include "game/ui/MovingFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/EffectsRandom.h"

namespace cubedig {

void MovingFx::Emit(engine::Vec2 target, std::function<void()> onCompleted) {
  if (!m_RectTransform) m_RectTransform = GetComponent<engine::RectTransform>();
  engine::RectTransform* rect = m_RectTransform.Get();
  // With no rectangle to move, the callback runs at once, so a caller waiting for it still goes
  // on.
  if (!rect) {
    if (onCompleted) onCompleted();
    return;
  }
  engine::Random& random = EffectsRandom();
  const engine::Vec2 d{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  // On a screen 1000 wide, the coin moves by up to 300 either way on each axis.
  const engine::Vec2 burst = rect->anchoredPosition() + d * (static_cast<float>(engine().screen().width()) * 0.3f);
  m_Sequence.Kill();
  transform().SetLocalScale(engine::Vec3(0.0f));
  // Runs beside the sequence, so the pop-in does not wait out the random pause.
  engine::Tweens::Scale(transform(), 1.0f, 0.05f);
  m_Sequence = engine::Tweens::NewSequence(engine());
  m_Sequence.SetLink(*this);
  m_Sequence.AppendInterval(random.Range(0.0f, 0.2f));
  m_Sequence.Append(engine::Tweens::AnchorPos(*rect, burst, 0.7f));
  m_Sequence.Append(engine::Tweens::AnchorPos(*rect, target, 0.5f));
  m_Sequence.Append(engine::Tweens::Scale(transform(), 0.0f, 0.2f));
  m_Sequence.OnComplete([this, done = std::move(onCompleted)] {
    gameObject().SetActive(false);
    if (done) done();
  });
}

void MovingFx::OnDestroy() { m_Sequence.Kill(); }

}  // namespace cubedig
