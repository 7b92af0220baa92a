/*
 * Encrypts and decrypts records with AES-256 in CBC mode with ciphertext stealing, inflates zlib
 * data and computes checksums. A key is made from password and filler text and an IV from 32 hex
 * digits; both then go to zBin_CipherRecord, which changes the record in place and keeps its
 * length. The site's filler, IV and password come from the site configuration. Failures are
 * reported as false, nullptr, 0 or an empty string, not by exceptions of this code's own. The only
 * state kept between calls is one cipher context per thread.
 */
#include "foundation/DataPackFormat.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "foundation/FastString.h"
#include "foundation/SiteConfig.h"

namespace {
std::string Hex(const unsigned char* d, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string s(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    s[2 * i] = digits[d[i] >> 4];
    s[2 * i + 1] = digits[d[i] & 15];
  }
  return s;
}

// These deleters let unique_ptr free the OpenSSL contexts on every return path.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct MdFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Raw AES-256 on whole blocks (ECB); the chaining is done by hand below.
bool AesBlocks(const zBinKey& key, bool encrypt, const uint8_t* in, uint8_t* out, size_t size) {
  // Kept per thread, so calls need no lock and allocate once. Should the allocation fail, the
  // pointer stays null and later calls on that thread fail too.
  thread_local std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return false;
  int n = 0;
  // Key and direction are set anew on each call, so the shared context carries nothing over.
  // Padding must be off: with it, decryption holds back the last block and n would come out 16
  // short.
  return EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) == 1 &&
         EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
         EVP_CipherUpdate(ctx.get(), out, &n, in, static_cast<int>(size)) == 1 && n == static_cast<int>(size);
}

// The output may be the same buffer as an input, as in the stealing step, since each byte is read
// before it is written.
void Xor16(uint8_t* out, const uint8_t* a, const uint8_t* b) {
  for (int i = 0; i < 16; ++i) out[i] = a[i] ^ b[i];
}

std::string Digest(const EVP_MD* md, const void* data, size_t size) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_Digest(data, size, out, &n, md, nullptr) != 1) return "";
  return Hex(out, n);
}
}  // namespace

// Takes one key byte per character, not per UTF-8 byte: U+00E9 gives the single byte E9, and
// anything above U+00FF gives '?'. Text past the key's size is ignored; too short a text returns
// false with the key partly filled.
bool zBin_MakeKey(std::string_view password, std::string_view filler, zBinKey& key) {
  std::string text;
  text.reserve(password.size() + filler.size());
  text.append(password).append(filler);
  size_t pos = 0, n = 0;
  while (n < key.size() && pos < text.size()) {
    char32_t cp = Utf8Next(text, pos);
    key[n++] = cp <= 0xFF ? static_cast<uint8_t>(cp) : static_cast<uint8_t>('?');
  }
  return n == key.size();
}

