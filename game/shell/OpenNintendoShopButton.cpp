/*
 * Switches its own object off at Start.
 */
#include "game/shell/OpenNintendoShopButton.h"

#include "engine/core/GameObject.h"

namespace cubedig {

void OpenNintendoShopButton::Start() { gameObject().SetActive(false); }

}  // namespace cubedig
