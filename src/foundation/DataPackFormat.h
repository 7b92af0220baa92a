#pragma once
// Data-pack format constants, digests and the record cipher shared by the
// pack reader and the developer tool that writes packs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// "{C7DD8C85-4828-45FC-848A-F0D4C2372618}" followed by its zero byte.
inline constexpr char zBin_Magic[] = "{C7DD8C85-4828-45FC-848A-F0D4C2372618}";
inline constexpr size_t zBin_MagicSize = sizeof(zBin_Magic);  // 39, zero byte included
inline constexpr size_t zBin_HeaderSize = 80;
inline constexpr size_t zBin_RecordSize = 238;
inline constexpr int64_t zBin_MinFileSize = 8192;
inline constexpr size_t zBin_ScanBlock = 32768;
// Largest entry content the reader accepts. The biggest entries of real packs
// are tens of megabytes; a declared size above this is damage, not data.
inline constexpr int64_t zBin_MaxEntrySize = int64_t(256) << 20;

// Header field offsets.
inline constexpr size_t zBin_HdrPasswordCheck = 39, zBin_HdrPasswordCheckSize = 35;
inline constexpr size_t zBin_HdrRestoreAttributes = 74, zBin_HdrEntryCount = 78;
// Record field offsets.
inline constexpr size_t zBin_RecDataOffset = 0, zBin_RecPackedSize = 8, zBin_RecUnpackedSize = 12,
                        zBin_RecCrc32 = 16, zBin_RecAttributes = 20, zBin_RecDateCreated = 24,
                        zBin_RecDateModified = 28, zBin_RecDateAccessed = 32, zBin_RecName = 36,
                        zBin_RecNameSize = 81, zBin_RecPath = 117, zBin_RecPathSize = 121;

// Little-endian loads and stores.
inline uint32_t zBin_Load32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void zBin_Store32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

using zBinKey = std::array<uint8_t, 32>;
using zBinIv = std::array<uint8_t, 16>;

// Key bytes: the first 32 characters of password + filler, one byte per
// character (characters above U+00FF become '?'). False when fewer than 32.
bool zBin_MakeKey(std::string_view password, std::string_view filler, zBinKey& key);
// The filler and the initialisation vector from the site configuration
// (DataPackKeyFiller, DataPackIv as 32 hex digits). False when missing or malformed.
bool zBin_SiteFiller(std::string& filler);
bool zBin_SiteIv(zBinIv& iv);
// Pack password of the installation (DataPackPassword).
std::string zBin_SitePassword();
// 32 hex digits -> 16 bytes.
bool zBin_ParseIv(std::string_view hex, zBinIv& iv);

// AES-256-CBC with ciphertext stealing (the full block before the partial
// one), in place, each call starting from iv. size must be at least 16.
bool zBin_CipherRecord(uint8_t* data, size_t size, const zBinKey& key, const zBinIv& iv, bool encrypt);
// Decrypts a record in place with the key made of the first 32 characters of
// keyText and the configured IV; nullptr when size < 16 or no IV is configured.
uint8_t* zBin_DecryptRecord(uint8_t* record, size_t size, std::string_view keyText);

// zlib stream -> out; bytes produced, 0 when zlib fails or out is too small.
size_t zBin_Uncompress(const void* packed, size_t packedSize, void* out, size_t outSize);
// zlib stream -> out, whose memory becomes resident only as output arrives
// (the room reserved is a guess from the packed size, never more than limit).
// False when the stream is broken or cut short, or would give more than limit
// bytes.
bool zBin_InflateBounded(const void* packed, size_t packedSize, size_t limit, std::string& out);

uint32_t zBin_MemoryCRC32(const void* data, size_t size);
std::string zBin_MemoryMD5(const void* data, size_t size);   // 32 lower-case hex digits
std::string zBin_MemorySHA1(const void* data, size_t size);  // 40 lower-case hex digits
std::string zBin_FileMD5(const std::string& path);           // "" when unreadable
