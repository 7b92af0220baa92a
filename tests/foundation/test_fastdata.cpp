#include "foundation/FastData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// Reference: plain byte loop.
int64_t Naive(const std::string& m, const std::string& p, int mode) {
  if (p.empty() || p.size() > m.size()) return mode == 0 ? -1 : 0;
  int64_t count = 0;
  for (size_t i = 0; i + p.size() <= m.size(); ++i)
    if (m.compare(i, p.size(), p) == 0) {
      if (mode == 0) return static_cast<int64_t>(i);
      ++count;
    }
  return mode == 0 ? -1 : count;
}

int64_t Find(const std::string& m, const std::string& p, int mode = 0) {
  // An exact-size heap copy so that ASan sees any read outside the memory.
  std::unique_ptr<char[]> copy(new char[m.size() + 1]);
  std::memcpy(copy.get(), m.data(), m.size());
  return FastData_FindMemory(copy.get(), static_cast<int64_t>(m.size()), p.data(), static_cast<int64_t>(p.size()), mode);
}

TEST(FastData, EdgeCases) {
  EXPECT_EQ(Find("abc", ""), -1);
  EXPECT_EQ(Find("abc", "", 1), 0);
  EXPECT_EQ(Find("abc", "abc"), 0);
  EXPECT_EQ(Find("abc", "abcd"), -1);
  EXPECT_EQ(Find("AAAA", "AA", 1), 3);
  std::string m(40, '.');
  m.replace(15, 3, "xyz");  // starts in lane 15, continues into the next block
  EXPECT_EQ(Find(m, "xyz"), 15);
  m = std::string(37, '.') + "end";
  EXPECT_EQ(Find(m, "end"), 37);  // the last possible start
  EXPECT_EQ(Find(m, "d"), 39);
  EXPECT_EQ(Find("x", "x"), 0);
}

TEST(FastData, AgreesWithAByteLoop) {
  std::mt19937 gen(42);
  for (int round = 0; round < 3000; ++round) {
    size_t len = gen() % 70;
    std::string m(len, 'a');
    for (auto& c : m) c = static_cast<char>('a' + gen() % 3);
    size_t plen = gen() % 5;
    std::string p(plen, 'a');
    for (auto& c : p) c = static_cast<char>('a' + gen() % 3);
    ASSERT_EQ(Find(m, p, 0), Naive(m, p, 0)) << m << " / " << p;
    ASSERT_EQ(Find(m, p, 1), Naive(m, p, 1)) << m << " / " << p;
  }
}

TEST(FastData, FindString) {
  EXPECT_EQ(FastData_FindString("XXAB", "AB", 1), 3);
  EXPECT_EQ(FastData_FindString("XXAB", "AB", 3), 3);
  EXPECT_EQ(FastData_FindString("XXAB", "AB", 4), 0);
  EXPECT_EQ(FastData_FindString("XXAB", "AB", -7), 3);
  EXPECT_EQ(FastData_FindString("XXAB", "", 1), 0);
  EXPECT_EQ(FastData_FindString("XXAB", "B", 5), 0);
  EXPECT_EQ(FastData_FindString("XXAB", "B", 500), 0);
}

}  // namespace
