/*
 * Keeps the row of key icons and spends them one by one. The isKeyEnable flag of each icon is the
 * only record of a key, so lighting, spending and counting all go through it.
 */
#include "game/chest/KeyArea.h"

namespace cubedig {

void KeyVisual::SetKeyEnable(bool on) {
  isKeyEnable = on;
  if (engine::GameObject* g = lit.Get()) g->SetActive(on);
  if (engine::GameObject* g = unlit.Get()) g->SetActive(!on);
}

void KeyArea::SetKeys(int n) {
  std::erase_if(keys, [](const engine::Ref<KeyVisual>& k) { return k.IsNull(); });
  int r = n;
  // Icons already lit are passed over and do not count towards n: with three icons and the first
  // one lit, n = 2 lights the other two.
  for (const auto& ref : keys) {
    if (r <= 0) break;
    if (KeyVisual* k = ref.Get(); k && !k->isKeyEnable) {
      k->SetKeyEnable(true);
      --r;
    }
  }
  const int c = static_cast<int>(keys.size());
  if (r > c && keyIcon.build)
    for (int i = 0; i < r - c; ++i) {
      KeyVisual* k = engine().Instantiate(keyIcon, &transform()).GetComponent<KeyVisual>();
      if (!k) break;
      k->SetKeyEnable(true);
      keys.emplace_back(k);
    }
}

void KeyArea::ResetKeys(int n) {
  // SetKeys adds to what is lit, so the row has to be dark before it is called.
  for (const auto& ref : keys)
    if (KeyVisual* k = ref.Get()) k->SetKeyEnable(false);
  SetKeys(n);
}

bool KeyArea::UseAKey() {
  for (const auto& ref : keys)
    if (KeyVisual* k = ref.Get(); k && k->isKeyEnable) {
      k->SetKeyEnable(false);
      return true;
    }
  return false;
}

bool KeyArea::AnyLit() const { return LitCount() > 0; }

int KeyArea::LitCount() const {
  int n = 0;
  for (const auto& ref : keys)
    if (KeyVisual* k = ref.Get(); k && k->isKeyEnable) ++n;
  return n;
}

}  // namespace cubedig
