// Read-only connections that read a database file through its shared map: the
// file is mapped once however many connections read it, their pages come from
// that map, and each read shows the file as it is now (rows written after the
// map was made, past its end or inside it, and a file without a map alike).
#include "EvalTestEnv.h"
#include "evaluation/SharedFileMap.h"

using namespace evaltest;

namespace {

struct SharedFileMapTest : ::testing::Test {
  fs::path dir, file;
  sqlite3* writer = nullptr;
  std::vector<sqlite3*> readers;

  void SetUp() override {
    dir = fs::temp_directory_path() / ("tc-shared-map-" + std::to_string(getpid()));
    fs::create_directories(dir);
    file = dir / "check.db3";
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    Exec(writer, "PRAGMA page_size = 8192; CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)");
    Insert(1, 4000);
  }
  void TearDown() override {
    for (sqlite3* r : readers) sqlite3_close(r);
    sqlite3_close(writer);
    fs::remove_all(dir);
  }
  static void Exec(sqlite3* db, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  void Insert(int from, int to) {
    Exec(writer, "WITH RECURSIVE n(x) AS (SELECT " + std::to_string(from) + " UNION ALL SELECT x + 1 FROM n WHERE x < " +
                     std::to_string(to) + ") INSERT INTO t SELECT x, printf('%0300d', x) FROM n");
  }
  // A reader as the read-ahead opens one: read-only, memory-mapped reads.
  sqlite3* Reader(const char* vfs) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, vfs), SQLITE_OK);
    readers.push_back(db);
    Exec(db, "PRAGMA mmap_size = 2147418112");
    return db;
  }
  // Every row's text, summed up: the whole table is read.
  static std::string Digest(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, "SELECT count(*), sum(k), sum(CAST(v AS INTEGER)), sum(length(v)) FROM t", -1, &st,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      for (int c = 0; c < 4; ++c) out += std::to_string(sqlite3_column_int64(st, c)) + " ";
    sqlite3_finalize(st);
    return out;
  }
};

TEST_F(SharedFileMapTest, ReadersOfAFileShareOneMapOfIt) {
  // SQLite's own map: one per reader, each holding the pages it read.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Digest(Reader(nullptr)), Digest(writer));
  EXPECT_EQ(MapsOf(file.string()).size(), 3u);
  for (sqlite3* r : readers) sqlite3_close(r);
  readers.clear();
  ASSERT_TRUE(MapsOf(file.string()).empty());

  SharedFileMap* map = SharedFileMap_Open(file.string());
  ASSERT_NE(map, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Digest(Reader(SharedFileMap_Vfs())), Digest(writer));
  const std::vector<long> maps = MapsOf(file.string());
  ASSERT_EQ(maps.size(), 1u);
  // The pages were read from it, not copied in by read calls.
  EXPECT_GT(maps[0], static_cast<long>(fs::file_size(file) / 1024 / 2));
  for (sqlite3* r : readers) sqlite3_close(r);
  readers.clear();
  SharedFileMap_Close(map);
  EXPECT_TRUE(MapsOf(file.string()).empty());
}

TEST_F(SharedFileMapTest, ReadersSeeTheFileAsItIsNow) {
  struct Case {
    const char* name;
    bool mapped;
    bool resized;  // the file grows or shrinks past what was mapped
    void (*change)(SharedFileMapTest&);
  };
  const Case cases[] = {
      {"rows added past the mapped end", true, true, [](SharedFileMapTest& t) { t.Insert(4001, 9000); }},
      {"rows changed inside the map", true, false,
       [](SharedFileMapTest& t) { Exec(t.writer, "UPDATE t SET v = printf('%0300d', k * 7) WHERE k % 3 = 0"); }},
      {"rows deleted, the file smaller", true, true,
       [](SharedFileMapTest& t) { Exec(t.writer, "DELETE FROM t WHERE k > 1000; VACUUM"); }},
      {"a file without a map", false, true, [](SharedFileMapTest& t) { t.Insert(4001, 5000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    readers.clear();
    SetUp();
    SharedFileMap* map = c.mapped ? SharedFileMap_Open(file.string()) : nullptr;
    ASSERT_EQ(map != nullptr, c.mapped);
    sqlite3* reader = Reader(SharedFileMap_Vfs());
    EXPECT_EQ(Digest(reader), Digest(writer));
    const auto size = fs::file_size(file);
    c.change(*this);
    EXPECT_EQ(fs::file_size(file) != size, c.resized);
    EXPECT_EQ(Digest(reader), Digest(writer));
    EXPECT_EQ(Digest(Reader(SharedFileMap_Vfs())), Digest(writer));
    for (sqlite3* r : readers) sqlite3_close(r);
    readers.clear();
    SharedFileMap_Close(map);
  }
}

}  // namespace