bool zBin_ParseIv(std::string_view hex, zBinIv& iv) {
  if (hex.size() != 32) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < 16; ++i) {
    // "A7" gives 10 and 7, so 10 << 4 | 7 = 167. A bad digit stops here with the earlier bytes of
    // iv already written.
    int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    iv[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

bool zBin_SiteFiller(std::string& filler) {
  filler = SiteConfig_String("DataPackKeyFiller");
  // With 32 characters the filler can complete an AES-256 key even after an empty password.
  return Utf8Length(filler) >= 32;
}

bool zBin_SiteIv(zBinIv& iv) { return zBin_ParseIv(SiteConfig_String("DataPackIv"), iv); }

std::string zBin_SitePassword() { return SiteConfig_String("DataPackPassword"); }

// Stealing needs one whole block to borrow from, hence the minimum of 16 bytes. A 40-byte record
// has full = 2 and tail = 8. If a cipher call fails midway, the record may already be partly
// changed.
bool zBin_CipherRecord(uint8_t* data, size_t size, const zBinKey& key, const zBinIv& iv, bool encrypt) {
  if (size < 16) return false;
  const size_t full = size / 16, tail = size % 16;
  std::vector<uint8_t> work(full * 16);
  if (encrypt) {
    // Plain CBC over the whole blocks.
    const uint8_t* prev = iv.data();
    for (size_t i = 0; i < full; ++i) {
      uint8_t block[16];
      Xor16(block, data + 16 * i, prev);
      if (!AesBlocks(key, true, block, data + 16 * i, 16)) return false;
      // The next block chains on the ciphertext just written, so encryption has to go block by
      // block.
      prev = data + 16 * i;
    }
    if (tail == 0) return true;
    // Steal: the last full block becomes E((tail || 0) ^ C_last), followed by
    // the first tail bytes of C_last.
    uint8_t last[16], block[16] = {0};
    // Saved first, because the block is overwritten below and its first bytes are still needed for
    // the tail.
    std::memcpy(last, data + 16 * (full - 1), 16);
    std::memcpy(block, data + 16 * full, tail);
    Xor16(block, block, last);
    if (!AesBlocks(key, true, block, data + 16 * (full - 1), 16)) return false;
    std::memcpy(data + 16 * full, last, tail);
    return true;
  }
  // The plaintext overwrites the record, but chaining needs the preceding ciphertext, so a copy is
  // kept.
  std::vector<uint8_t> cipher(data, data + size);
  if (!AesBlocks(key, false, cipher.data(), work.data(), full * 16)) return false;
  auto prevOf = [&](size_t i) { return i == 0 ? iv.data() : cipher.data() + 16 * (i - 1); };
  // With a tail, the last full block is the stolen one and is undone separately: 40 bytes leave
  // one ordinary block.
  const size_t plain = tail == 0 ? full : full - 1;
  for (size_t i = 0; i < plain; ++i) Xor16(data + 16 * i, work.data() + 16 * i, prevOf(i));
  if (tail == 0) return true;
  const uint8_t* d = work.data() + 16 * (full - 1);  // decrypted last full block
  const uint8_t* p = cipher.data() + 16 * full;      // partial block
  // d is (tail || 0) ^ C_last and p is the start of C_last, so their XOR is the plain tail.
  for (size_t j = 0; j < tail; ++j) data[16 * full + j] = d[j] ^ p[j];
  uint8_t x[16], y[16];
  std::memcpy(x, p, tail);
  // The tail was padded with zeros, so the rest of d is C_last unchanged. For 40 bytes, 8 bytes
  // from p and 8 from d rebuild it.
  std::memcpy(x + tail, d + tail, 16 - tail);
  if (!AesBlocks(key, false, x, y, 16)) return false;
  Xor16(data + 16 * (full - 1), y, prevOf(full - 1));
  return true;
}

// The key text has to fill the whole key alone, as no filler is added. Success returns the
// caller's own pointer, not a new buffer.
uint8_t* zBin_DecryptRecord(uint8_t* record, size_t size, std::string_view keyText) {
  zBinKey key;
  zBinIv iv;
  if (size < 16 || !zBin_MakeKey(keyText, "", key) || !zBin_SiteIv(iv)) return nullptr;
  return zBin_CipherRecord(record, size, key, iv, false) ? record : nullptr;
}

size_t zBin_Uncompress(const void* packed, size_t packedSize, void* out, size_t outSize) {
  uLongf produced = outSize;
  int rc = uncompress(static_cast<Bytef*>(out), &produced, static_cast<const Bytef*>(packed), packedSize);
  // A stream that inflates to nothing also gives 0, like a failure.
  return rc == Z_OK ? produced : 0;
}

bool zBin_InflateBounded(const void* packed, size_t packedSize, size_t limit, std::string& out) {
  out.clear();
  if (packedSize > UINT32_MAX) return false;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = static_cast<Bytef*>(const_cast<void*>(packed));
  zs.avail_in = static_cast<uInt>(packedSize);
  // Room for text-like ratios up front (the pack entries inflate 4 to 70 times):
  // regrowth would touch and copy a second buffer. Only the pages the output
  // reaches become resident, so a false limit still costs no memory.
  out.reserve(std::min<size_t>(limit, packedSize * 128 + 65536));
  Bytef chunk[65536];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = chunk;
    zs.avail_out = sizeof(chunk);
    rc = inflate(&zs, Z_NO_FLUSH);
    const size_t got = sizeof(chunk) - zs.avail_out;
    // The output never exceeds the limit, so the subtraction cannot wrap. With a limit of 100,000,
    // a first chunk of 65,536 leaves 34,464; reaching the limit exactly is allowed.
    if (got > limit - out.size()) {
      rc = Z_BUF_ERROR;
      break;
    }
    out.append(reinterpret_cast<const char*>(chunk), got);
    // No progress with input left over, or the input ended before the stream did.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)) rc = Z_DATA_ERROR;
  }
  inflateEnd(&zs);
  // Only a complete stream counts; partial output is dropped.
  if (rc != Z_STREAM_END) {
    out.clear();
    return false;
  }
  return true;
}

uint32_t zBin_MemoryCRC32(const void* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const Bytef* p = static_cast<const Bytef*>(data);
  while (size > 0) {
    // zlib takes a 32-bit length, so larger data goes in 1 GiB pieces with the same result as one
    // pass.
    uInt chunk = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
    crc = crc32(crc, p, chunk);
    p += chunk;
    size -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

std::string zBin_MemoryMD5(const void* data, size_t size) { return Digest(EVP_md5(), data, size); }

std::string zBin_MemorySHA1(const void* data, size_t size) { return Digest(EVP_sha1(), data, size); }

std::string zBin_FileMD5(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return "";
  std::vector<char> buf(1 << 16);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last, short read sets the end-of-file state but still delivers bytes, so the count
    // decides, not the stream state.
    if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buf.data(), static_cast<size_t>(in.gcount()));
  }
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_DigestFinal_ex(ctx.get(), out, &n) != 1) return "";
  return Hex(out, n);
}
