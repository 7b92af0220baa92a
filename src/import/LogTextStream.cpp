// The text stream of a log file, the file's stamp and the checksums of its reads.
#include "import/LogTextStream.h"

#include "import/LogTextCoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

LogFileStamp StampOf(const struct stat& st) {
  LogFileStamp s;
  s.known = true;
  s.device = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<int64_t>(st.st_size);
  s.writtenNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

}  // namespace

std::function<void(const LogTextStream& s, int64_t from, int64_t to)> LogTextStream_FileReadForTests;

LogFileStamp LogFileStampOf(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 ? StampOf(st) : LogFileStamp{};
}

bool LogFileChanged(const LogFileStamp& start, const LogFileStamp& now) {
  if (!start.known) return false;
  if (!now.known || now.device != start.device || now.inode != start.inode || now.size < start.size) return true;
  return now.size == start.size && now.writtenNs != start.writtenNs;
}

namespace {

constexpr size_t kPieceBytes = size_t{1} << 20;
// What a piece asks of a file at least, whatever fstat saw left of it: what
// its logger writes between that look and the read comes in the same piece,
// not in pieces of the few bytes the file had grown by at each look.
constexpr size_t kPieceFloor = size_t{64} << 10;

// Up to n bytes of the file from where it stands; fewer only at its end. A
// read that fails ends the text, as its end would.
size_t ReadFully(int fd, char* to, size_t n) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, to + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

}  // namespace

bool LogFileChangedSince(const std::string& path, const LogFileStamp& start, const std::vector<LogFileRead>& reads) {
  if (!start.known) return false;
  const LogFileStamp now = LogFileStampOf(path);
  if (LogFileChanged(start, now)) return true;
  if (now.size == start.size || reads.empty()) return false;
  // Longer: grown, or written anew with more. Only its first bytes tell; the
  // passes kept their checksums, not the bytes, so the file is read again.
  LogFileHandle f;
  struct stat st;
  if ((f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 || fstat(f.fd, &st) != 0 ||
      static_cast<uint64_t>(st.st_dev) != start.device || static_cast<uint64_t>(st.st_ino) != start.inode)
    return true;
  std::vector<LogFileRead> shortestFirst = reads;
  std::sort(shortestFirst.begin(), shortestFirst.end(),
            [](const LogFileRead& a, const LogFileRead& b) { return a.bytes < b.bytes; });
  std::string block(static_cast<size_t>(std::min<int64_t>(kPieceBytes, shortestFirst.back().bytes)), '\0');
  LogFileRead again;
  for (const LogFileRead& pass : shortestFirst) {
    while (again.bytes < pass.bytes) {
      const size_t want = static_cast<size_t>(std::min<int64_t>(kPieceBytes, pass.bytes - again.bytes));
      const size_t got = ReadFully(f.fd, block.data(), want);
      again.crc = static_cast<uint32_t>(crc32_z(again.crc, reinterpret_cast<const Bytef*>(block.data()), got));
      again.bytes += static_cast<int64_t>(got);
      if (got < want) return true;  // now shorter than a pass read it
    }
    if (again.crc != pass.crc) return true;
  }
  return false;
}

LogFileHandle::LogFileHandle(LogFileHandle&& o) noexcept : fd(std::exchange(o.fd, -1)) {}

LogFileHandle& LogFileHandle::operator=(LogFileHandle&& o) noexcept {
  if (this != &o) {
    if (fd >= 0) ::close(fd);
    fd = std::exchange(o.fd, -1);
  }
  return *this;
}

LogFileHandle::~LogFileHandle() {
  if (fd >= 0) ::close(fd);
}

namespace {

// What is left unread of the stream's file as it stands now; UINT64_MAX for
// a pipe or device, of which nothing can be told.
uint64_t FileLeft(const LogTextStream& s) {
  struct stat st;
  if (fstat(s.file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return UINT64_MAX;
  const int64_t end = s.readTo >= 0 ? std::min<int64_t>(st.st_size, s.readTo) : st.st_size;
  return end > s.fileRead.bytes ? static_cast<uint64_t>(end - s.fileRead.bytes) : 0;
}

}  // namespace

uint64_t LogTextStream_MostLeft(const LogTextStream& s) {
  uint64_t raw = s.carry.size() + s.memory.size() + s.after.size() + s.zeros + s.zerosAfter;
  if (s.file.fd >= 0) {
    const uint64_t left = FileLeft(s);
    if (left == UINT64_MAX) return UINT64_MAX;
    raw += left;
  }
  // A UTF-16 unit of two bytes is at most three bytes of UTF-8.
  return s.utf16 ? raw / 2 * 3 + 3 : raw;
}

LogFileStamp LogTextStream_Stamp(const LogTextStream& s) {
  struct stat st;
  return s.file.fd >= 0 && fstat(s.file.fd, &st) == 0 ? StampOf(st) : LogFileStamp{};
}

namespace {

// Bytes of the source: the file, or the memory view when no file is open.
size_t ReadRaw(LogTextStream& s, char* to, size_t n) {
  if (s.file.fd >= 0) {
    if (s.readTo >= 0) n = static_cast<size_t>(std::min<int64_t>(n, std::max<int64_t>(s.readTo - s.fileRead.bytes, 0)));
    const size_t got = ReadFully(s.file.fd, to, n);
    // The checksum of what was read, for a file that is longer when the read is checked.
    const int64_t from = s.fileRead.bytes;
    s.fileRead.crc = static_cast<uint32_t>(crc32_z(s.fileRead.crc, reinterpret_cast<const Bytef*>(to), got));
    s.fileRead.bytes += static_cast<int64_t>(got);
    if (LogTextStream_FileReadForTests) LogTextStream_FileReadForTests(s, from, s.fileRead.bytes);
    return got;
  }
  n = std::min(n, s.memory.size());
  std::copy_n(s.memory.data(), n, to);
  s.memory.remove_prefix(n);
  return n;
}

// The mark at the start: 0 none, 3 UTF-8, 2 UTF-16 (s.utf16 says which order).
void TakeMark(LogTextStream& s) {
  char head[3];
  const size_t n = ReadRaw(s, head, 3);
  auto b = [&](size_t i) { return i < n ? static_cast<unsigned char>(head[i]) : 0u; };
  size_t skip = 0;
  if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) skip = 3;
  else if ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF)) skip = 2, s.utf16 = b(0) == 0xFE ? 2 : 1;
  s.carry.assign(head + skip, n - skip);
  s.any = n > 0;
}

}  // namespace

