// Texts: trimming, comparing, searching, parts, building and the store.
#include <gtest/gtest.h>

#include <string>

#include "runtime/failure.h"
#include "runtime/program.h"
#include "runtime/text.h"
#include "runtime/text_store.h"
#include "tests/runtime/runtime_support.h"

namespace {

using rtest::failureOf;
using rtest::str;
using rtest::txt;

rt::TextBuffer buffer;  // too big for the stack of a test

TEST(Trim, RemovesBlanksOnly) {
  const std::string s = "\t  a b \t  ";
  EXPECT_EQ(str(rt::trimLeft(txt(s))), "\t  a b \t  ");
  EXPECT_EQ(str(rt::trimRight(txt(s))), "\t  a b \t");
  const std::string blanks = "  x  ";
  EXPECT_EQ(str(rt::trim(txt(blanks))), "x");
  EXPECT_EQ(str(rt::trimLeft(txt(blanks))), "x  ");
  const std::string only = "    ";
  EXPECT_EQ(rt::trim(txt(only)).length, 0);
}

TEST(Compare, ByteWiseUnsignedShorterPrefixFirst) {
  struct Case {
    std::string a, b;
    int sign;
  };
  const Case cases[] = {
      {"abc", "abc", 0},  {"abc", "abd", -1}, {"ab", "abc", -1},        {"abc", "ab", 1},
      {"", "", 0},        {"", "a", -1},      {"\x80", "\x7f", 1},      {"a\xff", "a\x01", 1},
      {"B", "a", -1},     {std::string("a\0b", 3), "a", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " vs " + c.b);
    int got = rt::compare(txt(c.a), txt(c.b));
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
    EXPECT_EQ(rt::equal(txt(c.a), txt(c.b)), c.sign == 0);
  }
}

TEST(Find, FirstMatchOneBasedOrZero) {
  struct Case {
    std::string hay, needle;
    int32_t at;
  };
  const Case cases[] = {
      {"HEADER AREA", "AREA", 8}, {"aaab", "aab", 2}, {"abc", "", 1},   {"", "", 1}, {"", "a", 0},
      {"abc", "abcd", 0},         {"abcabc", "c", 3}, {"xyz", "Y", 0}, {std::string("a\0b", 3), std::string("\0b", 2), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hay + " / " + c.needle);
    EXPECT_EQ(rt::find(txt(c.hay), txt(c.needle)), c.at);
    EXPECT_EQ(rt::contains(txt(c.hay), txt(c.needle)), c.at != 0);
  }
  const std::string s = "a=b=c";
  EXPECT_EQ(rt::findByte(txt(s), '='), 2);
  EXPECT_EQ(rt::findByte(txt(s), '#'), 0);
  EXPECT_TRUE(rt::startsWith(txt(s), rt::lit("a=")));
  EXPECT_FALSE(rt::startsWith(rt::lit("a"), rt::lit("a=")));
}

TEST(Parts, CutsAndClamps) {
  const std::string s = "HELLO";
  EXPECT_EQ(str(rt::mid(txt(s), 2, 3)), "ELL");
  EXPECT_EQ(str(rt::mid(txt(s), 4, 100)), "LO");
  EXPECT_EQ(str(rt::mid(txt(s), 6, 1)), "");
  EXPECT_EQ(str(rt::mid(txt(s), 1000, 1)), "");
  EXPECT_EQ(str(rt::mid(txt(s), 1, 0)), "");
  EXPECT_EQ(str(rt::midToEnd(txt(s), 3)), "LLO");
  EXPECT_EQ(str(rt::midToEnd(txt(s), 9)), "");
  EXPECT_EQ(str(rt::left(txt(s), 2)), "HE");
  EXPECT_EQ(str(rt::left(txt(s), 9)), "HELLO");
  EXPECT_EQ(str(rt::right(txt(s), 2)), "LO");
  EXPECT_EQ(str(rt::right(txt(s), 0)), "");
  EXPECT_EQ(str(rt::right(txt(s), 9)), "HELLO");
  EXPECT_EQ(rt::firstCode(rt::lit("\xcd")), 0xcd);
}

TEST(Parts, BadArgumentsAreFailure5) {
  const std::string s = "HELLO";
  const std::function<void()> bad[] = {
      [&] { rt::mid(txt(s), 0, 1); },     [&] { rt::mid(txt(s), 1, -1); }, [&] { rt::midToEnd(txt(s), 0); },
      [&] { rt::left(txt(s), -1); },      [&] { rt::right(txt(s), -1); },  [&] { rt::firstCode(rt::Text{}); },
      [&] { rt::mid(txt(s), -5, 2); },
  };
  for (const auto& work : bad) EXPECT_EQ(failureOf(work), rt::kArgumentOutOfRange);
}

TEST(Building, AppendsUpToTheLimit) {
  EXPECT_EQ(failureOf([] {
              buffer.clear();
              rt::appendRepeated(buffer, 'x', 32760);
              rt::append(buffer, rt::lit("abcdef"));
              rt::appendByte(buffer, '!');
            }),
            0);
  EXPECT_EQ(buffer.length, 32767);
  EXPECT_EQ(str(rt::right(buffer.view(), 7)), "abcdef!");
}

TEST(Building, BeyondTheLimitIsFailure5AndKeepsTheText) {
  const std::function<void()> tooLong[] = {
      [] { rt::appendByte(buffer, 'y'); },
      [] { rt::append(buffer, rt::lit("yz")); },
      [] { rt::appendRepeated(buffer, 'y', 1); },
  };
  for (const auto& grow : tooLong) {
    ASSERT_EQ(failureOf([] {
                buffer.clear();
                rt::appendRepeated(buffer, 'x', 32767);
              }),
              0);
    EXPECT_EQ(failureOf(grow), rt::kArgumentOutOfRange);
    EXPECT_EQ(buffer.length, 32767);
  }
  EXPECT_EQ(failureOf([] { rt::appendRepeated(buffer, 'y', -1); }), rt::kArgumentOutOfRange);
}

TEST(Building, AssignFromItsOwnBytes) {
  ASSERT_EQ(failureOf([] {
              rt::assign(buffer, rt::lit("  padded"));
              rt::assign(buffer, rt::trim(buffer.view()));
              rt::append(buffer, buffer.view());
            }),
            0);
  EXPECT_EQ(str(buffer.view()), "paddedpadded");
  EXPECT_EQ(str(rt::cstr("abc")), "abc");
  EXPECT_EQ(rt::cstr("").length, 0);
}

TEST(TextStore, KeepsCopiesFilledToWidth) {
  std::string a, b;
  int64_t used = -1;
  ASSERT_EQ(failureOf([&] {
              std::string source = "AREA";
              rt::Text kept = rt::keepText(txt(source), 8);
              source = "XXXX";  // the store holds its own copy
              rt::Text wide = rt::keepText(rt::lit("ABCDEFGHIJ"), 4);
              a = str(kept);
              b = str(wide);
              used = rt::textStoreUsed();
            }),
            0);
  EXPECT_EQ(a, "AREA    ");
  EXPECT_EQ(b, "ABCDEFGHIJ");
  EXPECT_EQ(used, 18);
  EXPECT_EQ(failureOf([] { rt::keepText(rt::lit("x"), 32768); }), rt::kArgumentOutOfRange);
}

TEST(TextStore, RunsOutWithFailure14AndIsEmptiedByTheNextRun) {
  int kept = 0;
  EXPECT_EQ(failureOf([&] {
              for (;;) {
                rt::keepText(rt::Text{}, rt::kMaxTextLength);
                ++kept;
              }
            }),
            rt::kOutOfTextStorage);
  EXPECT_GE(kept, 450);  // the viewer's 450 longest names always fit
  int64_t used = -1;
  EXPECT_EQ(failureOf([&] { used = rt::textStoreUsed(); }), 0);
  EXPECT_EQ(used, 0);
}

}  // namespace
