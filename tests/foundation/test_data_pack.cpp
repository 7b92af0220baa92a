/*
 * Checks the data pack reader against packs built in memory by the writer, then checks digests,
 * the record cipher and the command line tool. Most tests follow one path: build entries, turn
 * them into bytes, patch the bytes if needed, store them with Pack, open the file and compare
 * results and error codes. Entry numbers start at 1 in the reader, while the vectors handed to the
 * writer start at 0. The site configuration is shared by the whole process, so tests that need the
 * IV or filler set it up first.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include "foundation/DataPackReader.h"
#include "DataPackTesting.h"

using namespace zbintest;
namespace fs = std::filesystem;

namespace {

// The same seed gives the same bytes on every run. Such data hardly compresses, so a packed entry
// stays about as long as its content, which the tests on truncation and size rely on.
std::string Pseudorandom(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen());
  return s;
}

// The vector position is one less than the reader's entry number: v[1] is entry 2 and its
// duplicate v[3] is entry 4. The entries cover set and unset dates, a folder with mixed
// separators, and a repeated name.
std::vector<zBinWriteEntry> SampleEntries() {
  std::vector<zBinWriteEntry> v(4);
  v[0].name = "version";
  v[0].content = "1765000000";
  v[1].name = "awdn.json";
  v[1].content = R"({"a":[1,2,3]})";
  v[1].created = 1000;
  v[1].modified = 2000;
  v[1].accessed = 3000;
  v[2].name = "deep.txt";
  // Both separators appear on purpose: listing must return the path unchanged, while extraction
  // must turn it into the folders sub/inner.
  v[2].path = "sub\\inner/";
  v[2].content = "nested";
  v[3].name = "awdn.json";  // a duplicate: the first wins
  v[3].content = "second";
  return v;
}

// Runs each test with a fresh folder and the test configuration. The reload in SetUp also undoes a
// configuration that an earlier test has put in its place.
class ZBin : public testing::Test {
 protected:
  void SetUp() override {
    UseTestConfig();
    dir_ = TempDir("t");
  }
  // Stores the bytes below the test folder and returns the path. A repeated name overwrites the
  // earlier pack, so tests that pack in a loop close their reader before the next round.
  std::string Pack(const std::string& bytes, const std::string& name = "p.zBin") {
    WriteFile(dir_ + name, bytes);
    return dir_ + name;
  }
  std::string dir_;
};

TEST_F(ZBin, ProtectedPackListsAndExtracts) {
  std::string path = Pack(zBinWrite_Pack(SampleEntries(), TestKey()));
  zBinReader* r = zBin_Open(path, kPassword);
  ASSERT_NE(r, nullptr);
  // The first test goes through the reader's operation table; most later ones call the zBin_
  // functions directly.
  const zBinOperations& op = *r->ops;
  EXPECT_EQ(op.Count(r), 4);
  // A lookup returns the first match, so the duplicate at 4 is not reported. Names are
  // case-sensitive, and 0 means not found, which cannot clash with an entry because numbering
  // starts at 1.
  EXPECT_EQ(op.FindEntry(r, "awdn.json"), 2);
  EXPECT_EQ(op.FindEntry(r, "AWDN.json"), 0);
  EXPECT_EQ(op.FindEntry(r, ""), 0);
  EXPECT_EQ(op.EntryName(r, 3), "deep.txt");
  EXPECT_EQ(op.EntryPath(r, 3), "sub\\inner/");
  EXPECT_EQ(op.EntryName(r, 5), "");
  EXPECT_EQ(op.EntrySize(r, 1), 10);
  EXPECT_GT(op.EntryPackedSize(r, 1), 0);
  EXPECT_EQ(op.EntrySize(r, 0), 0);
  // The last argument picks the date: 0 is created, 1 accessed, 2 modified. Another selector gives
  // 0.
  EXPECT_EQ(op.EntryDate(r, 2, 0), 1000);
  EXPECT_EQ(op.EntryDate(r, 2, 1), 3000);
  EXPECT_EQ(op.EntryDate(r, 2, 2), 2000);
  EXPECT_EQ(op.EntryDate(r, 2, 3), 0);
  EXPECT_EQ(op.ExtractToMemory(r, 1).value_or("?"), "1765000000");
  EXPECT_EQ(op.ExtractToMemoryByName(r, "awdn.json").value_or("?"), R"({"a":[1,2,3]})");
  EXPECT_FALSE(op.ExtractToMemoryByName(r, "missing").has_value());
  // A missing name or an entry number out of range gives an empty result without setting an error;
  // error codes are kept for entries that exist but cannot be read.
  EXPECT_EQ(op.LastError(r), 0);
  EXPECT_FALSE(op.ExtractToMemory(r, 9).has_value());
  EXPECT_EQ(op.LastError(r), 0);

  // "/"-separated folder without a final separator; "\" in the entry path.
  std::string out = dir_ + "out";
  EXPECT_EQ(op.ExtractToFile(r, 3, out), 1);
  EXPECT_EQ(ReadFile(out + "/sub/inner/deep.txt"), "nested");
  EXPECT_EQ(op.ExtractToFile(r, 2, out + "/"), 1);
  struct stat st;
  ASSERT_EQ(stat((out + "/awdn.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 2000);  // TZ=UTC
  EXPECT_EQ(st.st_atime, 3000);
  EXPECT_EQ(op.Close(r), 1);
}

TEST_F(ZBin, ExtractAllStopsWhenTheCallbackAsks) {
  std::string path = Pack(zBinWrite_Pack(SampleEntries(), TestKey()));
  zBinReader* r = zBin_Open(path, kPassword);
  ASSERT_NE(r, nullptr);
  std::vector<int> seen;
  // A non-zero answer ends the extraction after the entry just written, so the result is 1 and the
  // callback has run once.
  EXPECT_EQ(zBin_ExtractAll(r, dir_ + "all1", [&](int p) { seen.push_back(p); return 1; }), 1);
  EXPECT_EQ(seen.size(), 1u);
  seen.clear();
  // The result counts entries written, not files left on disk: 4 here, although the two entries
  // named awdn.json end up as one file.
  EXPECT_EQ(zBin_ExtractAll(r, dir_ + "all2", [&](int p) { seen.push_back(p); return 0; }), 4);
  ASSERT_EQ(seen.size(), 4u);
  // The callback receives a percentage, which ends at 100 once the last entry is done.
  EXPECT_EQ(seen.back(), 100);
  // The later duplicate overwrote the first one on disk, as the entries come in order.
  EXPECT_EQ(ReadFile(dir_ + "all2/awdn.json"), "second");
  zBin_Close(r);
}

TEST_F(ZBin, OneBufferServesASeriesOfEntries) {
  std::vector<zBinWriteEntry> entries = SampleEntries();
  // Entry 3 becomes far longer than the others and is read first, so bytes kept from it would show
  // up in the short reads that follow.
  entries[2].content = Pseudorandom(100 * 1024, 3);
  zBinReader* r = zBin_Open(Pack(zBinWrite_Pack(entries, TestKey())), kPassword);
  ASSERT_NE(r, nullptr);
  std::string buffer = "left over";
  const struct {
    int64_t index;
    bool ok;
    // The order matters: a long entry, a short one, a number that does not exist, then a valid
    // entry again. The failed read must empty the buffer, and the next read must work as if
    // nothing had happened.
    std::string want;
  } reads[] = {{3, true, entries[2].content}, {1, true, "1765000000"}, {9, false, ""}, {2, true, R"({"a":[1,2,3]})"}};
  for (const auto& c : reads) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(zBin_ExtractInto(r, c.index, buffer), c.ok);
    EXPECT_EQ(buffer, c.want);  // nothing of a longer earlier entry is left behind
  }
  zBin_Close(r);
}

TEST_F(ZBin, MissingReaderGivesEmptyResults) {
  // Calls on a null reader return neutral values, so callers may close the result of a failed open
  // without checking it. Only LastError tells the case apart, with -6.
  EXPECT_EQ(zBin_Count(nullptr), 0);
  EXPECT_EQ(zBin_EntryName(nullptr, 1), "");
  EXPECT_FALSE(zBin_ExtractToMemory(nullptr, 1).has_value());
  EXPECT_EQ(zBin_ExtractAll(nullptr, dir_, nullptr), 0);
  EXPECT_EQ(zBin_LastError(nullptr), -6);
  EXPECT_EQ(zBin_Close(nullptr), 0);
}

TEST_F(ZBin, ShortFilesAreDeletedAndTheMinimumSizeOpens) {
  std::string pack = zBinWrite_Pack({SampleEntries()[0]}, TestKey());
  // One tiny entry gives exactly the smallest size the reader accepts, so cutting off a single
  // byte below crosses the limit.
  ASSERT_EQ(pack.size(), 8192u);
  std::string shortPath = Pack(pack.substr(0, 8191), "short.zBin");
  EXPECT_EQ(zBin_Open(shortPath, kPassword), nullptr);
  // Opening a file below the minimum size removes it from disk as well as failing, so a caller
  // must not pass a path whose short file it wants to keep.
  EXPECT_FALSE(fs::exists(shortPath));
  zBinReader* r = zBin_Open(Pack(pack), kPassword);
  ASSERT_NE(r, nullptr);
  zBin_Close(r);
  EXPECT_EQ(zBin_Open(dir_ + "none.zBin", kPassword), nullptr);
}

TEST_F(ZBin, HeaderIsFoundBehindAPrefixButNotAcrossScanBlocks) {
  std::string pack = zBinWrite_Pack({SampleEntries()[0]}, TestKey());
  struct Case {
    size_t prefix;
    // The results fit a scan in blocks of 32768 bytes that starts at offset 39. Offset 5 lies
    // before that start. Offset 39 + 32768 - 10 leaves just 10 bytes of the 80-byte header in the
    // first block, so it is missed, while 39 + 32768 opens the second block and is found.
    bool found;
  } cases[] = {{40000, true}, {39, true}, {5, false}, {39 + 32768 - 10, false}, {39 + 32768, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    std::string path = Pack(std::string(c.prefix, 'x') + pack);
    std::vector<int> progress;
    zBinReader* r = zBin_Open(path, kPassword, [&](int p) { progress.push_back(p); return 0; });
    EXPECT_EQ(r != nullptr, c.found);
    if (r) {
      EXPECT_EQ(r->headerOffset, static_cast<int64_t>(c.prefix));
      // Reading an entry shows that record positions count from the header found, not from the
      // start of the file.
      EXPECT_EQ(zBin_ExtractToMemory(r, 1).value_or("?"), "1765000000");
    } else {
      // The scan reports progress even when it ends without a header.
      EXPECT_FALSE(progress.empty());
    }
    zBin_Close(r);
  }
  // A callback that answers non-zero stops the scan.
  std::string path = Pack(std::string(40000, 'x') + pack);
  // The same prefix opens in the first case above, where the callback answers 0, so the callback
  // alone makes this open fail.
  EXPECT_EQ(zBin_Open(path, kPassword, [](int) { return 1; }), nullptr);
}

TEST_F(ZBin, PasswordRules) {
  std::string prot = Pack(zBinWrite_Pack(SampleEntries(), TestKey()), "prot.zBin");
  std::string open = Pack(zBinWrite_Pack(SampleEntries(), TestKey(false)), "open.zBin");
  // The password has to fit the pack in both directions: a wrong one fails on a protected pack,
  // and a password given for an unprotected pack fails too instead of being ignored.
  EXPECT_EQ(zBin_Open(prot, "7654320"), nullptr);
  EXPECT_EQ(zBin_Open(open, kPassword), nullptr);
  zBinReader* r = zBin_Open(open, "");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(zBin_ExtractToMemoryByName(r, "version").value_or("?"), "1765000000");
  zBin_Close(r);

  // A protected pack without a password fails.
  EXPECT_EQ(zBin_Open(prot, ""), nullptr);

  // Without a configured IV or filler a protected pack cannot be opened.
  std::string conf = TempDir("noiv") + "c.conf";
  // This configuration has the filler but no IV. The password is passed in directly, so the
  // missing IV is what stops the open.
  WriteFile(conf, std::string("{\"DataPackKeyFiller\":\"") + kFiller + "\"}");
  SiteConfig_Reload(conf);
  EXPECT_EQ(zBin_Open(prot, kPassword), nullptr);
}

// Readers of this and other processes share a pack; a writer holds it alone.
TEST_F(ZBin, ReadersShareAPackAndAWriterHoldsItAlone) {
  std::string path = Pack(zBinWrite_Pack(SampleEntries(), TestKey()));
  // The tool runs as a child process and inherits TROPHYCHECK_CONF from UseTestConfig, which gives
  // it the key material. Its output is dropped because only the exit status counts.
  const std::string list = std::string(TC_ZBIN) + " list " + path + " >/dev/null 2>&1";
  zBinReader* first = zBin_Open(path, kPassword);
  ASSERT_NE(first, nullptr);
  zBinReader* second = zBin_Open(path, kPassword);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::system(list.c_str()), 0);  // another process reads it meanwhile
  EXPECT_EQ(zBin_ExtractToMemory(second, 1).value_or("?"), "1765000000");
  // The readers belong to this very process and must still block the writer. POSIX fcntl record
  // locks would not do here, since they never conflict within one process.
  EXPECT_EQ(zBin_LockForWriting(path), -1);  // not while anyone reads
  zBin_Close(first);
  // One reader is still open, so closing the other must not release the pack.
  EXPECT_EQ(zBin_LockForWriting(path), -1);
  zBin_Close(second);

  const int writer = zBin_LockForWriting(path);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(zBin_Open(path, kPassword), nullptr);
  EXPECT_NE(std::system(list.c_str()), 0);
  EXPECT_EQ(zBin_LockForWriting(path), -1);
  // The lock lives as long as the returned descriptor, so closing that is how a writer gives the
  // pack back.
  close(writer);
  zBinReader* again = zBin_Open(path, kPassword);
  EXPECT_NE(again, nullptr);
  zBin_Close(again);
  // Locking a file that does not exist fails; it is not a way to create a pack.
  EXPECT_EQ(zBin_LockForWriting(dir_ + "none.zBin"), -1);
}

// ---- Damaged packs. The base pack is unprotected so that fields can be
// patched in place; the records sit right behind the 80-byte header.

struct Damage {
  const char* what;
  // Edits a private copy of the intact pack, so the cases do not affect one another.
  std::function<void(std::string&)> patch;
  // When this is false the remaining fields are not looked at.
  bool opens;
  int64_t count;     // when it opens
  int entry;         // entry checked, 1-based
  bool extracts;     // to memory
  int64_t error;     // after a failed extraction to memory
};

// Records have no index, so the position comes from walking over the packed sizes: record 1 starts
// at 80, and record 2 at 80 plus one record plus the first entry's data. The walk reads the bytes
// it is given, so a patch must compute its offset before altering a size on the way.
size_t Rec(int n, const std::string& bytes) {  // offset of record n (1-based)
  size_t pos = zBin_HeaderSize;
  for (int i = 1; i < n; ++i) pos += zBin_RecordSize + zBin_Load32(reinterpret_cast<const uint8_t*>(bytes.data()) + pos + zBin_RecPackedSize);
  return pos;
}
void Put32(std::string& b, size_t at, uint32_t v) { zBin_Store32(reinterpret_cast<uint8_t*>(b.data()) + at, v); }

TEST_F(ZBin, DamagedPacksFailCleanly) {
  std::vector<zBinWriteEntry> entries(2);
  entries[0].name = "a.bin";
  // The first entry also pushes the pack well past the minimum size, so the truncated cases reach
  // the checks on records and data instead of failing as short files.
  entries[0].content = Pseudorandom(9000, 1);  // incompressible: the data reaches past 8192
  entries[1].name = "b.txt";
  entries[1].content = "second entry";
  const std::string base = zBinWrite_Pack(entries, TestKey(false));

  // The count is a signed 16-bit little-endian number: ff ff reads as -1 and ff 7f as 32767. In
  // the size cases, error -3 stands for a size refused outright, -5 for data that cannot be read
  // or inflated, and -4 for data that inflates but misses its declared size or checksum. The text
  // of entry 2 has 12 bytes, so a declared 4 is too small for the stream (-5) and 20 is more than
  // it yields (-4).
  const Damage cases[] = {
      {"intact", [](std::string&) {}, true, 2, 2, true, 0},
      {"count 0", [](std::string& b) { b[zBin_HdrEntryCount] = 0; b[zBin_HdrEntryCount + 1] = 0; }, false, 0, 0, false, 0},
      {"negative count", [](std::string& b) { b[zBin_HdrEntryCount] = '\xff'; b[zBin_HdrEntryCount + 1] = '\xff'; }, true, -1, 1, false, 0},
      {"oversized count", [](std::string& b) { b[zBin_HdrEntryCount] = '\xff'; b[zBin_HdrEntryCount + 1] = 0x7f; }, true, 32767, 300, false, -3},
      {"truncated in data", [](std::string& b) { b.resize(Rec(1, b) + zBin_RecordSize + 8500); }, true, 2, 1, false, -5},
      {"truncated in record", [](std::string& b) { b.resize(Rec(2, b) + 100); }, true, 2, 2, false, -5},
      {"negative packed size", [](std::string& b) { Put32(b, Rec(2, b) + zBin_RecPackedSize, 0xFFFFFFF0u); }, true, 2, 2, false, -3},
      {"oversized packed size", [](std::string& b) { Put32(b, Rec(2, b) + zBin_RecPackedSize, 0x7FFFFFFFu); }, true, 2, 2, false, -5},
      {"unpacked size 0", [](std::string& b) { Put32(b, Rec(2, b) + zBin_RecUnpackedSize, 0); }, true, 2, 2, false, -3},
      {"negative unpacked size", [](std::string& b) { Put32(b, Rec(2, b) + zBin_RecUnpackedSize, 0x80000000u); }, true, 2, 2, false, -3},
      {"oversized unpacked size", [](std::string& b) { Put32(b, Rec(2, b) + zBin_RecUnpackedSize, 0x7FFFFFFFu); }, true, 2, 2, false, -3},
      {"unpacked size too small", [](std::string& b) { Put32(b, Rec(2, b) + zBin_RecUnpackedSize, 4); }, true, 2, 2, false, -5},
      {"unpacked size larger", [](std::string& b) { Put32(b, Rec(2, b) + zBin_RecUnpackedSize, 20); }, true, 2, 2, false, -4},
      {"crc altered", [](std::string& b) { b[Rec(2, b) + zBin_RecCrc32] ^= 1; }, true, 2, 2, false, -4},
      {"stream corrupted", [](std::string& b) { b[Rec(2, b) + zBin_RecordSize + 3] ^= 0x55; }, true, 2, 2, false, -5},
      {"stream header corrupted", [](std::string& b) { b[Rec(2, b) + zBin_RecordSize] = 0; }, true, 2, 2, false, -5},
      {"name without terminator",
       [](std::string& b) { std::memset(b.data() + Rec(2, b) + zBin_RecName, 'n', zBin_RecNameSize); }, true, 2, 2, true, 0},
      {"path without terminator",
       [](std::string& b) { std::memset(b.data() + Rec(2, b) + zBin_RecPath, 'p', zBin_RecPathSize); }, true, 2, 2, true, 0},
      {"password check without terminator",
       [](std::string& b) { std::memset(b.data() + zBin_HdrPasswordCheck, 'f', zBin_HdrPasswordCheckSize); }, false, 0, 0, false, 0},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = base;
    c.patch(bytes);
    if (bytes.size() < 8192) bytes.resize(8192, '\0');
    // The position in the table goes into the file name, so every case has a pack of its own.
    std::string path = Pack(bytes, std::string("d") + std::to_string(&c - cases) + ".zBin");
    zBinReader* r = zBin_Open(path, "");
    ASSERT_EQ(r != nullptr, c.opens);
    // Nothing more can be asked of a pack that was expected not to open.
    if (!r) continue;
    EXPECT_EQ(zBin_Count(r), c.count);
    auto data = zBin_ExtractToMemory(r, c.entry);
    EXPECT_EQ(data.has_value(), c.extracts);
    EXPECT_EQ(zBin_LastError(r), c.error);
    EXPECT_EQ(zBin_LastError(r), 0);  // read once, then cleared
    // Cases without an error code or a readable entry name are left out, since writing to disk
    // needs a name.
    if (!c.extracts && c.error != 0 && !zBin_EntryName(r, c.entry).empty()) {
      EXPECT_EQ(zBin_ExtractToFile(r, c.entry, dir_ + "x"), 0);
      // The two extractions report a content mismatch differently: -4 from memory becomes -1 for a
      // file, where -4 means that the target path was refused.
      EXPECT_EQ(zBin_LastError(r), c.error == -4 ? -1 : c.error);
    }
    // The other entries and every index stay harmless.
    for (int64_t i = -1; i <= std::min<int64_t>(zBin_Count(r), 50) + 1; ++i) {
      zBin_ExtractToMemory(r, i);
      zBin_EntryName(r, i);
    }
    zBin_Close(r);
  }
}

TEST_F(ZBin, NamesWithoutTerminatorAreNotFound) {
  std::vector<zBinWriteEntry> entries(1);
  entries[0].name = "x.txt";
  entries[0].content = "x";
  std::string bytes = zBinWrite_Pack(entries, TestKey(false));
  // Filling the whole field leaves no room for the closing zero byte.
  std::memset(bytes.data() + zBin_HeaderSize + zBin_RecName, 'n', zBin_RecNameSize);
  zBinReader* r = zBin_Open(Pack(bytes), "");
  ASSERT_NE(r, nullptr);
  // A name without an end reads as empty, so a search for the full run of letters finds nothing.
  // Its data can still be read by number, as the damaged-pack cases show.
  EXPECT_EQ(zBin_EntryName(r, 1), "");
  EXPECT_EQ(zBin_FindEntry(r, std::string(zBin_RecNameSize, 'n')), 0);
  EXPECT_EQ(zBin_ExtractToFile(r, 1, dir_ + "out"), 0);
  // The refusal comes before any folder is created.
  EXPECT_FALSE(fs::exists(dir_ + "out"));
  zBin_Close(r);
}

TEST_F(ZBin, EntriesThatWouldLeaveTheTargetFolderAreRefused) {
  struct Case {
    const char* path;
    // The cases cover parent steps with either separator, absolute paths in both styles, and
    // colons, which are refused in the path as well as in the name. The path "a/../../" begins
    // with a harmless folder, so looking at its start alone would not be enough.
    const char* name;
  } cases[] = {{"../", "evil.txt"},     {"a/../../", "evil.txt"}, {"..\\", "evil.txt"}, {"/tmp/", "evil.txt"},
               {"\\abs\\", "evil.txt"}, {"C:\\", "evil.txt"},     {"", "c:evil.txt"},   {"", ".."},
               {"sub/", "x:stream"}};
  std::vector<zBinWriteEntry> entries;
  for (const Case& c : cases) {
    zBinWriteEntry e;
    e.path = c.path;
    e.name = c.name;
    e.content = "evil";
    entries.push_back(e);
  }
  zBinReader* r = zBin_Open(Pack(zBinWrite_Pack(entries, TestKey())), kPassword);
  ASSERT_NE(r, nullptr);
  // The target lies two levels down, so a file written one or two levels too high would still land
  // below dir_, where the search at the end finds it.
  std::string target = dir_ + "target/inner/";
  fs::create_directories(target);
  for (int64_t i = 1; i <= zBin_Count(r); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(zBin_ExtractToFile(r, i, target), 0);
    EXPECT_EQ(zBin_LastError(r), -4);
  }
  // ExtractAll applies the same rule to each entry and counts none as written.
  EXPECT_EQ(zBin_ExtractAll(r, target, nullptr), 0);
  zBin_Close(r);
  // Nothing was written anywhere below the test folder.
  for (const auto& f : fs::recursive_directory_iterator(dir_)) EXPECT_FALSE(f.is_regular_file() && f.path().filename() != "p.zBin") << f.path();
}

// Links planted inside the target folder must not carry a write outside it.
TEST_F(ZBin, ExtractionNeverWritesThroughALink) {
  struct Case {
    const char* name;
    const char* entryPath;  // path + name of the entry
    // Prepares the target before extraction. The dangling link would create a new file outside if
    // it were followed. The named pipe must be refused without waiting, because opening a pipe for
    // writing normally blocks until someone reads it.
    std::function<void(const std::string& target, const std::string& outside)> plant;
  } cases[] = {
      {"linked sub-folder", "sub/evil.txt",
       [](const std::string& t, const std::string& o) { fs::create_directory_symlink(o, t + "sub"); }},
      {"linked folder deeper down", "a/b/c/evil.txt",
       [](const std::string& t, const std::string& o) {
         fs::create_directories(t + "a");
         fs::create_directory_symlink(o, t + "a/b");
       }},
      {"linked file", "evil.txt",
       [](const std::string& t, const std::string& o) { fs::create_symlink(o + "evil.txt", t + "evil.txt"); }},
      {"dangling link as the file", "evil.txt",
       [](const std::string& t, const std::string& o) { fs::create_symlink(o + "new.txt", t + "evil.txt"); }},
      {"named pipe as the file", "evil.txt",
       [](const std::string& t, const std::string&) { ASSERT_EQ(mkfifo((t + "evil.txt").c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = TempDir("link");
    const std::string target = base + "target/", outside = base + "outside/";
    fs::create_directories(target);
    fs::create_directories(outside);
    WriteFile(outside + "evil.txt", "precious");
    c.plant(target, outside);
    std::vector<zBinWriteEntry> entries(2);
    std::string full = c.entryPath;
    // Splits at the last slash: "a/b/c/evil.txt" gives "a/b/c/" and "evil.txt". Without a slash,
    // rfind returns npos and adding 1 wraps to 0, so the path is empty and the name is the whole
    // text.
    entries[0].path = full.substr(0, full.rfind('/') + 1);
    entries[0].name = full.substr(full.rfind('/') + 1);
    entries[0].content = "evil";
    entries[1].path = "plain/";
    entries[1].name = "ok.txt";
    entries[1].content = "fine";
    zBinReader* r = zBin_Open(Pack(zBinWrite_Pack(entries, TestKey())), kPassword);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(zBin_ExtractToFile(r, 1, target), 0);
    EXPECT_EQ(zBin_LastError(r), -4);
    // The harmless entry of the same pack is still written.
    EXPECT_EQ(zBin_ExtractAll(r, target, nullptr), 1);
    zBin_Close(r);
    EXPECT_EQ(ReadFile(target + "plain/ok.txt"), "fine");
    EXPECT_EQ(ReadFile(outside + "evil.txt"), "precious");
    std::vector<std::string> outsideFiles;
    // Checking the old content is not enough: the listing also catches a file newly created
    // outside, such as new.txt from the dangling link.
    for (const auto& f : fs::recursive_directory_iterator(outside)) outsideFiles.push_back(f.path().filename());
    EXPECT_EQ(outsideFiles, std::vector<std::string>{"evil.txt"});
  }
}

// A target folder that is itself a link is the caller's choice and is followed.
TEST_F(ZBin, TargetFolderGivenThroughALinkIsUsed) {
  fs::create_directories(dir_ + "real");
  fs::create_directory_symlink(dir_ + "real", dir_ + "alias");
  zBinReader* r = zBin_Open(Pack(zBinWrite_Pack(SampleEntries(), TestKey())), kPassword);
  ASSERT_NE(r, nullptr);
  // Links are refused only below the folder the caller names.
  EXPECT_EQ(zBin_ExtractToFile(r, 3, dir_ + "alias"), 1);
  zBin_Close(r);
  EXPECT_EQ(ReadFile(dir_ + "real/sub/inner/deep.txt"), "nested");
}

// A declared size is only a claim: memory follows the data that inflates, and
// sizes beyond any real entry are refused at once.
TEST_F(ZBin, FalseSizesCostNoMemory) {
  constexpr int64_t kMB = 1 << 20;
  const std::string content = Pseudorandom(200 * 1024, 7);
  struct Case {
    const char* name;
    std::string packed;  // the entry's data as stored
    int64_t declared;    // UnpackedSize written into the record
    int64_t error;
  } cases[] = {
      {"valid stream, size far too large", zBinWrite_Compress(content), 200 * kMB, -4},
      {"junk, size far too large", Pseudorandom(200 * 1024, 8), 200 * kMB, -5},
      {"size above the entry maximum", zBinWrite_Compress(content), zBin_MaxEntrySize + 1, -3},
  };
  struct rusage before;
  getrusage(RUSAGE_SELF, &before);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zBinWriteEntry e;
    e.name = "big.bin";
    e.content = content;
    // The pack is put together by hand so that the stored data can be junk and the declared size
    // can differ from what the data inflates to.
    std::string bytes = zBinWrite_Header("", 1) + zBinWrite_Record(e, static_cast<int32_t>(c.packed.size())) + c.packed;
    Put32(bytes, zBin_HeaderSize + zBin_RecUnpackedSize, static_cast<uint32_t>(c.declared));
    zBinReader* r = zBin_Open(Pack(bytes), "");
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(zBin_ExtractToMemory(r, 1).has_value());
    EXPECT_EQ(zBin_LastError(r), c.error);
    EXPECT_EQ(zBin_ExtractToFile(r, 1, dir_ + "out"), 0);
    zBin_Close(r);
  }
  struct rusage after;
  getrusage(RUSAGE_SELF, &after);
  // On Linux ru_maxrss is the process's peak in KiB and never falls, so the difference shows
  // growth beyond the earlier peak. The limit of 64 MiB is far below the 200 MiB that two of the
  // cases declare, so reserving and filling the declared size would exceed it.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "peak grew by " << (after.ru_maxrss - before.ru_maxrss) << " KiB";
}

TEST(ZBinDigest, KnownValues) {
  EXPECT_EQ(zBin_MemoryMD5("abc", 3), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(zBin_MemorySHA1("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // This is the usual check value of CRC-32 for these nine digits.
  EXPECT_EQ(zBin_MemoryCRC32("123456789", 9), 0xCBF43926u);
  std::string d = TempDir("md5");
  WriteFile(d + "f", "abc");
  EXPECT_EQ(zBin_FileMD5(d + "f"), "900150983cd24fb0d6963f7d28e17f72");
  // A file that cannot be read gives an empty digest, which no real file can have.
  EXPECT_EQ(zBin_FileMD5(d + "missing"), "");
}

TEST(ZBinDigest, KeyIsPasswordPlusFillerCutTo32) {
  zBinKey key;
  ASSERT_TRUE(zBin_MakeKey("1234567", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", key));
  // The 7 digits leave room for 25 of the filler's 32 characters, so the key ends at Y.
  EXPECT_EQ(std::string(key.begin(), key.end()), "1234567ABCDEFGHIJKLMNOPQRSTUVWXY");
  // An empty password is no obstacle by itself, but five characters of filler cannot fill a
  // 32-byte key.
  EXPECT_FALSE(zBin_MakeKey("", "short", key));
  uint8_t small[15] = {};
  // Ciphertext stealing needs at least one whole AES block of 16 bytes, so 15 bytes are refused.
  EXPECT_EQ(zBin_DecryptRecord(small, sizeof(small), "1234567ABCDEFGHIJKLMNOPQRSTUVWXY"), nullptr);
}

// ---- The record cipher against OpenSSL's own command line tool.

std::string RunCapture(const std::string& cmd, int* status) {
  std::string out;
  // Only standard output is captured, so commands that may complain redirect their errors
  // themselves. The status comes from pclose, and the callers only compare it with 0.
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    *status = -1;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
  *status = pclose(p);
  return out;
}

TEST(ZBinCipher, RecordCipherMatchesOpenSslCts) {
  UseTestConfig();
  std::string d = TempDir("ossl");
  // The record's 238 bytes are 14 whole blocks and 14 bytes more, so the stealing of the last
  // block is really exercised.
  std::string plain = Pseudorandom(zBin_RecordSize, 7);
  WriteFile(d + "plain", plain);
  zBinKey key;
  ASSERT_TRUE(zBin_MakeKey(kPassword, kFiller, key));
  std::string keyHex;
  for (uint8_t b : key) {
    char h[3];
    std::snprintf(h, sizeof(h), "%02x", b);
    keyHex += h;
  }
  int status = 0;
  std::string openssl = RunCapture("openssl enc -aes-256-cbc-cts -nopad -K " + keyHex + " -iv " + kIvHex + " -in " +
                                       d + "plain 2>/dev/null",
                                   &status);
  if (status != 0 || openssl.size() != plain.size()) GTEST_SKIP() << "openssl lacks aes-256-cbc-cts";
  // OpenSSL writes the partial block before the final full one; packs the other way round.
  std::string expected = openssl.substr(0, 208) + openssl.substr(222, 16) + openssl.substr(208, 14);

  zBinIv iv;
  ASSERT_TRUE(zBin_ParseIv(kIvHex, iv));
  std::string ours = plain;
  ASSERT_TRUE(zBin_CipherRecord(reinterpret_cast<uint8_t*>(ours.data()), ours.size(), key, iv, true));
  EXPECT_EQ(ours, expected);

  // And the reader's decryption undoes OpenSSL's output, through the configured IV.
  std::string back = expected;
  // The reader is given 7 + 32 = 39 characters and cuts them to the 32-byte key itself. The IV is
  // not passed in, which is why UseTestConfig has to come first.
  ASSERT_NE(zBin_DecryptRecord(reinterpret_cast<uint8_t*>(back.data()), back.size(),
                               std::string(kPassword) + kFiller),
            nullptr);
  EXPECT_EQ(back, plain);

  // Whole blocks only: plain CBC.
  std::string blocks = plain.substr(0, 224);
  WriteFile(d + "plain2", blocks);
  std::string cbc = RunCapture("openssl enc -aes-256-cbc -nopad -K " + keyHex + " -iv " + kIvHex + " -in " + d + "plain2", &status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(zBin_CipherRecord(reinterpret_cast<uint8_t*>(cbc.data()), cbc.size(), key, iv, false));
  EXPECT_EQ(cbc, blocks);
}

// ---- The zbin tool.

TEST(ZBinTool, RoundTripsAFolder) {
  std::string conf = UseTestConfig();
  std::string d = TempDir("tool");
  std::string src = d + "src/";
  WriteFile(src + "version", "1765432100");
  WriteFile(src + "b.json", "[]");
  WriteFile(src + "a.json", std::string(20000, 'a'));
  WriteFile(src + "help/en_1.html", "<p>\xc3\xa4</p>");
  // Names the entries that come first in the pack. The listing below shows the rest after them and
  // does not show this file as an entry.
  WriteFile(src + ".order", "version\nb.json\n");
  int status = 0;
  RunCapture(std::string(TC_ZBIN) + " write " + d + "out.zBin " + src, &status);
  ASSERT_EQ(status, 0);
  // The 20000 equal letters compress to very little, so the pack reaches this size only because
  // the writer fills it up to the reader's minimum.
  EXPECT_GE(fs::file_size(d + "out.zBin"), 8192u);
  std::string list = RunCapture(std::string(TC_ZBIN) + " list " + d + "out.zBin", &status);
  ASSERT_EQ(status, 0);
  char crcA[9], crcH[9];
  std::snprintf(crcA, sizeof(crcA), "%08x", zBin_MemoryCRC32(std::string(20000, 'a').data(), 20000));
  std::snprintf(crcH, sizeof(crcH), "%08x", zBin_MemoryCRC32("<p>\xc3\xa4</p>", 9));
  // Each line holds name, folder, unpacked size and checksum, separated by tabs; a file at the top
  // level has an empty folder. The size counts bytes, so the page with one two-byte letter is 9
  // long.
  EXPECT_EQ(list, std::string("version\t\t10\t") + [] {
    char c[9];
    std::snprintf(c, sizeof(c), "%08x", zBin_MemoryCRC32("1765432100", 10));
    return std::string(c);
  }() + "\nb.json\t\t2\t" + [] {
    char c[9];
    std::snprintf(c, sizeof(c), "%08x", zBin_MemoryCRC32("[]", 2));
    return std::string(c);
  }() + "\na.json\t\t20000\t" + crcA + "\nen_1.html\thelp/\t9\t" + crcH + "\n");
  EXPECT_EQ(RunCapture(std::string(TC_ZBIN) + " extract " + d + "out.zBin a.json", &status), std::string(20000, 'a'));
  EXPECT_EQ(status, 0);
  // The file is asked for by its name alone, without the help/ folder it is stored under.
  EXPECT_EQ(RunCapture(std::string(TC_ZBIN) + " extract " + d + "out.zBin en_1.html", &status), "<p>\xc3\xa4</p>");
  RunCapture(std::string(TC_ZBIN) + " extract " + d + "out.zBin nothing 2>/dev/null", &status);
  EXPECT_NE(status, 0);

  // The pack is protected with the configured values: the reader opens it.
  zBinReader* r = zBin_Open(d + "out.zBin", kPassword);
  ASSERT_NE(r, nullptr);
  // A filled password check in the header shows that the tool took the password from the
  // configuration, as none was given on its command line.
  EXPECT_FALSE(r->header.PasswordCheck.empty());
  zBin_Close(r);
}

}  // namespace
