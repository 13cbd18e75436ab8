/*
 * Keeps each key in its own file, as a serialized value wrapped in an outer byte array. Reads go
 * through a cache that is checked against the file's current state, and writes replace the file
 * atomically. Between BeginStep and the matching outermost CommitStep, writes and deletions wait
 * in memory, where reads already see them; a commit of several files goes through a journal, which
 * the first access of a later run replays. All of this shares one static Store that has no lock,
 * so callers must not use it from several threads at once.
 */
#include "game/foundation/SteamSaveable.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serial/FileIo.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/SaveJournal.h"

namespace cubedig {
namespace {

using Bytes = engine::nrbf::Bytes;
using Value = engine::nrbf::Value;

// Relative paths in either variable are ignored; with neither usable, the data goes below the
// working directory.
std::string DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/cubedig";
  if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.local/share/cubedig";
  return "cubedig-data";
}

// What a file looked like when it was read; equal identities mean the
// same bytes, unless the file was touched within the clock's granularity
// of the read (then the entry is not trusted and the file is read again).
struct Identity {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtimeNs = 0;
  // Catches a rewrite that put the old mtime back, since setting mtime itself moves ctime.
  int64_t ctimeNs = 0;
  bool operator==(const Identity&) const = default;
};

// Coarse file clocks tick in jiffies (up to 10 ms); a file younger than
// this at the time it was read may change again without a visible tick.
constexpr int64_t kSettleNs = 50'000'000;

int64_t Ns(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

int64_t (*g_clockForTesting)() = nullptr;

int64_t NowNs() {
  if (g_clockForTesting) return g_clockForTesting();
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return Ns(t);
}

struct CacheEntry {
  Identity id;
  // Fixed when the file is read; an untrusted entry is replaced by a new read at the next access.
  bool trusted = false;
  std::optional<Bytes> inner;  // the file's byte array, if it has one
  // Tells "not decoded yet" from "decoded without result"; value is empty in both cases.
  bool parsed = false;
  std::optional<Value> value;
};

struct Store {
  std::string dataDir;  // as set; empty: the default
  std::string resolvedDir;
  bool recovered = false;
  std::unordered_map<std::string, CacheEntry> cache;  // by file path
  int depth = 0;
  // By file path; nullopt: the key is deleted by the step.
  std::map<std::string, std::optional<Bytes>> staged;
  std::string firstFailure;
};

Store& S() {
  static Store s;
  return s;
}

// Logs every failure but keeps only the first, cut to the text after the last ": ". "cannot delete
// /d/x.sav: Permission denied" is kept as "Permission denied".
void RecordFailure(const std::string& error) {
  engine::Log::Error("Save store: " + error);
  if (!S().firstFailure.empty()) return;
  const size_t colon = error.rfind(": ");
  S().firstFailure = colon == std::string::npos ? error : error.substr(colon + 2);
}

using engine::JournalEntry;

bool ApplyEntry(const std::string& dir, const JournalEntry& e) {
  const std::string path = dir + "/" + e.name;
  S().cache.erase(path);
  if (!e.file) {
    // A file that is already gone counts as deleted, so a journal that was partly applied can be
    // replayed from its start.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    RecordFailure("cannot delete " + path + ": " + std::strerror(errno));
    return false;
  }
  std::string error;
  if (engine::ReplaceFileAtomically(path, *e.file, error)) return true;
  RecordFailure(error);
  return false;
}

bool ApplyAll(const std::string& dir, const std::vector<JournalEntry>& entries) {
  bool ok = true;
  // The call stands before "&& ok" so that one failed entry does not keep the later ones from
  // being applied.
  for (const JournalEntry& e : entries) ok = ApplyEntry(dir, e) && ok;
  return ok;
}

const std::string& Dir();

// A step cut short by a crash after its commit point is finished here,
// before the first key of the session is read.
void Recover() {
  Store& s = S();
  if (s.recovered) return;
  // Set before the work, so a failed replay is not repeated on every access; SetDataDirectory
  // clears it.
  s.recovered = true;
  const std::string journal = SteamSaveable::JournalPath();
  struct stat st {};
  // lstat does not follow a symbolic link, so a link here is not a regular file: it is dropped as
  // damaged, and its target is never read.
  if (::lstat(journal.c_str(), &st) != 0) return;
  const auto bytes = S_ISREG(st.st_mode) ? engine::ReadWholeFile(journal, SteamSaveable::kMaxFileBytes * 4)
                                         : std::nullopt;
  const auto entries = bytes ? engine::DecodeJournal(*bytes) : std::nullopt;
  if (!entries) {
    engine::Log::Error("Save store: dropping damaged journal " + journal);
  } else if (!ApplyAll(Dir() + "/default", *entries)) {
    return;  // kept for the next start
  }
  if (S_ISDIR(st.st_mode)) return;
  ::unlink(journal.c_str());
}

const std::string& Dir() {
  Store& s = S();
  if (s.resolvedDir.empty()) s.resolvedDir = s.dataDir.empty() ? DefaultDataDirectory() : s.dataDir;
  return s.resolvedDir;
}

// A slash would otherwise name a subdirectory: "a/b" becomes "a_b.sav", the same file as for the
// key "a_b".
std::string FileName(std::string_view key) {
  std::string name(key);
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return name + ".sav";
}

bool WriteFile(const std::string& path, const Bytes& inner) {
  Recover();
  Store& s = S();
  // Inside a step, true means only that the bytes are staged; disk errors surface in CommitStep.
  if (s.depth > 0) {
    s.staged[path] = inner;
    return true;
  }
  // Dropped before the write, so even after a failure the next read looks at the disk.
  s.cache.erase(path);
  const auto outer = engine::nrbf::WriteByteArray(inner);
  std::string error;
  if (engine::ReplaceFileAtomically(path, outer, error)) return true;
  RecordFailure(error);
  return false;
}

bool WriteStream(std::string_view key, const Bytes& inner) {
  return WriteFile(SteamSaveable::PathForKey(key), inner);
}

// The cache entry for a file as it is now; null when there is no regular
// file.
CacheEntry* Fresh(const std::string& path) {
  Store& s = S();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    s.cache.erase(path);
    return nullptr;
  }
  const Identity id{st.st_dev, st.st_ino, st.st_size, Ns(st.st_mtim), Ns(st.st_ctim)};
  auto it = s.cache.find(path);
  if (it != s.cache.end() && it->second.trusted && it->second.id == id) return &it->second;
  CacheEntry entry;
  entry.id = id;
  // A file changed 20 ms before this read is not trusted, one changed 60 ms before is. A timestamp
  // in the future gives a negative age and is not trusted either.
  entry.trusted = NowNs() - std::max(id.mtimeNs, id.ctimeNs) > kSettleNs;
  if (auto file = engine::ReadWholeFile(path, SteamSaveable::kMaxFileBytes)) entry.inner = engine::nrbf::ReadByteArray(*file);
  // The pointer stays valid until this path's entry is erased or replaced; growth of the map does
  // not move its elements.
  return &(s.cache[path] = std::move(entry));
}

}  // namespace

