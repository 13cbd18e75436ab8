// The save format byte for byte. Expected streams are written out by hand
// from the record layouts, never produced by the writer under test.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace engine::nrbf {
namespace {

// 17 bytes: record type 0, then four little-endian int32 fields, root id 1 at offset 1, header id
// -1 at 5, major version 1 at 9 and minor version 0 at 13. The next record starts at 17, and the
// tests that patch single bytes rely on these offsets.
Bytes Header() { return {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0x00, 0, 0, 0}; }

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Copies neither the terminating zero nor a length; callers write the length byte in front by
// hand.
Bytes Ascii(const char* s) { return Bytes(s, s + std::strlen(s)); }

// 42 as a boxed System.Int32.
Bytes Int42() {
  // Offsets patched below: record type 17, object id 18, class name length 22, name 23 to 34,
  // member count 35, member name length 39, name 40 to 46, member kind 47, primitive type 48,
  // value 49 to 52, end marker 53.
  return Cat({Header(), {0x04, 0x01, 0, 0, 0, 12}, Ascii("System.Int32"), {0x01, 0, 0, 0, 7},
              Ascii("m_value"), {0x00, 0x08, 0x2A, 0x00, 0x00, 0x00, 0x0B}});
}

// 1.5f (0x3FC00000) as a boxed System.Single.
Bytes Single15() {
  // The class name is one byte longer than in Int42, so the fields after it shift by one:
  // primitive type at 49, value at 50.
  return Cat({Header(), {0x04, 0x01, 0, 0, 0, 13}, Ascii("System.Single"), {0x01, 0, 0, 0, 7},
              Ascii("m_value"), {0x00, 0x0B, 0x00, 0x00, 0xC0, 0x3F, 0x0B}});
}

// Wraps a stream as a byte array record: length at 22 to 25, low byte first, element type at 26,
// data from 27. Header, record fields and end marker add 28 bytes, so 54 becomes 82.
Bytes OuterOf(const Bytes& inner) {
  const auto n = static_cast<uint32_t>(inner.size());
  return Cat({Header(),
              {0x0F, 0x01, 0, 0, 0, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
               static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24), 0x02},
              inner,
              {0x0B}});
}

TEST(NrbfBytes, IntegerStreamIs54BytesAndItsFile82) {
  const Bytes expected = Int42();
  ASSERT_EQ(expected.size(), 54u);
  EXPECT_EQ(WriteInt32(42), expected);
  EXPECT_EQ(WriteByteArray(expected), OuterOf(expected));
  EXPECT_EQ(WriteByteArray(WriteInt32(42)).size(), 82u);
}

TEST(NrbfBytes, FloatStreamIs55BytesAndItsFile83) {
  const Bytes expected = Single15();
  ASSERT_EQ(expected.size(), 55u);
  EXPECT_EQ(WriteSingle(1.5f), expected);
  EXPECT_EQ(WriteByteArray(WriteSingle(1.5f)).size(), 83u);
}

TEST(NrbfBytes, NegativeIntegerIsLittleEndianTwosComplement) {
  Bytes expected = Int42();
  const uint8_t v[4] = {0xFE, 0xFF, 0xFF, 0xFF};  // -2
  std::memcpy(&expected[49], v, 4);
  EXPECT_EQ(WriteInt32(-2), expected);
  EXPECT_EQ(std::get<int32_t>(*ReadValue(expected)), -2);
}

// The prefix is spelled out by hand, so the test does not repeat the length encoding it checks.
struct TextCase {
  std::string text;
  Bytes prefix;
};

class NrbfText : public ::testing::TestWithParam<TextCase> {};

// Writer and reader are each held against the same handwritten stream, so a mistake they share
// cannot cancel out.
TEST_P(NrbfText, StringRecordWithSevenBitLengthPrefix) {
  const auto& c = GetParam();
  const Bytes expected =
      Cat({Header(), {0x06, 0x01, 0, 0, 0}, c.prefix, Bytes(c.text.begin(), c.text.end()), {0x0B}});
  EXPECT_EQ(WriteString(c.text), expected);
  const auto back = ReadValue(expected);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(std::get<std::string>(*back), c.text);
}

