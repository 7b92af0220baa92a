#include "foundation/FastData.h"

#include <emmintrin.h>

#include <cstring>

namespace {
// Rest of the pattern from its end towards its start (the first byte is known to match).
inline bool RestMatches(const uint8_t* at, const uint8_t* pat, int64_t len) {
  return std::memcmp(at + 1, pat + 1, static_cast<size_t>(len - 1)) == 0;
}
}  // namespace

int64_t FastData_FindMemory(const void* memory, int64_t memoryLength, const void* pattern,
                            int64_t patternLength, int mode) {
  if (!memory || !pattern || patternLength < 1 || patternLength > memoryLength) return mode == 0 ? -1 : 0;
  const uint8_t* mem = static_cast<const uint8_t*>(memory);
  const uint8_t* pat = static_cast<const uint8_t*>(pattern);
  const int64_t last = memoryLength - patternLength;  // last possible start
  const __m128i first = _mm_set1_epi8(static_cast<char>(pat[0]));
  const __m128i second = _mm_set1_epi8(static_cast<char>(patternLength > 1 ? pat[1] : 0));
  int64_t count = 0;
  int64_t pos = 0;
  // Blocks that lie wholly inside the memory: unaligned loads never touch a
  // byte outside it. Lane 15's second byte lies in the next block, so that
  // lane is always a candidate.
  for (; pos + 16 <= memoryLength && pos <= last; pos += 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mem + pos));
    unsigned a = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, first)));
    if (!a) continue;
    unsigned b = 0xFFFF;
    if (patternLength > 1) b = (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, second))) >> 1) | 0x8000;
    for (unsigned cand = a & b; cand; cand &= cand - 1) {
      int64_t at = pos + __builtin_ctz(cand);
      if (at > last) return mode == 0 ? -1 : count;
      if (RestMatches(mem + at, pat, patternLength)) {
        if (mode == 0) return at;
        ++count;
      }
    }
  }
  // The tail shorter than a block, byte by byte.
  for (; pos <= last; ++pos) {
    if (mem[pos] == pat[0] && RestMatches(mem + pos, pat, patternLength)) {
      if (mode == 0) return pos;
      ++count;
    }
  }
  return mode == 0 ? -1 : count;
}

int64_t FastData_FindString(const char* text, const char* search, int64_t start) {
  if (!text || !search) return 0;
  if (start < 2) start = 1;
  const size_t textLength = std::strlen(text);
  if (static_cast<uint64_t>(start - 1) >= textLength) return 0;
  const char* from = text + (start - 1);
  int64_t hit = FastData_FindMemory(from, static_cast<int64_t>(textLength - static_cast<size_t>(start - 1)),
                                    search, static_cast<int64_t>(std::strlen(search)), 0);
  return hit < 0 ? 0 : start + hit;
}
