// libFuzzer target for the save store's read cache: a random mix of the
// game's own writes, deletes and steps, another process rewriting,
// replacing, damaging or deleting the key files behind its back, and time
// passing. After every operation each getter must give what the file on
// disk holds (or, inside a step, what the step holds for that key), never a
// stale copy.
//
// Time is the one thing faked: the cache trusts an entry only once the file
// is older than the file clock can resolve, and waiting that long for real
// would make the target far too slow. So the store's clock is replaced, and
// every write this target makes stamps its file with that clock, one
// microsecond apart, which keeps each rewrite visible to a stat exactly as
// real time would.

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/foundation/SteamSaveable.h"

namespace {

using cubedig::SteamSaveable;
using Bytes = SteamSaveable::Bytes;
namespace fs = std::filesystem;

int64_t g_now = 0;
int64_t FakeNow() { return g_now; }

const char* const kKeys[] = {"Money", "Level", "Skin/Name"};

std::string g_root;

void RemoveRoot() {
  std::error_code ec;
  fs::remove_all(g_root, ec);
}

const std::string& Root() {
  if (g_root.empty()) {
    char tmpl[] = "/tmp/cubedig-cache-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (!made) std::abort();
    g_root = made;
    std::atexit(RemoveRoot);
  }
  return g_root;
}

void Stamp(const std::string& path) {
  g_now += 1000;
  const timespec times[2] = {{g_now / 1'000'000'000, g_now % 1'000'000'000},
                             {g_now / 1'000'000'000, g_now % 1'000'000'000}};
  ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

void RemoveAny(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// What another process writes: a well-formed value, or bytes that may be
// anything at all.
Bytes ForeignFile(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: return engine::nrbf::WriteByteArray(engine::nrbf::WriteInt32(in.ConsumeIntegral<int32_t>()));
    case 1: return engine::nrbf::WriteByteArray(engine::nrbf::WriteString(in.ConsumeRandomLengthString(24)));
    default: {
      const std::string raw = in.ConsumeRandomLengthString(96);
      return Bytes(raw.begin(), raw.end());
    }
  }
}

void WriteForeign(const std::string& path, const Bytes& bytes, bool inPlace) {
  const std::string target = inPlace ? path : path + ".other";
  if (inPlace && fs::is_directory(path)) return;
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (!bytes.empty() && ::write(fd, bytes.data(), bytes.size()) < 0) std::abort();
  ::close(fd);
  Stamp(target);
  if (!inPlace && ::rename(target.c_str(), path.c_str()) != 0) ::unlink(target.c_str());
}

// The key's value as the file holds it now, read without the store.
std::optional<Bytes> OnDisk(const std::string& path, bool* exists) {
  struct stat st {};
  *exists = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (!*exists) return std::nullopt;
  std::ifstream f(path, std::ios::binary);
  const Bytes raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return engine::nrbf::ReadByteArray(raw);
}

void Check(const char* key, const std::map<std::string, std::optional<Bytes>>& staged) {
  bool exists = false;
  std::optional<Bytes> inner;
  if (auto it = staged.find(key); it != staged.end()) {
    exists = it->second.has_value();
    inner = it->second;
  } else {
    inner = OnDisk(SteamSaveable::PathForKey(key), &exists);
  }
  const auto value = SteamSaveable::ToObjectFromArray(inner);
  const std::string fallback = "\x01none";
  if (SteamSaveable::HasKey(key) != exists) std::abort();
  if (SteamSaveable::Load(key) != inner) std::abort();
  if (SteamSaveable::GetString(key, fallback) != (value ? SteamSaveable::ToText(*value) : fallback)) std::abort();
  const int32_t* i = value ? std::get_if<int32_t>(&*value) : nullptr;
  if (SteamSaveable::GetInt(key, -77) != (i ? *i : -77)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string& root = Root();
  RemoveAny(root + "/default");
  RemoveAny(root + "/save-journal");
  fs::create_directories(root + "/default");
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  g_now = static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  SteamSaveable::SetClockForTesting(&FakeNow);
  SteamSaveable::SetDataDirectory(root);

  std::map<std::string, std::optional<Bytes>> staged;  // the open step's keys
  int depth = 0;
  for (int ops = 0; ops < 64 && in.remaining_bytes() > 0; ++ops) {
    const char* key = kKeys[in.ConsumeIntegralInRange<int>(0, 2)];
    const std::string path = SteamSaveable::PathForKey(key);
    g_now += 1000;
    switch (in.ConsumeIntegralInRange<int>(0, 10)) {
      case 0: {
        const int32_t v = in.ConsumeIntegral<int32_t>();
        SteamSaveable::SetInt(key, v);
        if (depth > 0) staged[key] = engine::nrbf::WriteInt32(v);
        break;
      }
      case 1: {
        const std::string v = in.ConsumeRandomLengthString(24);
        SteamSaveable::SetString(key, v);
        if (depth > 0) staged[key] = engine::nrbf::WriteString(v);
        break;
      }
      case 2:
        SteamSaveable::DeleteSaveKey(key);
        if (depth > 0) staged[key] = std::nullopt;
        break;
      case 3: WriteForeign(path, ForeignFile(in), true); break;
      case 4: WriteForeign(path, ForeignFile(in), false); break;
      case 5: RemoveAny(path); break;
      case 6:
        RemoveAny(path);
        fs::create_directory(path);
        break;
      case 7: g_now += 60'000'000; break;
      case 8:
        if (depth < 2) {
          SteamSaveable::BeginStep();
          ++depth;
        }
        break;
      case 9:
        if (depth > 0) {
          if (in.ConsumeBool()) {
            SteamSaveable::CommitStep();
            if (--depth == 0) staged.clear();
          } else {
            SteamSaveable::DropStep();
            depth = 0;
            staged.clear();
          }
        }
        break;
      default: break;
    }
    for (const char* k : kKeys) Check(k, staged);
  }
  SteamSaveable::DropStep();
  SteamSaveable::SetClockForTesting(nullptr);
  return 0;
}