bool LogTextStream_Open(LogTextStream& s, const std::string& path) {
  s = LogTextStream();
  if (path.empty() || (s.file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0) return false;
  TakeMark(s);
  // A folder opens as a stream that reads nothing.
  return s.any;
}

void LogTextStream_EndAtSizeNow(LogTextStream& s) {
  struct stat st;
  if (s.file.fd >= 0 && fstat(s.file.fd, &st) == 0 && S_ISREG(st.st_mode)) s.readTo = static_cast<int64_t>(st.st_size);
}

void LogTextStream_OpenMemory(LogTextStream& s, std::string_view bytes) {
  s = LogTextStream();
  s.memory = bytes;
  TakeMark(s);
}

namespace {

// How many bytes the next piece asks of the source: what is left of it, as
// the file stands now, within a megabyte. A full megabyte for a log of a few
// kilobytes would be allocated, cleared and freed by every stream.
size_t PieceWant(const LogTextStream& s) {
  if (s.file.fd < 0) return std::min(kPieceBytes, s.memory.size());
  return static_cast<size_t>(std::clamp<uint64_t>(FileLeft(s), kPieceFloor, kPieceBytes));
}

// The next piece of the source's text as it stands, zero bytes and all.
bool ReadPiece(LogTextStream& s, std::string& piece) {
  // The buffers keep their memory from piece to piece.
  std::string& raw = s.utf16 ? s.raw : piece;
  raw.assign(s.carry);
  s.carry.clear();
  const size_t had = raw.size(), want = PieceWant(s);
  raw.resize(had + want);
  raw.resize(had + ReadRaw(s, raw.data() + had, want));
  const bool last = raw.size() == had;  // nothing more came
  if (!s.utf16) return !raw.empty();
  piece.clear();
  if (raw.empty()) return false;
  // Whole units only; a high surrogate waits for its partner in the next piece.
  size_t units = raw.size() / 2;
  if (!last && units > 0) {
    const auto a = static_cast<unsigned char>(raw[2 * units - 2]), b = static_cast<unsigned char>(raw[2 * units - 1]);
    const unsigned unit = s.utf16 == 2 ? (a << 8 | b) : (b << 8 | a);
    if (unit >= 0xD800 && unit <= 0xDBFF) --units;
  }
  if (!last) s.carry.assign(raw, 2 * units, std::string::npos);
  piece = Utf16ToUtf8(raw.data(), 2 * units, s.utf16 == 2);
  return !piece.empty() || !last;
}

}  // namespace

bool LogTextStream_Read(LogTextStream& s, std::string& piece) {
  for (;;) {
    if (s.zeros > 0 && !s.after.empty()) {
      // Text followed the zeros held back: they are the text's, given out first.
      const auto n = static_cast<size_t>(std::min<uint64_t>(s.zeros, kPieceBytes));
      piece.assign(n, '\0');
      s.zeros -= n;
      return true;
    }
    if (!s.after.empty()) {
      piece.swap(s.after);
      s.after.clear();
      s.zeros = std::exchange(s.zerosAfter, 0);
      return true;
    }
    if (!ReadPiece(s, piece)) {
      s.zeros = 0;  // the source's tail
      return false;
    }
    const size_t text = piece.find_last_not_of('\0') + 1;  // 0 when all are zero
    const size_t tail = piece.size() - text;
    if (text == 0) {
      s.zeros += tail;
      continue;
    }
    piece.resize(text);
    if (s.zeros == 0) {
      s.zeros = tail;
      return true;
    }
    s.after.swap(piece);
    s.zerosAfter = tail;
  }
}

bool LogFileGrew(const std::string& path, const LogFileStamp& start, const LogTextStream* s) {
  if (!start.known) return false;
  if (s && s->file.fd >= 0 && s->fileRead.bytes > start.size) return true;
  const LogFileStamp now = s && s->file.fd >= 0 ? LogTextStream_Stamp(*s) : LogFileStampOf(path);
  return now.known && now.size > start.size;
}

int64_t LogTextLineAt(const std::string& path, uint64_t offset) {
  LogTextStream s;
  if (!LogTextStream_Open(s, path)) return 0;
  int64_t line = 1;
  uint64_t at = 0;
  bool cr = false;  // the byte before was a CR: an LF after it ends no second line
  std::string piece;
  while (LogTextStream_Read(s, piece)) {
    for (const char c : piece) {
      if (at++ >= offset && c != ' ' && c != '\t' && c != '\r' && c != '\n') return line;
      if (c == '\n' && !cr) ++line;
      cr = c == '\r';
      if (cr) ++line;
    }
  }
  return line;
}
