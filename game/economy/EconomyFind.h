#pragma once
// The shop's list views and widget holder hide by deactivating their own
// object, and the single-instance lookup only sees active objects; these
// are found among inactive objects too.

#include "engine/core/Engine.h"

namespace cubedig {

template <class T>
T* FindEvenInactive(engine::Engine& e) {
  if (T* t = T::Instance()) return t;
  return e.FindObjectOfType<T>(true);
}

}  // namespace cubedig