// Abandons an open step without writing it and makes recovery run again for the new directory. The
// recorded write failure is kept.
void SteamSaveable::SetDataDirectory(std::string path) {
  Store& s = S();
  s.dataDir = std::move(path);
  s.resolvedDir.clear();
  s.cache.clear();
  s.staged.clear();
  s.depth = 0;
  s.recovered = false;
}

std::string SteamSaveable::DataDirectory() { return Dir(); }

void SteamSaveable::SetClockForTesting(int64_t (*nowNs)()) { g_clockForTesting = nowNs; }

std::string SteamSaveable::SaveDirectory() { return Dir() + "/default"; }

std::string SteamSaveable::JournalPath() { return Dir() + "/save-journal"; }

std::string SteamSaveable::PathForKey(std::string_view key) { return SaveDirectory() + "/" + FileName(key); }

bool SteamSaveable::SetInt(std::string_view key, int value) {
  return WriteStream(key, engine::nrbf::WriteInt32(value));
}

bool SteamSaveable::SetFloat(std::string_view key, float value) {
  return WriteStream(key, engine::nrbf::WriteSingle(value));
}

bool SteamSaveable::SetString(std::string_view key, std::string_view value) {
  return WriteStream(key, engine::nrbf::WriteString(value));
}

bool SteamSaveable::SetString(std::string_view key, const char* value) {
  // A null pointer leaves the saved value untouched; building a string_view from it would be
  // undefined.
  if (value == nullptr) return false;
  return SetString(key, std::string_view(value));
}

bool SteamSaveable::SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0); }

namespace {

// Null when the key has no file (or the open step deletes it).
const std::optional<Bytes>* Inner(const std::string& path, bool* exists) {
  Recover();
  Store& s = S();
  if (s.depth > 0)
    if (auto it = s.staged.find(path); it != s.staged.end()) {
      *exists = it->second.has_value();
      // For a staged deletion this points at an empty optional, so Load gives nullopt, as it does
      // for an absent file.
      return &it->second;
    }
  CacheEntry* e = Fresh(path);
  *exists = e != nullptr;
  return e ? &e->inner : nullptr;
}

std::optional<Value> ValueOf(const std::string& path) {
  Recover();
  Store& s = S();
  if (s.depth > 0)
    if (auto it = s.staged.find(path); it != s.staged.end())
      return it->second ? SteamSaveable::ToObjectFromArray(*it->second) : std::nullopt;
  CacheEntry* e = Fresh(path);
  if (!e) return std::nullopt;
  // Decodes a file once per cache entry, including a failed attempt; staged bytes are decoded on
  // each read.
  if (!e->parsed) {
    e->value = SteamSaveable::ToObjectFromArray(e->inner);
    e->parsed = true;
  }
  return e->value;
}

}  // namespace

std::optional<SteamSaveable::Bytes> SteamSaveable::Load(std::string_view key) {
  bool exists = false;
  const auto* inner = Inner(PathForKey(key), &exists);
  return inner ? *inner : std::nullopt;
}

