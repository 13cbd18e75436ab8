/*
 * Loads scene 0 when the bound control calls it.
 */
#include "game/flow/ReturnHome.h"

namespace cubedig {

void ReturnHome::LoadScence() { engine().LoadScene(0); }

}  // namespace cubedig