// Each prefix byte carries seven bits, lowest group first, and its high bit says another byte
// follows. 300 is 2 * 128 + 44, giving 0x80 | 44 = 0xAC, then 0x02. 127 and 128 sit on either side
// of the step to two bytes, and 16384 is the first length that needs three.
INSTANTIATE_TEST_SUITE_P(
    Lengths, NrbfText,
    ::testing::Values(TextCase{"", {0x00}}, TextCase{"abc", {0x03}},
                      TextCase{std::string(127, 'x'), {0x7F}},
                      TextCase{std::string(128, 'x'), {0x80, 0x01}},
                      TextCase{std::string(300, 'y'), {0xAC, 0x02}},
                      TextCase{std::string(16384, 'z'), {0x80, 0x80, 0x01}},
                      // UTF-8: the prefix counts bytes, not characters.
                      TextCase{"\xC3\xA9t\xC3\xA9 \xE6\xB8\xAC", {0x09}}));

TEST(NrbfBytes, ByteArrayRoundTripAndEmptyArray) {
  EXPECT_EQ(ReadByteArray(OuterOf(Int42())), Int42());
  const Bytes empty = OuterOf({});
  EXPECT_EQ(empty.size(), 28u);
  EXPECT_EQ(WriteByteArray({}), empty);
  // An empty array is a present value with no bytes, distinct from the missing value that reports
  // a bad stream.
  ASSERT_TRUE(ReadByteArray(empty).has_value());
  EXPECT_TRUE(ReadByteArray(empty)->empty());
}

TEST(NrbfBytes, ReadsBackIntFloatBitExact) {
  EXPECT_EQ(std::get<int32_t>(*ReadValue(Int42())), 42);
  const float f = std::get<float>(*ReadValue(Single15()));
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  EXPECT_EQ(bits, 0x3FC00000u);
  // A NaN payload survives.
  const uint32_t nanBits = 0x7FC12345u;
  // NaN never equals itself, so only its bits can be compared.
  float nan;
  std::memcpy(&nan, &nanBits, 4);
  const float back = std::get<float>(*ReadValue(WriteSingle(nan)));
  std::memcpy(&bits, &back, 4);
  EXPECT_EQ(bits, nanBits);
}

TEST(NrbfBytes, StreamsFromOtherWritersReadTheSame) {
  // Another writer may pick other object ids and header ids, and may pad
  // the 7-bit length with a redundant zero group.
  Bytes otherIds = Int42();
  // The root id and the record's object id have to change together; a stream where they differ is
  // rejected, as the damage list below shows.
  otherIds[1] = 5;      // root id 5
  otherIds[5] = 0;      // header id 0
  otherIds[6] = 0;
  otherIds[7] = 0;
  otherIds[8] = 0;
  otherIds[18] = 5;     // the record's object id
  EXPECT_EQ(std::get<int32_t>(*ReadValue(otherIds)), 42);

  // 0x82 0x00 is 2 with the continuation bit set, then a zero group, so the length is still 2.
  const Bytes padded = Cat({Header(), {0x06, 0x01, 0, 0, 0, 0x82, 0x00}, Ascii("hi"), {0x0B}});
  EXPECT_EQ(std::get<std::string>(*ReadValue(padded)), "hi");
}