std::optional<SteamSaveable::Value> SteamSaveable::ToObjectFromArray(const std::optional<Bytes>& bytes) {
  if (!bytes || bytes->empty()) return std::nullopt;
  return engine::nrbf::ReadValue(*bytes);
}

std::optional<SteamSaveable::Value> SteamSaveable::LoadObject(std::string_view key) {
  return ValueOf(PathForKey(key));
}

std::optional<SteamSaveable::Bytes> SteamSaveable::ToByteArray(const std::optional<Value>& value) {
  if (!value) return std::nullopt;
  return engine::nrbf::WriteValue(*value);
}

bool SteamSaveable::Save(const Bytes& bytes, std::string_view key) { return WriteStream(key, bytes); }

bool SteamSaveable::SaveObject(const std::optional<Value>& value, std::string_view key) {
  auto bytes = ToByteArray(value);
  if (!bytes) return false;
  return Save(*bytes, key);
}

// Only a stored int32 counts: a key saved by SetFloat yields the fallback, with no conversion.
// GetFloat is as strict the other way.
int SteamSaveable::GetInt(std::string_view key, int fallback) {
  const auto v = LoadObject(key);
  if (v)
    if (const auto* i = std::get_if<int32_t>(&*v)) return *i;
  return fallback;
}

float SteamSaveable::GetFloat(std::string_view key, float fallback) {
  const auto v = LoadObject(key);
  if (v)
    if (const auto* f = std::get_if<float>(&*v)) return *f;
  return fallback;
}

// Unlike the numeric getters this converts: a stored int 5 reads as "5".
std::string SteamSaveable::GetString(std::string_view key, std::string_view fallback) {
  const auto v = LoadObject(key);
  return v ? ToText(*v) : std::string(fallback);
}

bool SteamSaveable::GetBool(std::string_view key, bool fallback) {
  // The fallback serves only a missing key. An existing one that holds no int, or an int other
  // than 1, reads as false even when the fallback is true.
  if (!HasKey(key)) return fallback;
  return GetInt(key, 0) == 1;
}

bool SteamSaveable::HasSave(std::string_view key) {
  bool exists = false;
  Inner(PathForKey(key), &exists);
  return exists;
}

bool SteamSaveable::HasKey(std::string_view key) { return HasSave(key); }

void SteamSaveable::DeleteSaveKey(std::string_view key) {
  Recover();
  Store& s = S();
  const std::string path = PathForKey(key);
  if (s.depth > 0) {
    s.staged[path] = std::nullopt;
    return;
  }
  s.cache.erase(path);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    RecordFailure("cannot delete " + path + ": " + std::strerror(errno));
}

// Recovery comes first, so an old journal is replayed before this step can write its own. Calls
// nest, and each needs its CommitStep.
void SteamSaveable::BeginStep() {
  Recover();
  ++S().depth;
}

bool SteamSaveable::InStep() { return S().depth > 0; }

// Ends all nesting levels at once; the CommitStep calls still due then find depth 0 and return
// true without writing.
void SteamSaveable::DropStep() {
  S().depth = 0;
  S().staged.clear();
}

bool SteamSaveable::CommitStep() {
  Store& s = S();
  if (s.depth == 0) return true;
  // With two nested steps the first commit only lowers the depth to 1; the second one writes.
  if (--s.depth > 0) return true;
  std::map<std::string, std::optional<Bytes>> staged;
  // Takes the changes out of the store first, so after a failed commit reads go back to the files.
  staged.swap(s.staged);
  if (staged.empty()) return true;
  const std::string dir = SaveDirectory();
  std::vector<JournalEntry> entries;
  for (auto& [path, inner] : staged) {
    JournalEntry e;
    // Staged paths come from PathForKey, so they start with dir and a slash:
    // "/d/default/Sound.sav" becomes "Sound.sav".
    e.name = path.substr(dir.size() + 1);
    if (inner) e.file = engine::nrbf::WriteByteArray(*inner);
    entries.push_back(std::move(e));
  }
  // A single file is already all-or-nothing with its own rename.
  if (entries.size() == 1) return ApplyEntry(dir, entries.front());
  const std::string journal = JournalPath();
  std::string error;
  // This replacement is the commit point: until it succeeds no save file has changed, and after it
  // a crash is made good by replaying the journal.
  if (!engine::ReplaceFileAtomically(journal, engine::EncodeJournal(entries), error)) {
    RecordFailure(error);
    return false;
  }
  if (!ApplyAll(dir, entries)) return false;  // the journal finishes it at the next start
  ::unlink(journal.c_str());
  return true;
}

const std::string& SteamSaveable::FirstWriteFailure() { return S().firstFailure; }

void SteamSaveable::ClearWriteFailure() { S().firstFailure.clear(); }

std::string SteamSaveable::ToText(const Value& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  // Anything that is neither string nor int32 must be a float here; std::get throws otherwise.
  const float f = std::get<float>(value);
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  // Writes the shortest digits that read back as the same float, in any locale: 0.1f gives "0.1".
  // No terminator is added, so res.ptr marks the end.
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

}  // namespace cubedig
