#include "foundation/FastString.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, CountsAndCutsByCharacters) {
  const std::string s = "a\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80z";  // a ä € 😀 z
  EXPECT_EQ(Utf8Length(s), 5u);
  EXPECT_EQ(Utf8Length(""), 0u);
  EXPECT_EQ(Utf8Left(s, 2), "a\xc3\xa4");
  EXPECT_EQ(Utf8Left(s, 99), s);
  EXPECT_EQ(Utf8Right(s, 2), "\xf0\x9f\x98\x80z");
  EXPECT_EQ(Utf8Mid(s, 3, 1), "\xe2\x82\xac");
  EXPECT_EQ(Utf8Mid(s, 0, 1), "a");
  EXPECT_EQ(Utf8Mid(s, 4), "\xf0\x9f\x98\x80z");
  EXPECT_EQ(Utf8Mid(s, 9, 2), "");
  size_t pos = 1;
  EXPECT_EQ(Utf8Next(s, pos), U'\u00e4');
  EXPECT_EQ(pos, 3u);
  // Broken sequences: one replacement per byte, never a read past the end.
  const std::string broken = "\xe2\x82";
  pos = 0;
  EXPECT_EQ(Utf8Next(broken, pos), 0xFFFDu);
  EXPECT_EQ(pos, 1u);
  std::string out;
  Utf8Append(out, U'\u20ac');
  Utf8Append(out, U'\U0001F600');
  EXPECT_EQ(out, "\xe2\x82\xac\xf0\x9f\x98\x80");
}

TEST(AsciiText, UpperCaseTouchesOnlyAsciiLetters) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  const Case cases[] = {
      {"letters and digits", "dl9qxz/p 20m", "DL9QXZ/P 20M"},
      {"already upper", "KRV-MMPA", "KRV-MMPA"},
      {"UTF-8 bytes kept", "gr\xc3\xbc\xc3\x9f", "GR\xc3\xbc\xc3\x9f"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AsciiUpper(c.in), c.out) << c.name;
}

TEST(AsciiText, PlainFileNameStaysInsideItsFolder) {
  struct Case {
    const char* name;
    std::string file;
    bool plain;
  };
  const Case cases[] = {
      {"profile file", "DL9QXZ_P.json", true},
      {"leading dots in a name", "..hidden", true},
      {"empty", "", false},
      {"current folder", ".", false},
      {"parent folder", "..", false},
      {"folder part", "data/DL9QXZ.json", false},
      {"parent path", "../x", false},
      {"backslash", "..\\x", false},
      {"NUL inside", std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.file), c.plain) << c.name;
}

TEST(FastString, NewAppendGet) {
  FastStringBuffer b = FastString_New("");
  EXPECT_EQ(FastString_Get(b), "");
  FastString_Append(FastString_Append(b, "ab"), "\xc3\xa4");
  FastStringBuffer other = FastString_New("cd");
  FastString_AppendBuffer(b, other);
  EXPECT_EQ(FastString_Get(b), "ab\xc3\xa4" "cd");
  EXPECT_EQ(FastString_Get(other), "cd");
}

TEST(FastString, MidLSetRSet) {
  const FastStringBuffer abc = FastString_New("ABCDEF");
  struct {
    int64_t start, length;
    const char* want;
  } mids[] = {{3, 2, "CD"}, {5, 10, "EF"}, {7, 1, ""}, {0, 3, ""}, {2, FastString_Rest, "BCDEF"}, {1, 0, ""}, {2, -3, ""}};
  for (const auto& m : mids) EXPECT_EQ(FastString_Get(FastString_Mid(abc, m.start, m.length)), m.want) << m.start;
  EXPECT_EQ(FastString_Get(FastString_RSet(abc, 4, U'*')), "ABCD");
  EXPECT_EQ(FastString_Get(FastString_RSet(abc, 8, U'*')), "**ABCDEF");
  EXPECT_EQ(FastString_Get(FastString_LSet(abc, 8, U'.')), "ABCDEF..");
  EXPECT_EQ(FastString_Get(FastString_LSet(abc, 2, U'.')), "AB");
  // Widths count characters, not bytes.
  const FastStringBuffer umlaut = FastString_New("\xc3\xa4\xc3\xb6");
  EXPECT_EQ(FastString_Get(FastString_LSet(umlaut, 3, U'-')), "\xc3\xa4\xc3\xb6-");
  EXPECT_EQ(FastString_Get(FastString_Mid(umlaut, 2, 1)), "\xc3\xb6");
}

TEST(FastString, AppendColumns) {
  struct Case {
    const char* what;
    std::initializer_list<FastStringColumn> columns;
    const char* want;
  };
  const Case cases[] = {
      {"widths pad and cut", {{"ab", 4}, {"cdefg", 3}, {"", 0}, {"h", 0}, {"", 2}}, "ab  cdeh  "},
      {"empty column 6 width 0", {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"x", 0}}, "x"},
      {"empty column 6 width 3", {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 3}}, "   "},
      {"empty column 7 width 5", {{"a", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 5}, {"b", 0}}, "ab"},
      {"column 7 right-aligned", {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"42", -5}}, "   42"},
      {"column 7 cut right-aligned", {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"123456", -3}}, "123"},
      {"characters not bytes", {{"\xc3\xa4", 3}, {"x", 1}}, "\xc3\xa4  x"},
  };
  for (const Case& c : cases) {
    FastStringBuffer b = FastString_New(">");
    FastString_AppendColumns(b, c.columns);
    EXPECT_EQ(FastString_Get(b), std::string(">") + c.want) << c.what;
  }
}

TEST(FastStringDeath, OutOfMemoryEndsTheProgram) {
  static std::string shown;
  EXPECT_EXIT(
      {
        FastString_FatalMessage = [](const std::string& title, const std::string& text) {
          std::fprintf(stderr, "[%s|%s]", title.c_str(), text.c_str());
        };
        FastString_OutOfMemory("abc");
      },
      testing::ExitedWithCode(1), "\\[Fatal Error\\|abc: Out Of Memory - Stop\\]");
}

}  // namespace