TEST(NrbfBytes, BrokenUtf8ReadsWithReplacementCharacters) {
  const Bytes stream = Cat({Header(), {0x06, 0x01, 0, 0, 0, 0x04, 'a', 0xFF, 0xC3, 'b', 0x0B}});
  // 0xFF is never valid UTF-8 and 0xC3 lacks its continuation byte, so each becomes U+FFFD while
  // the 'b' after them is kept. The literal is split because 'b' would otherwise be read as a
  // further hex digit of \xBD.
  EXPECT_EQ(std::get<std::string>(*ReadValue(stream)), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
  // The writer never stores broken text.
  EXPECT_EQ(WriteString("a\xFF"), WriteString("a\xEF\xBF\xBD"));
}

struct Damage {
  const char* name;
  Bytes stream;
};

std::vector<Damage> DamagedValueStreams() {
  std::vector<Damage> out;
  // Takes the stream by value, so each entry is a fresh copy with one byte overwritten.
  auto edit = [&](const char* name, Bytes s, size_t at, uint8_t v) {
    s[at] = v;
    out.push_back({name, std::move(s)});
  };
  edit("header record type", Int42(), 0, 0x01);
  edit("major version", Int42(), 9, 2);
  edit("minor version", Int42(), 13, 1);
  edit("root id differs from the record's id", Int42(), 18, 2);
  edit("unknown root record (class with members)", Int42(), 17, 0x05);
  edit("null object record", Int42(), 17, 0x0A);
  edit("member primitive typed record", Int42(), 17, 0x08);
  edit("class name", Int42(), 34, 'X');
  edit("member count 2", Int42(), 35, 2);
  edit("member name", Int42(), 40, 'V');
  edit("member kind not primitive", Int42(), 47, 0x01);
  // Both types take four bytes, so the stream still parses to its end; only comparing the class
  // name with the primitive type exposes the mismatch.
  edit("Int32 declared as Single", Int42(), 48, 0x0B);
  edit("Single declared as Int32", Single15(), 49, 0x08);
  edit("no message end", Int42(), 53, 0x00);
  // Claims 127 name bytes where only 31 follow.
  edit("class name length beyond the stream", Int42(), 22, 0x7F);
  Bytes trailing = Int42();
  trailing.push_back(0x00);
  out.push_back({"trailing byte", trailing});
  out.push_back({"empty", {}});
  out.push_back({"header only", Header()});
  // Length fields that must not turn into allocations.
  out.push_back({"string length 2^31-1",
                 Cat({Header(), {0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 0x0B}})});
  // The five groups decode to 2^32 - 1, which would be -1 as an int32.
  out.push_back({"string length over int32",
                 Cat({Header(), {0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a', 0x0B}})});
  // The value is 0, so without a limit on the prefix size this would read as a valid empty string.
  out.push_back({"six-byte length",
                 Cat({Header(), {0x06, 0x01, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x0B}})});
  // Well formed, but ReadValue accepts only single values; the reverse case is checked for
  // ReadByteArray below.
  out.push_back({"byte array as value", OuterOf(Int42())});
  return out;
}

TEST(NrbfBytes, DamagedOrForeignValueStreamsAreNoValue) {
  for (const auto& d : DamagedValueStreams()) EXPECT_FALSE(ReadValue(d.stream).has_value()) << d.name;
}

TEST(NrbfBytes, EveryTruncationIsNoValue) {
  // The loop stops short of the full size, as the whole stream is valid. The 200-character string
  // has a two-byte length, so one cut falls inside the prefix.
  for (const Bytes& full : {Int42(), Single15(), WriteString(std::string(200, 'q'))})
    for (size_t n = 0; n < full.size(); ++n)
      EXPECT_FALSE(ReadValue(std::span(full.data(), n)).has_value()) << n;
  const Bytes outer = OuterOf(Int42());
  for (size_t n = 0; n < outer.size(); ++n)
    EXPECT_FALSE(ReadByteArray(std::span(outer.data(), n)).has_value()) << n;
}

TEST(NrbfBytes, DamagedByteArrayStreamsAreNoValue) {
  const Bytes good = OuterOf(Int42());
  auto edited = [&](size_t at, uint8_t v) {
    Bytes s = good;
    s[at] = v;
    return s;
  };
  EXPECT_FALSE(ReadByteArray(edited(17, 0x10)).has_value());        // other array record
  EXPECT_FALSE(ReadByteArray(edited(18, 7)).has_value());           // object id
  EXPECT_FALSE(ReadByteArray(edited(26, 0x08)).has_value());        // Int32 elements
  // The array swallows the end marker as its last element, leaving none to read.
  EXPECT_FALSE(ReadByteArray(edited(22, 55)).has_value());          // length longer by one
  // The inner stream's own final 0x0B now stands where the end marker is expected, so only the
  // leftover byte after it gives the damage away.
  EXPECT_FALSE(ReadByteArray(edited(22, 53)).has_value());          // shorter by one
  EXPECT_FALSE(ReadByteArray(edited(25, 0x7F)).has_value());        // length field 2 GiB
  EXPECT_FALSE(ReadByteArray(edited(25, 0xFF)).has_value());        // negative length
  EXPECT_FALSE(ReadByteArray(Int42()).has_value());                 // value, not array
}

}  // namespace
}  // namespace engine::nrbf
