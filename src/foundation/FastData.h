#pragma once
// Byte-pattern search over memory, 16 bytes at a time (SSE2).
#include <cstdint>

// mode 0: 0-based offset of the first occurrence, -1 when none.
// Any other mode: number of occurrences, overlapping ones included.
int64_t FastData_FindMemory(const void* memory, int64_t memoryLength, const void* pattern,
                            int64_t patternLength, int mode);
// 1-based position of search in text (both zero-terminated), searching from
// character start (below 2 counts as 1); 0 when not found.
int64_t FastData_FindString(const char* text, const char* search, int64_t start);
