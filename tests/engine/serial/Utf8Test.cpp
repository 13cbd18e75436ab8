/*
 * Runs each sample through SanitizeUtf8 and IsValidUtf8 together, so that the repairer and the
 * checker have to agree.
 */
#include <gtest/gtest.h>

#include "engine/serial/Utf8.h"

namespace engine {
namespace {

struct Utf8Case {
  const char* name;
  std::string in;
  std::string out;
};

TEST(Utf8, SanitizeReplacesEachMaximalBrokenSubpart) {
  // U+FFFD, the replacement character, in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  // E2 82 is a proper start cut short, hence one replacement; A0 can't follow ED, so there each
  // byte counts alone.
  const Utf8Case cases[] = {
      {"ascii", "hello", "hello"},
      {"two, three and four byte forms", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"stray continuation", "a\x80" "b", "a" + r + "b"},
      {"truncated three-byte form counts once", "\xE2\x82", r},
      {"overlong two-byte form", "\xC0\xAF", r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"lead then ascii", "\xE2" "A", r + "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.name;
    EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out) << c.name;
    EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(c.in))) << c.name;
  }
}

}  // namespace
}  // namespace engine
