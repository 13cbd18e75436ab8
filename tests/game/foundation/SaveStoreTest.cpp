/*
 * Checks the save store's file format byte for byte, and its rules for reading, writing and
 * deleting keys, along with the PlatformPrefs calls that forward to it. Header and IntFile
 * assemble the expected bytes by hand, so writer and reader are measured against something other
 * than each other. The fixture owns a temporary data directory that the static SteamSaveable calls
 * work in, under its "default" folder. Tests cross between the two sides: they write by key and
 * inspect the file, or plant a file and read it by key.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SteamSaveable.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::TempDataDir;

// The 17-byte NRBF stream header: record type 0, then four little-endian int32 values, which are
// root id 1, header id -1, major version 1 and minor version 0.
Bytes Header() { return {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0x00, 0, 0, 0}; }

// The complete file of an int: outer header, byte[] of 54, the inner
// stream, outer end. Built by hand.
Bytes IntFile(int32_t v) {
  Bytes f = Header();
  // Record 0x0F is a primitive array: id 1, length 54, element type 2 for byte. With the header it
  // takes 27 bytes, so the file is 27 + 54 + 1 = 82 bytes.
  const Bytes arr = {0x0F, 0x01, 0, 0, 0, 54, 0, 0, 0, 0x02};
  f.insert(f.end(), arr.begin(), arr.end());
  const Bytes h = Header();
  f.insert(f.end(), h.begin(), h.end());
  const char* cls = "System.Int32";
  // Record 4 describes a system class with its members. Strings carry a length byte in front, here
  // 12 for the class name and 7 for the member name below.
  f.insert(f.end(), {0x04, 0x01, 0, 0, 0, 12});
  f.insert(f.end(), cls, cls + 12);
  f.insert(f.end(), {0x01, 0, 0, 0, 7});
  const char* mv = "m_value";
  f.insert(f.end(), mv, mv + 7);
  // Going through unsigned keeps the shifts well defined for negative values: -123456 is
  // 0xFFFE1DC0 and is stored as C0 1D FE FF.
  const auto u = static_cast<uint32_t>(v);
  // 0x00 marks a primitive member and 0x08 an Int32. The first 0x0B ends the inner stream and is
  // counted in the 54; the second ends the outer one.
  f.insert(f.end(), {0x00, 0x08, static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                     static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24), 0x0B, 0x0B});
  return f;
}

class SaveStore : public ::testing::Test {
 protected:
  TempDataDir dir;
  // Takes a file name with its extension, not a key, and does no mapping of special characters.
  std::string FileOf(const std::string& name) { return dir.path() + "/default/" + name; }
};

TEST_F(SaveStore, IntFileIsExactly82HandBuiltBytesInDefaultDirectory) {
  SteamSaveable::SetInt("Level", 7);
  const std::string path = FileOf("Level.sav");
  EXPECT_EQ(SteamSaveable::PathForKey("Level"), path);
  EXPECT_EQ(TempDataDir::ReadFile(path), IntFile(7));
  EXPECT_EQ(TempDataDir::ReadFile(path).size(), 82u);
  // And a hand-built file reads back.
  TempDataDir::WriteFile(FileOf("Money.sav"), IntFile(-123456));
  EXPECT_EQ(SteamSaveable::GetInt("Money", 0), -123456);
}

TEST_F(SaveStore, FloatFileIs83BytesAndBitExact) {
  SteamSaveable::SetFloat("Speed", 1.5f);
  const Bytes file = TempDataDir::ReadFile(FileOf("Speed.sav"));
  // One byte more than an int file, because "System.Single" is one letter longer than
  // "System.Int32".
  ASSERT_EQ(file.size(), 83u);
  // Primitive member, type 0x0B for Single, then 1.5f = 0x3FC00000 in little-endian order, then
  // the two end records.
  const Bytes tail = {0x00, 0x0B, 0x00, 0x00, 0xC0, 0x3F, 0x0B, 0x0B};
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), file.end() - 8));
  const float back = SteamSaveable::GetFloat("Speed", 0.0f);
  EXPECT_EQ(std::memcmp(&back, "\x00\x00\xC0\x3F", 4), 0);
  // This rounds to the smallest subnormal float, which would be lost if the store flushed tiny
  // values to zero.
  SteamSaveable::SetFloat("Tiny", 1e-45f);
  EXPECT_EQ(SteamSaveable::GetFloat("Tiny", 0.0f), 1e-45f);
}

TEST_F(SaveStore, LongUtf8TextUsesMultiByteLengthPrefix) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "Ünïcødé ";  // 12 bytes each
  ASSERT_EQ(text.size(), 1200u);
  SteamSaveable::SetString("Name", text);
  const Bytes file = TempDataDir::ReadFile(FileOf("Name.sav"));
  // outer 27 + inner (17 header + 1 record + 4 id + 2 prefix + 1200 + 1 end) + outer end
  ASSERT_EQ(file.size(), 27u + 1225u + 1u);
  EXPECT_EQ(file[49], 0xB0);  // 1200 = 0x4B0: low group 0x30 with the high bit
  // The remaining bits, 1200 >> 7 = 9, fit in one group, so the high bit is clear and the prefix
  // ends here.
  EXPECT_EQ(file[50], 0x09);
  EXPECT_EQ(file[51], 0xC3);  // then the text itself
  EXPECT_EQ(SteamSaveable::GetString("Name", ""), text);
}

TEST_F(SaveStore, MissingKeyGivesEveryFallback) {
  EXPECT_EQ(SteamSaveable::GetInt("Nope", 5), 5);
  EXPECT_EQ(SteamSaveable::GetFloat("Nope", 2.5f), 2.5f);
  EXPECT_EQ(SteamSaveable::GetString("Nope", "fb"), "fb");
  EXPECT_TRUE(SteamSaveable::GetBool("Nope", true));
  EXPECT_FALSE(SteamSaveable::GetBool("Nope", false));
  EXPECT_FALSE(SteamSaveable::HasKey("Nope"));
  EXPECT_FALSE(SteamSaveable::HasSave("Nope"));
  // These two take no fallback, so a missing key shows up as an empty optional.
  EXPECT_FALSE(SteamSaveable::Load("Nope").has_value());
  EXPECT_FALSE(SteamSaveable::LoadObject("Nope").has_value());
}

TEST_F(SaveStore, KindsDoNotConvertButGetStringGivesTextForm) {
  SteamSaveable::SetFloat("F", 2.0f);
  SteamSaveable::SetInt("I", 42);
  SteamSaveable::SetString("S", "12");
  EXPECT_EQ(SteamSaveable::GetInt("F", -1), -1);
  EXPECT_EQ(SteamSaveable::GetFloat("I", -1.0f), -1.0f);
  EXPECT_EQ(SteamSaveable::GetInt("S", -1), -1);
  // HasKey is true although the int getter just fell back on this key: presence does not depend on
  // the kind stored.
  EXPECT_TRUE(SteamSaveable::HasKey("F"));
  EXPECT_TRUE(SteamSaveable::HasKey("I"));
  EXPECT_EQ(SteamSaveable::GetString("I", "x"), "42");
  EXPECT_EQ(SteamSaveable::GetString("F", "x"), "2");
  // 0.1f is not exactly 0.1, so the text form has to be a short one that hides the extra digits.
  SteamSaveable::SetFloat("F", 0.1f);
  EXPECT_EQ(SteamSaveable::GetString("F", "x"), "0.1");
  SteamSaveable::SetFloat("F", -1.25f);
  EXPECT_EQ(SteamSaveable::GetString("F", "x"), "-1.25");
}

TEST_F(SaveStore, BoolRules) {
  struct Case {
    const char* name;
    std::function<void()> write;
    bool fallback;
    bool expected;
  };
  // Where a value is stored, the fallback is the opposite of the expected result, so returning the
  // fallback by mistake would fail. A present key is true only for the int 1; the fallback serves
  // just the missing key.
  const Case cases[] = {
      {"stored 1", [] { SteamSaveable::SetInt("B", 1); }, false, true},
      {"stored 0", [] { SteamSaveable::SetInt("B", 0); }, true, false},
      {"stored 2", [] { SteamSaveable::SetInt("B", 2); }, true, false},
      {"stored float 1", [] { SteamSaveable::SetFloat("B", 1.0f); }, true, false},
      {"stored text", [] { SteamSaveable::SetString("B", "1"); }, true, false},
      {"SetBool true", [] { SteamSaveable::SetBool("B", true); }, false, true},
      {"SetBool false", [] { SteamSaveable::SetBool("B", false); }, true, false},
      {"missing", [] { SteamSaveable::DeleteSaveKey("B"); }, true, true},
  };
  for (const auto& c : cases) {
    c.write();
    EXPECT_EQ(SteamSaveable::GetBool("B", c.fallback), c.expected) << c.name;
    // Called without a fallback, PlatformPrefs uses false, so the missing case differs from the
    // line above.
    EXPECT_EQ(PlatformPrefs::GetBool("B"), c.expected && std::string(c.name) != "missing") << c.name;
  }
  SteamSaveable::SetBool("B", true);
  EXPECT_EQ(SteamSaveable::GetInt("B", 9), 1);
}

TEST_F(SaveStore, NullTextWritesNothingEmptyTextIsStored) {
  SteamSaveable::SetString("T", "old");
  // The cast selects the const char* overload. Null is refused with false and the stored text
  // stays.
  EXPECT_FALSE(SteamSaveable::SetString("T", static_cast<const char*>(nullptr)));
  EXPECT_EQ(SteamSaveable::GetString("T", "x"), "old");
  SteamSaveable::SetString("T", "");
  EXPECT_EQ(SteamSaveable::GetString("T", "x"), "");
  EXPECT_TRUE(SteamSaveable::HasKey("T"));
}

TEST_F(SaveStore, SlashAndNulMapToUnderscoreAndShareAFile) {
  SteamSaveable::SetInt("a/b", 1);
  EXPECT_EQ(SteamSaveable::GetInt("a_b", 0), 1);
  SteamSaveable::SetInt("a_b", 2);
  EXPECT_EQ(SteamSaveable::GetInt("a/b", 0), 2);
  EXPECT_TRUE(std::filesystem::exists(FileOf("a_b.sav")));
  // The explicit length keeps the NUL inside the key; a plain literal would end at "x".
  const std::string withNul("x\0y", 3);
  SteamSaveable::SetInt(withNul, 3);
  EXPECT_EQ(SteamSaveable::GetInt("x_y", 0), 3);
  // Dots stay: the file names cannot escape the directory.
  SteamSaveable::SetInt("../up", 4);
  EXPECT_TRUE(std::filesystem::exists(FileOf(".._up.sav")));
}

TEST_F(SaveStore, DeleteOnlyTouchesItsKey) {
  SteamSaveable::SetInt("A", 1);
  SteamSaveable::SetInt("B", 2);
  SteamSaveable::DeleteSaveKey("A");
  SteamSaveable::DeleteSaveKey("A");  // twice is harmless
  EXPECT_FALSE(SteamSaveable::HasKey("A"));
  EXPECT_EQ(SteamSaveable::GetInt("B", 0), 2);
}

TEST_F(SaveStore, DamagedFilesReadAsFallbackAndAreReplacedByTheNextWrite) {
  struct Case {
    const char* name;
    Bytes content;
  };
  Bytes truncated = IntFile(5);
  // The cut falls inside the class name of the inner stream, while the outer length still promises
  // 54 bytes.
  truncated.resize(60);
  Bytes bigLength = IntFile(5);
  // The length field occupies bytes 22 to 25, so this changes its top byte and gives 0x7F000036.
  bigLength[25] = 0x7F;  // outer length ~2 GiB in an 82-byte file
  Bytes rnd(300);
  for (size_t i = 0; i < rnd.size(); ++i) rnd[i] = static_cast<uint8_t>(i * 131 + 7);
  Bytes emptyArray = Header();
  // The outer stream is well formed, but its array has length 0 and so holds no inner stream to
  // decode.
  emptyArray.insert(emptyArray.end(), {0x0F, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x0B});
  const Bytes five = IntFile(5);
  // Dropping the 27 bytes in front and the outer end record leaves the 54 inner bytes.
  const Bytes innerOnly(five.begin() + 27, five.end() - 1);
  const Case cases[] = {
      {"empty file", {}},
      {"truncated", truncated},
      {"length beyond the file", bigLength},
      {"random bytes", rnd},
      {"empty byte array", emptyArray},
      {"value without the byte[] wrapper", innerOnly},
      {"text file", {'4', '2', '\n'}},
  };
  for (const auto& c : cases) {
    TempDataDir::WriteFile(FileOf("K.sav"), c.content);
    // A damaged file still counts as a present key, which is why GetBool below gives false instead
    // of its fallback of true.
    EXPECT_TRUE(SteamSaveable::HasKey("K")) << c.name;
    EXPECT_EQ(SteamSaveable::GetInt("K", -7), -7) << c.name;
    EXPECT_EQ(SteamSaveable::GetFloat("K", -7.0f), -7.0f) << c.name;
    EXPECT_EQ(SteamSaveable::GetString("K", "fb"), "fb") << c.name;
    EXPECT_FALSE(SteamSaveable::GetBool("K", true)) << c.name;
    SteamSaveable::SetInt("K", 11);
    EXPECT_EQ(SteamSaveable::GetInt("K", -7), 11) << c.name;
  }
}

TEST_F(SaveStore, DirectoryInPlaceOfAFileReadsAsFallback) {
  std::filesystem::create_directories(FileOf("D.sav"));
  EXPECT_EQ(SteamSaveable::GetInt("D", 3), 3);
  // Unlike a damaged file, a directory does not count as a key, even though the path exists.
  EXPECT_FALSE(SteamSaveable::HasKey("D"));
}

TEST_F(SaveStore, FailedWriteLogsPathAndReasonAndKeepsOldValue) {
  // A key too long for a file name: the write fails, says where and why.
  const std::string longKey(300, 'k');
  engine::LogCapture log;
  EXPECT_FALSE(SteamSaveable::SetInt(longKey, 2));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find(dir.path() + "/default/kkk"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("File name too long"), std::string::npos);
  EXPECT_EQ(SteamSaveable::GetInt(longKey, 6), 6);

  // "default" blocked by a plain file: nothing can be written, old data
  // elsewhere is untouched, and reads fall back.
  SteamSaveable::SetInt("Keep", 1);
  // Constructing a second TempDataDir also points the store at it, so the writes and reads below
  // no longer reach the first directory.
  TempDataDir other;
  TempDataDir::WriteFile(other.path() + "/default", {1, 2, 3});
  log.Clear();
  EXPECT_FALSE(SteamSaveable::SetInt("Keep", 2));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find(other.path() + "/default"), std::string::npos);
  // The 0 is the fallback: the stored 1 lives in the first directory, which the store is not
  // looking at now.
  EXPECT_EQ(SteamSaveable::GetInt("Keep", 0), 0);
}

TEST_F(SaveStore, ObjectAndByteArrayOperations) {
  using Value = SteamSaveable::Value;
  EXPECT_FALSE(SteamSaveable::ToByteArray(std::nullopt).has_value());
  EXPECT_FALSE(SteamSaveable::ToObjectFromArray(std::nullopt).has_value());
  EXPECT_FALSE(SteamSaveable::ToObjectFromArray(Bytes{}).has_value());
  const auto inner = SteamSaveable::ToByteArray(Value(int32_t{9}));
  ASSERT_TRUE(inner);
  const Bytes nine = IntFile(9);
  // ToByteArray gives only the inner stream; the byte[] wrapper belongs to the file.
  EXPECT_EQ(*inner, Bytes(nine.begin() + 27, nine.end() - 1));
  SteamSaveable::SaveObject(Value(std::string("hi")), "Obj");
  EXPECT_EQ(std::get<std::string>(*SteamSaveable::LoadObject("Obj")), "hi");
  EXPECT_FALSE(SteamSaveable::SaveObject(std::nullopt, "Obj"));
  EXPECT_EQ(SteamSaveable::GetString("Obj", ""), "hi");
  // Save and Load carry arbitrary bytes unchanged. These three are no value stream, so GetInt
  // falls back.
  SteamSaveable::Save(Bytes{1, 2, 3}, "Raw");
  EXPECT_EQ(*SteamSaveable::Load("Raw"), (Bytes{1, 2, 3}));
  EXPECT_EQ(SteamSaveable::GetInt("Raw", 4), 4);
}

TEST_F(SaveStore, PlatformPrefsForwardsWithItsFallbacks) {
  EXPECT_EQ(PlatformPrefs::GetInt("X"), 0);
  EXPECT_EQ(PlatformPrefs::GetFloat("X"), 0.0f);
  EXPECT_EQ(PlatformPrefs::GetString("X"), "");
  EXPECT_FALSE(PlatformPrefs::GetBool("X"));
  PlatformPrefs::SetInt("X", 3);
  PlatformPrefs::Save();
  EXPECT_EQ(SteamSaveable::GetInt("X", 0), 3);
  EXPECT_TRUE(PlatformPrefs::HasKey("X"));
  PlatformPrefs::SetFloat("Y", 0.5f);
  EXPECT_EQ(PlatformPrefs::GetFloat("Y", 1.0f), 0.5f);
  PlatformPrefs::SetString("Z", std::string("txt"));
  EXPECT_EQ(PlatformPrefs::GetString("Z", "q"), "txt");
  PlatformPrefs::SetBool("W", true);
  EXPECT_TRUE(PlatformPrefs::GetBool("W"));
}

TEST_F(SaveStore, NoTemporaryFilesRemainAfterWrites) {
  for (int i = 0; i < 5; ++i) SteamSaveable::SetInt("T" + std::to_string(i), i);
  // A leftover such as "T0.sav.tmp" would have the extension ".tmp" and fail here.
  for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/default"))
    EXPECT_EQ(e.path().extension(), ".sav") << e.path();
}

}  // namespace
}  // namespace cubedig
