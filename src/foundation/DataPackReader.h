#pragma once
// Reader of data packs: opens a pack under a shared lock, checks its password,
// decrypts its table of entries and extracts entries with their CRC-32
// verified. Every operation but zBin_Open is reached through the reader's
// table of operations (the free functions below are the same entries).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DataPackFormat.h"

// Progress in percent; a non-zero answer asks the reader to stop.
using zBinProgress = std::function<int(int percent)>;

struct zBinHeader {
  std::string PasswordCheck;  // "" for an unprotected pack
  int32_t RestoreAttributes = 0;
  int16_t EntryCount = 0;
};

struct zBinEntry {
  int64_t DataOffset = 0;  // file position of the entry's data
  int32_t PackedSize = 0;
  int32_t UnpackedSize = 0;
  uint32_t Crc32 = 0;
  uint32_t Attributes = 0;
  int32_t DateCreated = 0;  // seconds since 1970 in local time, 0 = none
  int32_t DateModified = 0;
  int32_t DateAccessed = 0;
  std::string Name;  // "" when the stored field has no terminator
  std::string Path;
};

// Error codes of zBin_LastError.
enum : int64_t {
  zBinError_None = 0,
  zBinError_FileCrc = -1,
  zBinError_Memory = -3,
  zBinError_Crc = -4,        // extraction to memory
  zBinError_CreateFile = -4, // extraction to a file
  zBinError_Zlib = -5,
  zBinError_NoReader = -6,
};

struct zBinReader;

struct zBinOperations {
  int64_t (*Count)(zBinReader*);
  int64_t (*FindEntry)(zBinReader*, std::string_view name);
  std::string (*EntryName)(zBinReader*, int64_t index);
  std::string (*EntryPath)(zBinReader*, int64_t index);
  int64_t (*EntrySize)(zBinReader*, int64_t index);
  int64_t (*EntryPackedSize)(zBinReader*, int64_t index);
  int64_t (*EntryDate)(zBinReader*, int64_t index, int kind);
  std::optional<std::string> (*ExtractToMemory)(zBinReader*, int64_t index);
  std::optional<std::string> (*ExtractToMemoryByName)(zBinReader*, std::string_view name);
  int (*ExtractToFile)(zBinReader*, int64_t index, const std::string& folder);
  int64_t (*ExtractAll)(zBinReader*, const std::string& folder, const zBinProgress& progress);
  int64_t (*LastError)(zBinReader*);
  int (*Close)(zBinReader*);
};
extern const zBinOperations zBin_Operations;

struct zBinReader {
  const zBinOperations* ops = &zBin_Operations;
  int fd = -1;  // open and flock()ed for the reader's whole life
  int64_t fileLength = 0;
  int64_t headerOffset = 0;
  zBinHeader header;
  std::vector<zBinEntry> entries;
  int64_t lastError = 0;
};

// Opens a pack; nullptr on failure. A file shorter than 8192 bytes is deleted.
// Readers of this and other processes share a pack (a shared flock for the
// reader's life); one that a writer holds (zBin_LockForWriting) cannot be opened.
zBinReader* zBin_Open(const std::string& path, const std::string& password,
                      const zBinProgress& progress = nullptr);

// Whoever changes or removes a pack in place holds this exclusive lock meanwhile:
// the descriptor to close when done, -1 when the file is missing or a reader or
// writer holds it.
int zBin_LockForWriting(const std::string& path);

// Entry indices are 1-based.
int64_t zBin_Count(zBinReader* r);
int64_t zBin_FindEntry(zBinReader* r, std::string_view name);
std::string zBin_EntryName(zBinReader* r, int64_t index);
std::string zBin_EntryPath(zBinReader* r, int64_t index);
int64_t zBin_EntrySize(zBinReader* r, int64_t index);
int64_t zBin_EntryPackedSize(zBinReader* r, int64_t index);
// kind 0 created, 1 accessed, 2 modified.
int64_t zBin_EntryDate(zBinReader* r, int64_t index, int kind);
std::optional<std::string> zBin_ExtractToMemory(zBinReader* r, int64_t index);
// The same into out, which keeps its capacity: one buffer serves a series of
// entries without new pages for each. False (out empty) when the entry does not read.
bool zBin_ExtractInto(zBinReader* r, int64_t index, std::string& out);
std::optional<std::string> zBin_ExtractToMemoryByName(zBinReader* r, std::string_view name);
// Shown each entry that reads (its index and content, as zBin_ExtractInto
// gives it); false counts the pack as not whole.
using zBinEntryCheck = std::function<bool(int64_t index, const std::string& content)>;
// Whether the pack is whole: every entry lies inside the file, inflates and
// passes its CRC-32 (an entry stored empty, which does not extract, aside)
// and, when a check is given, passes it. One entry at a time is inflated
// into buffer, which keeps its capacity, so a caller that must look into
// entries does it in the same pass.
bool zBin_AllEntriesIntact(zBinReader* r, std::string& buffer, const zBinEntryCheck& check = nullptr);
// Writes folder + path + name; paths that would leave the folder, and any way
// through a symbolic link below it, are refused.
int zBin_ExtractToFile(zBinReader* r, int64_t index, const std::string& folder);
int64_t zBin_ExtractAll(zBinReader* r, const std::string& folder, const zBinProgress& progress);
int64_t zBin_LastError(zBinReader* r);
int zBin_Close(zBinReader* r);
