/*
 * Switches its own object on or off; each showing, including the one at Start, ends with a Shop
 * button check.
 */
#include "game/economy/IncrementalContainer.h"

#include "game/economy/Shop.h"

namespace cubedig {

void IncrementalContainer::Start() { Show(); }

void IncrementalContainer::Show() {
  gameObject().SetActive(true);
  if (Shop* shop = Shop::Instance()) shop->CheckButtons();
}

void IncrementalContainer::Hide() { gameObject().SetActive(false); }

}  // namespace cubedig
