#include "game/ui/OldGenericRewardAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace cubedig {

namespace {
engine::Ref<OldGenericRewardAnimator>& Registered() {
  static engine::Ref<OldGenericRewardAnimator> r;
  return r;
}

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }
float OutQuad(float t) { return engine::EaseValue(engine::Ease::OutQuad, std::clamp(t, 0.0f, 1.0f)); }
}  // namespace

OldGenericRewardAnimator* OldGenericRewardAnimator::Instance() {
  if (OldGenericRewardAnimator* a = Registered().Get(); a && !a->IsDestroyPending()) return a;
  return nullptr;
}

void OldGenericRewardAnimator::Awake() {
  if (OldGenericRewardAnimator* a = Instance(); a && a != this) {
    engine().Destroy(&gameObject());
    return;
  }
  Registered() = this;
  engine::GameObject* root = &gameObject();
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  engine().DontDestroyOnLoad(*root);
}

void OldGenericRewardAnimator::OnDisable() { Clear(); }

void OldGenericRewardAnimator::OnDestroy() {
  if (Registered().Get() == this) Registered() = nullptr;
}

void OldGenericRewardAnimator::SetDefaultOriginPosition(engine::Vec2 position) {
  if (engine::RectTransform* o = references.DefaultOrigin.Get()) o->SetAnchoredPosition(position);
}

float OldGenericRewardAnimator::LeaveTime(int i, float delay) {
  float s = 0.0f;
  for (int j = 0; j < i; ++j) s += std::max(0.0f, 0.1f - 0.005f * static_cast<float>(j));
  return delay + 0.3f + s;
}

float OldGenericRewardAnimator::FlightTime(int i) { return std::max(0.1f, 0.7f - 0.02f * static_cast<float>(i)); }

void OldGenericRewardAnimator::AnimateCurrency(int qty, int steps, engine::RectTransform* origin,
                                               engine::RectTransform* destination, float size, bool useText,
                                               bool useCurrency, std::function<void()> tickCallback,
                                               std::function<void()> finalCallback, float delay,
                                               engine::Transform* parent, float circleSize,
                                               std::shared_ptr<engine::Sprite> icon, bool useRandomRot) {
  if (qty == 0 || steps <= 0) {
    if (finalCallback) finalCallback();
    return;
  }
  if (!origin) origin = references.DefaultOrigin.Get();
  if (!destination) destination = references.CashDefaultDestination.Get();
  references.CircleSize = circleSize;
  engine::Transform* home = parent ? parent : &transform();

  auto seq = std::make_shared<Sequence>();
  seq->destination = destination;
  seq->tick = std::move(tickCallback);
  seq->final = std::move(finalCallback);
  seq->delay = delay;
  const engine::Vec3 from = origin ? origin->transform().position() : transform().position();
  if (useCurrency)
    for (int i = 0; i < steps; ++i) {
      Item item;
      while (!_readyItems.empty() && !item.Tr) {
        item = _readyItems.back();
        _readyItems.pop_back();
      }
      if (!item.Tr) {
        if (!references.BaseItem.build) break;
        engine::GameObject& go = engine().Instantiate(references.BaseItem, home);
        item.Img = go.GetComponent<engine::Image>();
        item.Tr = go.GetComponent<engine::RectTransform>();
        if (!item.Tr) continue;
      }
      engine::RectTransform& tr = *item.Tr;
      tr.transform().SetParent(home, true);
      tr.transform().SetPosition(from);
      tr.transform().SetLocalScale(engine::Vec3(1.0f));
      tr.SetSizeDelta({size, size});
      tr.transform().SetLocalEulerAngles({0, 0, useRandomRot ? random().Range(0.0f, 360.0f) : 0.0f});
      if (engine::Image* img = item.Img.Get(); img && icon) img->SetSprite(icon);
      tr.gameObject().SetActive(false);
      // A random point within the circle, uniform over its area.
      const float a = random().Range(0.0f, 6.2831853f);
      const float r = circleSize * std::sqrt(random().Range(0.0f, 1.0f));
      seq->burst.push_back(from + engine::Vec3(std::cos(a) * r, std::sin(a) * r, 0.0f));
      seq->items.push_back(item);
      _movingItems.push_back(item);
    }
  if (useText && references.BaseText.build) {
    Text text;
    if (!_readyTexts.empty()) {
      text = _readyTexts.back();
      _readyTexts.pop_back();
    }
    if (!text.Tr) {
      engine::GameObject& go = engine().Instantiate(references.BaseText, home);
      text.Text = go.GetComponent<engine::Label>();
      text.Tr = go.GetComponent<engine::RectTransform>();
    }
    if (text.Tr && text.Text) {
      text.Tr->transform().SetParent(home, true);
      text.Tr->transform().SetLocalScale(engine::Vec3(1.0f));
      seq->textStart = from + engine::Vec3(0, 100, 0);
      text.Tr->transform().SetPosition(seq->textStart);
      text.Text->SetText("+ " + std::to_string(qty));
      text.Tr->gameObject().SetActive(false);
      seq->text = text;
      seq->hasText = true;
      _movingTexts.push_back(text);
    }
  }
  playing_.push_back(seq);
  StartCoroutine(Play(seq));
}

