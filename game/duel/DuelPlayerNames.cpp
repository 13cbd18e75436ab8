/*
 * Links the name field to the saved player name and to the tags that show it. Awake hooks the end
 * of editing, Fill loads the panel from the manager and the saved name, and NameEdited cleans,
 * saves and shows an edit. Awake does not fill the panel, so Fill needs its own call.
 */
#include "game/duel/DuelPlayerNames.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/DuelNamePool.h"
#include "game/duel/PlayerTagView.h"
#include "game/duel/SaveKeys.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig {

void DuelPlayerNames::Awake() {
  if (engine::InputField* field = PlayerInputField.Get()) {
    // Counted in characters, as the cleaned name is.
    field->characterLimit = DuelNamePool::kMaxNameLength;
    engine::Ref<DuelPlayerNames> self(this);
    field->onEndEdit.AddListener([self](const std::string& text) {
      // The Ref is tested first, so an edit that ends after the component is gone is ignored.
      if (self) self->NameEdited(text);
    });
  }
}

void DuelPlayerNames::Fill() {
  if (DuelModeManager* m = manager.Get()) {
    if (OpponentName) OpponentName->SetText(m->OpponentName);
    if (OpponentFlag) OpponentFlag->SetSprite(m->_opponentSprite);
  }
  if (engine::InputField* field = PlayerInputField.Get())
    field->SetTextWithoutNotify(PlatformPrefs::GetString(DuelKeys::PlayerName, DuelKeys::DefaultPlayerName));
}

void DuelPlayerNames::NameEdited(const std::string& typed) {
  const std::string name = DuelNamePool::CleanPlayerName(typed);
  // Saved before the tags refresh, because a player tag reads its text back from this key.
  PlatformPrefs::SetString(DuelKeys::PlayerName, name);
  if (engine::InputField* field = PlayerInputField.Get()) field->SetTextWithoutNotify(name);
  for (PlayerTagView* tag : engine().FindObjectsOfType<PlayerTagView>()) tag->Refresh();
}

}  // namespace cubedig
