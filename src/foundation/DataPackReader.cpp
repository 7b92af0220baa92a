#include "foundation/DataPackReader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include <zlib.h>

#include "foundation/CrashRecovery.h"
#include "foundation/FastData.h"
#include "foundation/SiteConfig.h"

namespace {
// Deflate cannot expand more than 1032:1; a larger UnpackedSize could only be
// zero padding and is refused at once.
constexpr int64_t kMaxInflateRatio = 1032;

// Reads size bytes at pos; bytes past the end of the file read as zeros.
void ReadAt(int fd, int64_t pos, uint8_t* buf, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, buf + done, size - done, static_cast<off_t>(pos + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  std::memset(buf + done, 0, size - done);
}

// Reads records through a 32 KiB buffer: the table is walked front to back.
struct RecordReader {
  int fd;
  std::vector<uint8_t> buf = std::vector<uint8_t>(zBin_ScanBlock);
  int64_t start = -1;  // file position of buf[0]

  void Read(int64_t pos, uint8_t* out, size_t size) {
    if (start < 0 || pos < start || pos + static_cast<int64_t>(size) > start + static_cast<int64_t>(buf.size())) {
      start = pos;
      ReadAt(fd, pos, buf.data(), buf.size());
    }
    std::memcpy(out, buf.data() + (pos - start), size);
  }
};

// A zero-terminated text of at most size bytes; false when it has no terminator.
bool FieldText(const uint8_t* p, size_t size, std::string& out) {
  const void* end = std::memchr(p, 0, size);
  if (!end) return false;
  out.assign(reinterpret_cast<const char*>(p), static_cast<const uint8_t*>(end) - p);
  return true;
}

zBinEntry ParseRecord(const uint8_t* rec) {
  zBinEntry e;
  e.PackedSize = static_cast<int32_t>(zBin_Load32(rec + zBin_RecPackedSize));
  e.UnpackedSize = static_cast<int32_t>(zBin_Load32(rec + zBin_RecUnpackedSize));
  e.Crc32 = zBin_Load32(rec + zBin_RecCrc32);
  e.Attributes = zBin_Load32(rec + zBin_RecAttributes);
  e.DateCreated = static_cast<int32_t>(zBin_Load32(rec + zBin_RecDateCreated));
  e.DateModified = static_cast<int32_t>(zBin_Load32(rec + zBin_RecDateModified));
  e.DateAccessed = static_cast<int32_t>(zBin_Load32(rec + zBin_RecDateAccessed));
  // A name or path that runs over its field cannot be trusted: the entry stays
  // reachable by index only.
  if (!FieldText(rec + zBin_RecName, zBin_RecNameSize, e.Name) ||
      !FieldText(rec + zBin_RecPath, zBin_RecPathSize, e.Path)) {
    e.Name.clear();
    e.Path.clear();
  }
  return e;
}

// Header offset, or -1 when no magic is found or the callback stops the scan.
int64_t LocateHeader(int fd, int64_t length, const zBinProgress& progress) {
  uint8_t first[zBin_MagicSize];
  ReadAt(fd, 0, first, sizeof(first));
  if (std::memcmp(first, zBin_Magic, zBin_MagicSize) == 0) return 0;
  std::vector<uint8_t> block(zBin_ScanBlock);
  int64_t scanned = 0;
  for (int64_t pos = static_cast<int64_t>(zBin_MagicSize); pos < length; pos += zBin_ScanBlock) {
    size_t got = static_cast<size_t>(std::min<int64_t>(zBin_ScanBlock, length - pos));
    ReadAt(fd, pos, block.data(), got);
    int64_t hit = FastData_FindMemory(block.data(), static_cast<int64_t>(got), zBin_Magic,
                                      static_cast<int64_t>(zBin_MagicSize), 0);
    if (hit >= 0) return pos + hit;
    scanned += zBin_ScanBlock;
    if (progress && progress(static_cast<int>(scanned / (length / 100))) != 0) return -1;
  }
  return -1;
}

void DeleteShortFile(const std::string& path) {
  struct stat st;
  // Only a plain file is a broken download; never a device, pipe or folder; never one a reader holds.
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const int lock = zBin_LockForWriting(path);
  if (lock < 0) return;
  unlink(path.c_str());
  close(lock);
}

bool Valid(zBinReader* r, int64_t index) {
  return r && index >= 1 && index <= static_cast<int64_t>(r->entries.size());
}

// Outcome of reading one entry's content.
enum class Got { Ok, Memory, Zlib, Crc };

// CRC-32 of content followed by padding zero bytes.
uint32_t PaddedCrc(const std::string& content, int64_t padding) {
  static const uint8_t zeros[65536] = {};
  uLong crc = zBin_MemoryCRC32(content.data(), content.size());
  for (; padding > 0; padding -= static_cast<int64_t>(sizeof(zeros))) {
    uInt n = static_cast<uInt>(std::min<int64_t>(padding, static_cast<int64_t>(sizeof(zeros))));
    crc = crc32(crc, zeros, n);
  }
  return static_cast<uint32_t>(crc);
}

Got ReadEntry(zBinReader* r, const zBinEntry& e, std::string& out) {
  if (e.PackedSize <= 0 || e.UnpackedSize <= 0 || e.UnpackedSize > zBin_MaxEntrySize ||
      static_cast<int64_t>(e.UnpackedSize) > kMaxInflateRatio * e.PackedSize + 1024)
    return Got::Memory;
  // Data that would lie past the end of the file cannot inflate.
  if (e.DataOffset < 0 || e.DataOffset > r->fileLength - e.PackedSize) return Got::Zlib;
  std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[static_cast<size_t>(e.PackedSize)]);
  if (!packed) return Got::Memory;
  ReadAt(r->fd, e.DataOffset, packed.get(), static_cast<size_t>(e.PackedSize));
  // The content grows as the stream gives it: a false UnpackedSize costs nothing.
  try {
    if (!zBin_InflateBounded(packed.get(), static_cast<size_t>(e.PackedSize), static_cast<size_t>(e.UnpackedSize), out))
      return Got::Zlib;
  } catch (const std::bad_alloc&) {
    out.clear();
    return Got::Memory;
  }
  packed.reset();
  // The content block is UnpackedSize bytes; a shorter stream leaves zeros behind it.
  const int64_t padding = e.UnpackedSize - static_cast<int64_t>(out.size());
  if (PaddedCrc(out, padding) != e.Crc32) {
    out.clear();
    return Got::Crc;
  }
  if (padding > 0) out.resize(static_cast<size_t>(e.UnpackedSize), '\0');
  return Got::Ok;
}

// The folders and the file name of an entry below the target folder, or
// nothing when the entry would leave it ("..", an absolute path, a drive
// letter or stream name, no file name).
std::vector<std::string> RelativeParts(const zBinEntry& e) {
  std::string rel = e.Path + e.Name;
  std::replace(rel.begin(), rel.end(), '\\', '/');
  if (rel.empty() || rel.front() == '/' || rel.back() == '/' || rel.find(':') != std::string::npos) return {};
  std::vector<std::string> parts;
  for (size_t start = 0; start <= rel.size();) {
    size_t end = std::min(rel.find('/', start), rel.size());
    std::string part = rel.substr(start, end - start);
    if (part == "..") return {};
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

// Opens (creating) the entry's file below folder. Every step below the folder
// is taken relative to the one before it and never through a symbolic link,
// so the file lands inside the folder whatever the folder holds. -1 when refused.
int CreateBelow(const std::string& folder, const std::vector<std::string>& parts) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (size_t i = 0; dir >= 0 && i + 1 < parts.size(); ++i) {
    const char* name = parts[i].c_str();
    int next = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0 && errno == ENOENT && mkdirat(dir, name, 0755) == 0)
      next = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(dir);
    dir = next;
  }
  if (dir < 0) return -1;
  int fd = openat(dir, parts.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  close(dir);
  // A FIFO (opened without blocking) or a device in the target is no file of ours.
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

// Dates of a pack are local-time epoch seconds.
struct timespec LocalToTimespec(int32_t local) {
  time_t t = local;
  struct tm tm;
  gmtime_r(&t, &tm);
  tm.tm_isdst = -1;
  struct timespec ts;
  ts.tv_sec = mktime(&tm);
  ts.tv_nsec = 0;
  return ts;
}
}  // namespace

int zBin_LockForWriting(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  close(fd);
  return -1;
}

zBinReader* zBin_Open(const std::string& path, const std::string& password, const zBinProgress& progress) {
  TC_FAULT_HERE("zBin_Unpack");
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || st.st_size < zBin_MinFileSize) {
    DeleteShortFile(path);
    return nullptr;
  }
  auto r = std::make_unique<zBinReader>();
  r->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (r->fd < 0) return nullptr;
  // Readers share the pack; one that a writer holds is refused.
  if (flock(r->fd, LOCK_SH | LOCK_NB) != 0 || fstat(r->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    zBin_Close(r.release());
    return nullptr;
  }
  r->fileLength = st.st_size;
  auto fail = [&]() -> zBinReader* {
    zBin_Close(r.release());
    return nullptr;
  };

  r->headerOffset = LocateHeader(r->fd, r->fileLength, progress);
  if (r->headerOffset < 0) return fail();
  uint8_t hdr[zBin_HeaderSize];
  ReadAt(r->fd, r->headerOffset, hdr, sizeof(hdr));
  if (!FieldText(hdr + zBin_HdrPasswordCheck, zBin_HdrPasswordCheckSize, r->header.PasswordCheck))
    r->header.PasswordCheck.assign(reinterpret_cast<const char*>(hdr + zBin_HdrPasswordCheck),
                                   zBin_HdrPasswordCheckSize);
  r->header.RestoreAttributes = static_cast<int32_t>(zBin_Load32(hdr + zBin_HdrRestoreAttributes));
  r->header.EntryCount = static_cast<int16_t>(hdr[zBin_HdrEntryCount] | hdr[zBin_HdrEntryCount + 1] << 8);
  if (r->header.EntryCount == 0) return fail();

  // A protected pack opens only with its password.
  const std::string& pass = password;
  if (!r->header.PasswordCheck.empty() && pass.empty()) return fail();
  zBinKey key;
  zBinIv iv;
  const bool protectedPack = !pass.empty();
  if (protectedPack) {
    std::string filler;
    if (!zBin_SiteFiller(filler) || !zBin_SiteIv(iv) || !zBin_MakeKey(pass, filler, key)) return fail();
    if (zBin_MemoryMD5(key.data(), key.size()) != r->header.PasswordCheck) return fail();
  }

  if (r->header.EntryCount > 0) {
    r->entries.reserve(static_cast<size_t>(r->header.EntryCount));
    RecordReader in{r->fd};
    int64_t pos = r->headerOffset + static_cast<int64_t>(zBin_HeaderSize);
    uint8_t rec[zBin_RecordSize];
    std::optional<zBinEntry> pastEnd;  // every record behind the end of the file reads alike
    for (int i = 0; i < r->header.EntryCount; ++i) {
      zBinEntry e;
      if (pos >= r->fileLength && pastEnd) {
        e = *pastEnd;
      } else {
        in.Read(pos, rec, sizeof(rec));
        if (protectedPack && !zBin_CipherRecord(rec, sizeof(rec), key, iv, false)) return fail();
        e = ParseRecord(rec);
        if (pos >= r->fileLength) pastEnd = e;
      }
      e.DataOffset = pos + static_cast<int64_t>(zBin_RecordSize);
      // A negative size must not walk the table backwards.
      pos = e.DataOffset + std::max<int32_t>(e.PackedSize, 0);
      r->entries.push_back(std::move(e));
    }
  }
  return r.release();
}

int64_t zBin_Count(zBinReader* r) { return r ? r->header.EntryCount : 0; }

int64_t zBin_FindEntry(zBinReader* r, std::string_view name) {
  if (!r || name.empty()) return 0;
  for (size_t i = 0; i < r->entries.size(); ++i)
    if (r->entries[i].Name == name) return static_cast<int64_t>(i) + 1;
  return 0;
}

std::string zBin_EntryName(zBinReader* r, int64_t index) {
  return Valid(r, index) ? r->entries[index - 1].Name : std::string();
}

std::string zBin_EntryPath(zBinReader* r, int64_t index) {
  return Valid(r, index) ? r->entries[index - 1].Path : std::string();
}

int64_t zBin_EntrySize(zBinReader* r, int64_t index) {
  return Valid(r, index) ? r->entries[index - 1].UnpackedSize : 0;
}

int64_t zBin_EntryPackedSize(zBinReader* r, int64_t index) {
  return Valid(r, index) ? r->entries[index - 1].PackedSize : 0;
}

int64_t zBin_EntryDate(zBinReader* r, int64_t index, int kind) {
  if (!Valid(r, index)) return 0;
  const zBinEntry& e = r->entries[index - 1];
  switch (kind) {
    case 0: return e.DateCreated;
    case 1: return e.DateAccessed;
    case 2: return e.DateModified;
    default: return 0;
  }
}

bool zBin_ExtractInto(zBinReader* r, int64_t index, std::string& out) {
  out.clear();
  if (!r) return false;
  r->lastError = zBinError_None;
  if (!Valid(r, index)) return false;
  switch (ReadEntry(r, r->entries[index - 1], out)) {
    case Got::Ok: return true;
    case Got::Memory: r->lastError = zBinError_Memory; break;
    case Got::Zlib: r->lastError = zBinError_Zlib; break;
    case Got::Crc: r->lastError = zBinError_Crc; break;
  }
  out.clear();
  return false;
}

bool zBin_AllEntriesIntact(zBinReader* r, std::string& buffer, const zBinEntryCheck& check) {
  bool intact = r && r->header.EntryCount > 0;
  for (size_t i = 0; intact && i < r->entries.size(); ++i) {
    const zBinEntry& e = r->entries[i];
    if (e.DataOffset > r->fileLength - std::max<int32_t>(e.PackedSize, 0)) intact = false;  // the file ends before it
    else if (e.UnpackedSize == 0 && e.PackedSize > 0) continue;  // stored empty: reads as missing, not as damaged
    else intact = ReadEntry(r, e, buffer) == Got::Ok && (!check || check(static_cast<int64_t>(i) + 1, buffer));
  }
  buffer.clear();
  return intact;
}

std::optional<std::string> zBin_ExtractToMemory(zBinReader* r, int64_t index) {
  std::string out;
  if (!zBin_ExtractInto(r, index, out)) return std::nullopt;
  return out;
}

std::optional<std::string> zBin_ExtractToMemoryByName(zBinReader* r, std::string_view name) {
  if (!r) return std::nullopt;
  r->lastError = zBinError_None;
  int64_t index = zBin_FindEntry(r, name);
  return index ? zBin_ExtractToMemory(r, index) : std::nullopt;
}

int zBin_ExtractToFile(zBinReader* r, int64_t index, const std::string& folder) {
  if (!r) return 0;
  r->lastError = zBinError_None;
  if (!Valid(r, index)) return 0;
  const zBinEntry& e = r->entries[index - 1];
  if (e.Name.empty()) return 0;
  const std::vector<std::string> parts = RelativeParts(e);
  if (parts.empty()) {
    r->lastError = zBinError_CreateFile;
    return 0;
  }
  std::string content;
  switch (ReadEntry(r, e, content)) {
    case Got::Ok: break;
    case Got::Memory: r->lastError = zBinError_Memory; return 0;
    case Got::Zlib: r->lastError = zBinError_Zlib; return 0;
    case Got::Crc: r->lastError = zBinError_FileCrc; return 0;
  }
  std::string base = folder.empty() ? ExecutableFolder() : folder;
  std::replace(base.begin(), base.end(), '\\', '/');
  int fd = CreateBelow(base, parts);
  if (fd < 0) {
    r->lastError = zBinError_CreateFile;
    return 0;
  }
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (done == content.size()) {
    // Linux keeps no creation time; access and modification times are set.
    struct timespec times[2];
    times[0] = e.DateAccessed ? LocalToTimespec(e.DateAccessed) : timespec{0, UTIME_OMIT};
    times[1] = e.DateModified ? LocalToTimespec(e.DateModified) : timespec{0, UTIME_OMIT};
    if (e.DateAccessed || e.DateModified) futimens(fd, times);
    // Of the attribute bits only read-only has a meaning here.
    if (r->header.RestoreAttributes == 1 && (e.Attributes & 1)) fchmod(fd, 0444);
  }
  if (close(fd) != 0 || done != content.size()) {
    r->lastError = zBinError_CreateFile;
    return 0;
  }
  return 1;
}

int64_t zBin_ExtractAll(zBinReader* r, const std::string& folder, const zBinProgress& progress) {
  if (!r) return 0;
  int64_t sum = 0, done = 0, count = 0;
  if (progress)
    for (const zBinEntry& e : r->entries) sum += e.UnpackedSize;
  for (int64_t i = 1; i <= static_cast<int64_t>(r->entries.size()); ++i) {
    if (!zBin_ExtractToFile(r, i, folder)) continue;
    ++count;
    if (progress) {
      done += r->entries[i - 1].UnpackedSize;
      // Below 100 bytes in all there is no hundredth to divide by: report whole percent.
      int64_t percent = sum >= 100 ? done / (sum / 100) : (sum > 0 ? done * 100 / sum : 100);
      if (progress(static_cast<int>(percent)) != 0) break;
    }
  }
  return count;
}

int64_t zBin_LastError(zBinReader* r) {
  if (!r) return zBinError_NoReader;
  int64_t e = r->lastError;
  r->lastError = 0;
  return e;
}

int zBin_Close(zBinReader* r) {
  if (!r) return 0;
  if (r->fd >= 0) close(r->fd);
  delete r;
  return 1;
}

const zBinOperations zBin_Operations = {
    zBin_Count,           zBin_FindEntry,    zBin_EntryName,   zBin_EntryPath,
    zBin_EntrySize,       zBin_EntryPackedSize, zBin_EntryDate, zBin_ExtractToMemory,
    zBin_ExtractToMemoryByName, zBin_ExtractToFile, zBin_ExtractAll, zBin_LastError,
    zBin_Close,
};
