/*
 * Turns passwords into marked Base64 text and back, using AES-256-GCM from OpenSSL. Both
 * directions get their key from GetKey, which caches it and reads or creates the key file when
 * needed. The Base64 part holds the nonce, the ciphertext and the tag in that order, and sealing
 * and opening must agree on this layout. Text without the marker passes through without the key
 * being touched.
 */
#include "profile/ProfileProtect.h"

#include "platform/KnownFolders.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// AES-256 needs 32 key bytes. Changing any of these three sizes makes values already stored
// impossible to open.
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// GetKey and Protect_SetKeyFile hold this mutex while they work on the key state below.
std::mutex g_keyMutex;
std::string g_keyFileOverride;
std::string g_cachedKeyFile;
std::array<unsigned char, kKeySize> g_key{};
bool g_keyLoaded = false;

// Reads an existing key file: a regular file of the user with exactly 32 bytes.
// Returns 1 on success, 0 when the file is absent, -1 when it is unusable.
int ReadKeyFile(const std::string& path, std::array<unsigned char, kKeySize>& key) {
  // With O_NOFOLLOW a symbolic link fails to open and counts as unusable, not as absent, so no key
  // is created in its place.
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  struct stat st {};
  int result = -1;
  // The checks use the open descriptor, so they apply to the very file that is read afterwards.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
      st.st_size == static_cast<off_t>(kKeySize)) {
    if ((st.st_mode & 077) != 0) fchmod(fd, 0600);  // never leave it readable by others
    size_t got = 0;
    // read may deliver fewer bytes than asked for, so it is repeated; an early end or an error
    // leaves the result at -1.
    while (got < kKeySize) {
      ssize_t n = read(fd, key.data() + got, kKeySize - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    result = got == kKeySize ? 1 : -1;
  }
  close(fd);
  return result;
}

// Creates the key file atomically: a private temp file is filled and then
// hard-linked to the final name, so no reader ever sees a half-written key.
bool CreateKeyFile(const std::string& path, std::array<unsigned char, kKeySize>& key, bool replace) {
  size_t slash = path.rfind('/');
  if (slash != std::string::npos && !Path_MakeFolders(path.substr(0, slash + 1))) return false;
  if (RAND_bytes(key.data(), kKeySize) != 1) return false;
  std::string temp = path + ".tmpXXXXXX";
  // mkstemp writes the final name over the X characters, so it needs a writable buffer ending in a
  // zero byte.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  fchmod(fd, 0600);
  // fsync comes before the file gets its final name, so that name does not appear before the key
  // bytes are flushed.
  bool ok = write(fd, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize) && fsync(fd) == 0;
  close(fd);
  if (ok) {
    // link fails when the name already exists, so a key made by another process is kept; rename
    // replaces a damaged key file.
    if (replace)
      ok = rename(name.data(), path.c_str()) == 0;
    else
      ok = link(name.data(), path.c_str()) == 0;
  }
  // After link this removes the second name of the same file; after a successful rename the temp
  // name is already gone and the call does nothing.
  unlink(name.data());
  return ok;
}

// Loads the key once per key file; creates it on first use.
bool GetKey(std::array<unsigned char, kKeySize>& key) {
  std::lock_guard<std::mutex> lock(g_keyMutex);
  // Protect_KeyFile takes no lock itself; if it did, this call would lock the same mutex twice.
  std::string path = Protect_KeyFile();
  if (g_keyLoaded && g_cachedKeyFile == path) {
    key = g_key;
    return true;
  }
  int state = ReadKeyFile(path, g_key);
  if (state == 0) {
    if (!CreateKeyFile(path, g_key, false)) {
      // Another process may have created it meanwhile.
      if (ReadKeyFile(path, g_key) != 1) return false;
    }
  } else if (state < 0) {
    // A damaged key can open nothing; a fresh one at least protects new values.
    struct stat st {};
    // Only a regular file owned by the user is replaced, for example one of 31 bytes. Values
    // sealed under the former key can no longer be opened after that.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) return false;
    if (!CreateKeyFile(path, g_key, true)) return false;
  }
  // The cache is marked as loaded only after success, so a failed attempt is repeated at the next
  // call.
  g_cachedKeyFile = path;
  g_keyLoaded = true;
  key = g_key;
  return true;
}

std::string Base64Encode(const std::vector<unsigned char>& data) {
  // Three bytes become four characters, and EVP_EncodeBlock adds a zero byte: 33 bytes need 44 + 1
  // places.
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

bool Base64Decode(const std::string& text, std::vector<unsigned char>& out) {
  if (text.empty() || text.size() % 4 != 0) return false;
  out.assign(3 * text.size() / 4 + 1, 0);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return false;
  size_t len = static_cast<size_t>(n);
  // EVP_DecodeBlock counts padding as data: "QQ==" reports 3 bytes, and its two '=' signs bring
  // that down to the real 1.
  if (text.size() >= 1 && text[text.size() - 1] == '=') --len;
  if (text.size() >= 2 && text[text.size() - 2] == '=') --len;
  out.resize(len);
  return true;
}

}  // namespace

std::string Protect_KeyFile() {
  if (!g_keyFileOverride.empty()) return g_keyFileOverride;
  return Path_WithSeparator(Folder_Config()) + "Trophycheck/profile.key";
}

void Protect_SetKeyFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_keyMutex);
  g_keyFileOverride = path;
  g_keyLoaded = false;
}

