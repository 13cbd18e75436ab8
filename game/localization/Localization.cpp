/*
 * Answers text lookups from one process-wide state and tells labels when the language changes.
 * Lookups go through EnsureLoaded, which reads the sheet and hands it to Mount; Mount builds the
 * set, picks the system's language and calls TranslateAll, which runs the registered hooks and
 * then the event. A non-empty forcedLanguage outranks the detected code, whether it comes from the
 * saved choice, ChooseLanguage or the debugger. The state has no lock, so calls belong on one
 * thread.
 */
#include "game/localization/Localization.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/localization/LocalizationDebugger.h"
#include "game/localization/LocalizationLanguageCode.h"
#include "game/localization/LocalizationSheetLoader.h"

namespace cubedig {
namespace {

// `loaded` says that a load was tried, `_set` that it succeeded. `keys` and `codes` are filled and
// cleared along with `_set`, so a known key implies a set.
struct State {
  bool loaded = false;
  std::string _languageCode = "EN";
  std::vector<std::string> codes;
  std::vector<std::string> keys;
  std::optional<LocalizationSet> _set;
  std::string sheetPath;
  std::function<engine::SystemLanguage()> systemLanguage;
  // Unset means the build's default: off with NDEBUG, on without it.
  std::optional<bool> debugTools;
  engine::Ref<LocalizationDebugger> _debugger;
  engine::Engine* debuggerEngine = nullptr;
  std::vector<std::pair<uint64_t, Localization::TranslateHook>> hooks;
  uint64_t lastHook = 0;
};

// Created on first call, so code running during static initialisation can already use it.
State& S() {
  static State s;
  return s;
}

}  // namespace

engine::Event<>& Localization::languageChanged() {
  static engine::Event<> e;
  return e;
}

// The forced code is returned without checking that the sheet has it; GetTranslation deals with a
// code that has no column.
std::string Localization::LanguageCode() {
  EnsureLoaded();
  return forcedLanguage.empty() ? S()._languageCode : forcedLanguage;
}

const std::vector<std::string>& Localization::LanguageCodes() {
  EnsureLoaded();
  return S().codes;
}

bool Localization::IsRightToLeftLanguage() { return LanguageCode() == LocalizationLanguageCode::hebrewLanguageCode; }

// A linear, case-sensitive scan, repeated by each GetTranslation, so its cost grows with the
// sheet.
bool Localization::KeyExist(std::string_view key) {
  EnsureLoaded();
  const auto& keys = S().keys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Weighs letters by width: "Will" is 4 + 1 + 1 + 1 = 7, "Mo" is 4 + 2 = 6. A two-byte letter
// counts 2, since its first byte takes the last branch and its second is skipped.
int Localization::GetRoughLength(std::string_view word) {
  int n = 0;
  for (char c : word) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a multi-byte character
    if (c == 'M' || c == 'W' || c == 'm' || c == 'w')
      n += 4;
    else if (c == 'I' || c == 'i' || c == 'l')
      n += 1;
    else
      n += 2;
  }
  return n;
}

std::string Localization::GetLongestString(std::string_view key) {
  EnsureLoaded();
  std::string best;
  int bestLength = 0;
  if (!S()._set) return best;
  const std::string k(key);
  for (const auto& [code, registry] : S()._set->Registries()) {
    const std::string* text = registry.Find(k);
    const int len = text ? GetRoughLength(*text) : 0;
    // Strictly greater, so on a tie the language earlier in the sheet wins.
    if (len > bestLength) {
      bestLength = len;
      best = *text;
    }
  }
  return best;
}

std::string Localization::GetTranslation(std::string_view key, std::string_view languageCode, bool /*logError*/) {
  EnsureLoaded();
  // Also guards the `_set->` uses below, as keys exist only while a set is mounted.
  if (!KeyExist(key)) {
    engine::Log::Error("Key: <color=cyan>" + std::string(key) + "</color> doesn't exist.");
    return {};
  }
  // Longest-string mode wins even over a language the caller asked for.
  if (LocalizationDebugger* d = Debugger(); d && d->longestStringModeEnabled) return GetLongestString(key);
  const std::string code = languageCode.empty() ? LanguageCode() : std::string(languageCode);
  const std::string k(key);
  if (const LanguageRegistry* r = S()._set->Find(code))
    if (const std::string* t = r->Find(k)) return *t;
  // A language without a column (a forced code, a caller's typo) shows
  // English rather than nothing.
  if (const LanguageRegistry* en = S()._set->Find(LocalizationLanguageCode::englishLanguageCode))
    if (const std::string* t = en->Find(k)) return *t;
  return {};
}

void Localization::TranslateAll() {
  EnsureLoaded();
  // Hooks run from a copy, so one removed during the pass may still be called once; a hook has to
  // check that its owner is alive.
  const auto hooks = S().hooks;  // a label may go away while others translate
  for (const auto& [id, hook] : hooks) hook();
  languageChanged().Invoke();
}

void Localization::EnsureLoaded() {
  State& s = S();
  if (s.loaded) return;
  // Set before the load, so a missing or bad sheet is tried and logged once instead of on each
  // lookup. After a failure, lookups find no keys until Reset or a successful Mount.
  s.loaded = true;
  s._languageCode = LocalizationLanguageCode::englishLanguageCode;
  LocalizationData data;
  std::string error;
  const std::string path = s.sheetPath.empty() ? DefaultLocalizationSheetPath() : s.sheetPath;
  if (!LoadLocalizationData(path, data, error)) {
    engine::Log::Error("Localization: " + error);
    engine::Log::Error("No valid Localization dataset could be load.");
    return;
  }
  Mount(data);
  // The player's own choice, when the sheet still has it, wins over the
  // system's language; a stale or foreign code is ignored.
  const std::string saved = PlatformPrefs::GetString(kForcedLanguageKey, "");
  if (!saved.empty() && s._set && s._set->Has(saved)) {
    forcedLanguage = saved;
    // Mount has already filled the labels in the system's language; this second pass brings them
    // to the saved one.
    TranslateAll();
  }
}

bool Localization::ChooseLanguage(const std::string& code) {
  EnsureLoaded();
  // Refused before anything changes, so the old choice and its saved text stay. The empty code
  // skips the check, because it means going back to the system's language.
  if (!code.empty() && !(S()._set && S()._set->Has(code))) return false;
  forcedLanguage = code;
  PlatformPrefs::SetString(kForcedLanguageKey, code);
  TranslateAll();
  return true;
}

std::string Localization::SystemLanguageCode() {
  EnsureLoaded();
  return S()._languageCode;
}

void Localization::Mount(const LocalizationData& data) {
  State& s = S();
  // Keeps a sheet mounted directly by a caller from being replaced: TranslateAll below calls
  // EnsureLoaded, which would otherwise load the file over it.
  s.loaded = true;
  const LocalizationSheet* sheet = data.SelectedSheet();
  std::string error;
  std::optional<LocalizationSet> set;
  if (sheet) set = sheet->GetLocalizationSet(error);
  // The new set is built aside, so when it fails the one mounted before stays in use. Past this
  // point `sheet` is not null, as a set can only come from one.
  if (!set) {
    if (!error.empty()) engine::Log::Error(error);
    engine::Log::Error("No valid Localization dataset could be load.");
    return;
  }
  s._set = std::move(set);
  s.codes = s._set->Codes();
  s.keys.clear();
  for (const auto& row : sheet->translationRows) s.keys.push_back(row.key);
  s._languageCode = LocalizationLanguageCode::GetLanguageCode(*s._set);
  TranslateAll();
}

void Localization::AttachDebugger(engine::Engine& engine) {
  EnsureLoaded();
  State& s = S();
  if (!DebugToolsEnabled() || !s._set) return;
  // One debugger per engine: a second call for the same engine does nothing, while a different
  // engine gets its own and the state then points to that.
  if (s._debugger && s.debuggerEngine == &engine) return;
  engine::GameObject& go = engine.CreateGameObject("LocalizationDebugger");
  s._debugger = &go.AddComponent<LocalizationDebugger>();
  s.debuggerEngine = &engine;
  engine.DontDestroyOnLoad(go);
}

// Hooks and forcedLanguage survive, so when a later lookup loads the sheet again, the labels still
// registered are translated again too. Without a set it returns at once and leaves `loaded` as it
// was.
void Localization::Dispose() {
  State& s = S();
  if (!s._set) return;
  s._set->Dispose();
  s._set.reset();
  s.keys.clear();
  s.codes.clear();
  s.loaded = false;
}

// Takes effect at the next load; a sheet already mounted stays.
void Localization::SetSheetPath(std::string path) { S().sheetPath = std::move(path); }

void Localization::SetSystemLanguageSource(std::function<engine::SystemLanguage()> source) {
  S().systemLanguage = std::move(source);
}

engine::SystemLanguage Localization::SystemLanguage() {
  return S().systemLanguage ? S().systemLanguage() : engine::DetectSystemLanguage();
}

void Localization::SetDebugToolsEnabled(bool on) { S().debugTools = on; }

bool Localization::DebugToolsEnabled() {
#ifdef NDEBUG
  return S().debugTools.value_or(false);
#else
  return S().debugTools.value_or(true);
#endif
}

LocalizationDebugger* Localization::Debugger() { return S()._debugger.Get(); }

uint64_t Localization::AddTranslateHook(TranslateHook hook) {
  // Ids start at 1, so 0 can stand for no hook; removing an unknown id changes nothing.
  S().hooks.emplace_back(++S().lastHook, std::move(hook));
  return S().lastHook;
}

void Localization::RemoveTranslateHook(uint64_t id) {
  auto& h = S().hooks;
  h.erase(std::remove_if(h.begin(), h.end(), [id](const auto& p) { return p.first == id; }), h.end());
}

// Hooks, the sheet path, the language source and the debug switch are kept, so ids handed out
// earlier still work.
void Localization::Reset() {
  State& s = S();
  s.loaded = false;
  s._languageCode = "EN";
  s.codes.clear();
  s.keys.clear();
  s._set.reset();
  s._debugger.Reset();
  s.debuggerEngine = nullptr;
  forcedLanguage.clear();
}

// With the arguments "a" and "b", "{1}/{0}" gives "b/a", while "{}", "{x}" and "{5}" are copied
// unchanged. Inserted arguments are not scanned again, so braces inside them stay as text.
std::string Localization::Format(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view digits = text.substr(i + 1, close - i - 1);
        // At most three digits, so stoul sees no more than 999 and cannot overflow.
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            digits.size() < 4) {
          const size_t n = std::stoul(std::string(digits));
          if (n < args.size()) {
            out += args[n];
            i = close;
            continue;
          }
        }
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace cubedig