engine::Routine OldGenericRewardAnimator::Play(std::shared_ptr<Sequence> seq) {
  const int n = static_cast<int>(seq->items.size());
  float end = n == 0 ? seq->delay + 1.0f : 0.0f;
  for (int i = 0; i < n; ++i) end = std::max(end, LeaveTime(i, seq->delay) + FlightTime(i));
  if (seq->hasText) end = std::max(end, seq->delay + 0.5f + 2.0f);
  std::vector<engine::Vec3> start(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    if (engine::RectTransform* tr = seq->items[static_cast<size_t>(i)].Tr.Get())
      start[static_cast<size_t>(i)] = tr->transform().position();
  float t = 0.0f;
  while (!seq->done) {
    for (int i = 0; i < n; ++i) {
      engine::RectTransform* tr = seq->items[static_cast<size_t>(i)].Tr.Get();
      if (!tr) continue;
      const float leave = LeaveTime(i, seq->delay), flight = FlightTime(i);
      const engine::Vec3 burst = seq->burst[static_cast<size_t>(i)];
      if (t < seq->delay) continue;
      if (t < leave) {
        tr->gameObject().SetActive(true);
        tr->transform().SetPosition(Lerp(start[static_cast<size_t>(i)], burst, OutQuad((t - seq->delay) / 0.3f)));
      } else if (t < leave + flight) {
        tr->gameObject().SetActive(true);
        const engine::RectTransform* dest = seq->destination.Get();
        const engine::Vec3 to = dest ? dest->transform().position() : burst;
        tr->transform().SetPosition(Lerp(burst, to, OutQuad((t - leave) / flight)));
      } else if (i >= seq->ticked) {
        tr->gameObject().SetActive(false);
      }
    }
    // Arrivals in order: each one ticks the counter once.
    while (seq->ticked < n && t >= LeaveTime(seq->ticked, seq->delay) + FlightTime(seq->ticked)) {
      if (engine::RectTransform* tr = seq->items[static_cast<size_t>(seq->ticked)].Tr.Get())
        tr->gameObject().SetActive(false);
      ++seq->ticked;
      if (seq->tick) seq->tick();
    }
    if (seq->hasText && seq->text.Tr && t >= seq->delay + 0.5f) {
      const float u = t - seq->delay - 0.5f;
      seq->text.Tr->gameObject().SetActive(true);
      seq->text.Tr->transform().SetPosition(seq->textStart + engine::Vec3(0, 200.0f * OutQuad(u / 1.0f), 0));
      if (engine::Label* l = seq->text.Text.Get()) l->SetAlpha(1.0f - std::clamp(u / 2.0f, 0.0f, 1.0f));
    }
    if (t >= end) break;
    co_await engine::Wait::Frame();
    t += time().UnscaledDeltaTime();
  }
  if (!seq->done) Finish(*seq);
}

void OldGenericRewardAnimator::Finish(Sequence& seq) {
  seq.done = true;
  // A completed animation has made every one of its arrivals.
  while (seq.ticked < static_cast<int>(seq.items.size())) {
    ++seq.ticked;
    if (seq.tick) seq.tick();
  }
  Recycle(seq);
  std::erase_if(playing_, [&seq](const std::shared_ptr<Sequence>& p) { return p.get() == &seq; });
  if (seq.final) {
    auto final = std::move(seq.final);
    final();
  }
}

void OldGenericRewardAnimator::Recycle(Sequence& seq) {
  engine::RectTransform* idle = references.DefaultLayer.Get();
  engine::Transform* layer = idle ? &idle->transform() : &transform();
  for (Item& item : seq.items) {
    std::erase_if(_movingItems, [&item](const Item& m) { return m.Tr.Get() == item.Tr.Get(); });
    if (engine::RectTransform* tr = item.Tr.Get()) {
      tr->transform().SetParent(layer, true);
      tr->transform().SetLocalScale(engine::Vec3(1.0f));
      tr->gameObject().SetActive(false);
      _readyItems.push_back(item);
    }
  }
  if (seq.hasText) {
    std::erase_if(_movingTexts, [&seq](const Text& m) { return m.Tr.Get() == seq.text.Tr.Get(); });
    if (engine::RectTransform* tr = seq.text.Tr.Get()) {
      tr->transform().SetParent(layer, true);
      tr->transform().SetLocalScale(engine::Vec3(1.0f));
      tr->gameObject().SetActive(false);
      _readyTexts.push_back(seq.text);
    }
  }
}

void OldGenericRewardAnimator::Clear() {
  StopAllCoroutines();
  const auto running = playing_;
  for (const auto& seq : running)
    if (!seq->done) Finish(*seq);
  playing_.clear();
}

}  // namespace cubedig