bool IsProtectedSecret(const std::string& stored) {
  return stored.rfind(kProtectedMarker, 0) == 0;
}

// Does not look for the marker, so a sealed value would be sealed twice; ProtectDocumentSecrets
// skips such values beforehand.
bool ProtectSecret(const std::string& clear, std::string& out) {
  out.clear();
  if (clear.empty()) return true;
  std::array<unsigned char, kKeySize> key{};
  if (!GetKey(key)) return false;
  std::vector<unsigned char> buf(kNonceSize + clear.size() + kTagSize);
  // GCM must not use a nonce twice under one key, so each call draws a new one and equal passwords
  // give different texts.
  if (RAND_bytes(buf.data(), kNonceSize) != 1) return false;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  int len = 0, fin = 0;
  // The nonce length has to be set before the key and nonce are loaded, and the tag exists only
  // after the final step.
  bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx, nullptr, nullptr, key.data(), buf.data()) == 1 &&
            EVP_EncryptUpdate(ctx, buf.data() + kNonceSize, &len, reinterpret_cast<const unsigned char*>(clear.data()),
                              static_cast<int>(clear.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx, buf.data() + kNonceSize + len, &fin) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, buf.data() + kNonceSize + clear.size()) == 1;
  EVP_CIPHER_CTX_free(ctx);
  OPENSSL_cleanse(key.data(), key.size());
  if (!ok) return false;
  out = std::string(kProtectedMarker) + Base64Encode(buf);
  return true;
}

bool UnprotectSecret(const std::string& stored, std::string& out) {
  out.clear();
  if (!IsProtectedSecret(stored)) {
    out = stored;
    return true;
  }
  // Fewer than 28 bytes cannot hold nonce and tag, and the unsigned ctLen would wrap to a huge
  // value.
  std::vector<unsigned char> buf;
  if (!Base64Decode(stored.substr(std::strlen(kProtectedMarker)), buf) || buf.size() < kNonceSize + kTagSize)
    return false;
  std::array<unsigned char, kKeySize> key{};
  if (!GetKey(key)) return false;
  size_t ctLen = buf.size() - kNonceSize - kTagSize;
  std::string clear(ctLen, '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  int len = 0, fin = 0;
  // The final step checks the tag, so a different key or a single changed byte fails there.
  bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx, nullptr, nullptr, key.data(), buf.data()) == 1 &&
            EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(clear.data()), &len, buf.data() + kNonceSize,
                              static_cast<int>(ctLen)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, buf.data() + kNonceSize + ctLen) == 1 &&
            EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(clear.data()) + len, &fin) == 1;
  EVP_CIPHER_CTX_free(ctx);
  OPENSSL_cleanse(key.data(), key.size());
  if (!ok) {
    // Decryption fills clear before the tag is checked, so after a failure the text is wiped
    // instead of handed out.
    OPENSSL_cleanse(clear.data(), clear.size());
    return false;
  }
  out = std::move(clear);
  return true;
}
