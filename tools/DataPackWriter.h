/*
 * Builds a pack as one string in memory: a fixed header, then for each entry a fixed-size record
 * followed directly by that entry's zlib-compressed content. zBinWrite_Pack drives the other
 * functions. It derives the key and password check first, because the header carries the check and
 * the records are enciphered with the key. An entry is compressed before its record is made, since
 * the record holds the packed size. Errors are thrown, so a caller never gets a partial pack.
 */
#pragma once
// Writer of data packs, for the developer tool and for tests. The program
// itself only reads packs.
#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/DataPackFormat.h"

struct zBinWriteEntry {
  std::string name;
  std::string path;  // "" or ending with a separator
  std::string content;
  int32_t created = 0, modified = 0, accessed = 0;  // local-time epoch seconds
  uint32_t attributes = 0;
};

// Protection of a pack: an empty password writes an unprotected pack.
struct zBinWriteKey {
  std::string password;
  std::string filler;
  zBinIv iv{};
};

inline std::string zBinWrite_Compress(const std::string& content) {
  // compressBound gives the worst-case size, so incompressible or empty content fits too.
  // compress2 then overwrites size with the length really used, and the string is cut to that.
  uLongf size = compressBound(content.size());
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
                content.size(), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib compression failed");
  out.resize(size);
  return out;
}

// The 80-byte header.
inline std::string zBinWrite_Header(const std::string& passwordCheck, int16_t count, int32_t restoreAttributes = 0) {
  std::string h(zBin_HeaderSize, '\0');
  std::memcpy(h.data(), zBin_Magic, zBin_MagicSize);
  // Copying at most one byte less than the field leaves a zero at its end, as the header starts
  // out zero-filled.
  std::memcpy(h.data() + zBin_HdrPasswordCheck, passwordCheck.data(),
              std::min(passwordCheck.size(), zBin_HdrPasswordCheckSize - 1));
  zBin_Store32(reinterpret_cast<uint8_t*>(h.data()) + zBin_HdrRestoreAttributes, static_cast<uint32_t>(restoreAttributes));
  // Low byte first: 300 entries (0x012C) are stored as 2C 01.
  h[zBin_HdrEntryCount] = static_cast<char>(count & 0xFF);
  h[zBin_HdrEntryCount + 1] = static_cast<char>((count >> 8) & 0xFF);
  return h;
}

// The plain 238-byte record of an entry.
inline std::string zBinWrite_Record(const zBinWriteEntry& e, int32_t packedSize) {
  // A length equal to the field size is refused too, so at least one zero byte follows the text.
  if (e.name.size() >= zBin_RecNameSize || e.path.size() >= zBin_RecPathSize)
    throw std::runtime_error("entry name or path too long: " + e.path + e.name);
  std::string rec(zBin_RecordSize, '\0');
  uint8_t* p = reinterpret_cast<uint8_t*>(rec.data());
  zBin_Store32(p + zBin_RecPackedSize, static_cast<uint32_t>(packedSize));
  zBin_Store32(p + zBin_RecUnpackedSize, static_cast<uint32_t>(e.content.size()));
  // Size and checksum are those of the content before compression.
  zBin_Store32(p + zBin_RecCrc32, zBin_MemoryCRC32(e.content.data(), e.content.size()));
  zBin_Store32(p + zBin_RecAttributes, e.attributes);
  zBin_Store32(p + zBin_RecDateCreated, static_cast<uint32_t>(e.created));
  zBin_Store32(p + zBin_RecDateModified, static_cast<uint32_t>(e.modified));
  zBin_Store32(p + zBin_RecDateAccessed, static_cast<uint32_t>(e.accessed));
  std::memcpy(p + zBin_RecName, e.name.data(), e.name.size());
  std::memcpy(p + zBin_RecPath, e.path.data(), e.path.size());
  return rec;
}

// PasswordCheck of a key, "" for an unprotected pack.
inline std::string zBinWrite_PasswordCheck(const zBinWriteKey& k, zBinKey& key) {
  // The empty result also tells zBinWrite_Pack to leave the records plain; key stays untouched
  // then.
  if (k.password.empty()) return "";
  if (!zBin_MakeKey(k.password, k.filler, key)) throw std::runtime_error("key filler shorter than 32 characters");
  return zBin_MemoryMD5(key.data(), key.size());
}

// A whole pack, padded with zeros to at least minSize bytes.
inline std::string zBinWrite_Pack(const std::vector<zBinWriteEntry>& entries, const zBinWriteKey& k,
                                  size_t minSize = static_cast<size_t>(zBin_MinFileSize)) {
  // 32767 is the largest int16_t, so the cast of the count below cannot overflow.
  if (entries.empty() || entries.size() > 32767) throw std::runtime_error("a pack holds 1 to 32767 entries");
  zBinKey key{};
  std::string check = zBinWrite_PasswordCheck(k, key);
  std::string out = zBinWrite_Header(check, static_cast<int16_t>(entries.size()));
  for (const zBinWriteEntry& e : entries) {
    std::string data = zBinWrite_Compress(e.content);
    std::string rec = zBinWrite_Record(e, static_cast<int32_t>(data.size()));
    if (!check.empty() && !zBin_CipherRecord(reinterpret_cast<uint8_t*>(rec.data()), rec.size(), key, k.iv, true))
      throw std::runtime_error("record encryption failed");
    out += rec;
    out += data;
  }
  // Padding only lengthens: a pack already at minSize or above keeps its size.
  if (out.size() < minSize) out.resize(minSize, '\0');
  return out;
}
