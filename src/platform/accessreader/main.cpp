// trophycheck-access-reader: reads an Access file for the file source
// (platform/DataSource.cpp), which starts it with bounds for each file, so
// that libmdb looping or taking memory on a damaged file ends here and not in
// the program.
//   trophycheck-access-reader tables FILE          the user tables, each ended by a NUL
//   trophycheck-access-reader copy FILE [TABLE...]  the tables as one SQLite database image
// The answer goes to descriptor 3; exit 0 with the answer, 2 with the message
// of a file that cannot be read, 1 on a wrong call.
#include "platform/AccessFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

bool WriteAll(const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(3, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int Refused(const std::string& error) { return WriteAll(error.data(), error.size()) ? 2 : 1; }

bool TablesCopied(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  const bool any = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema", -1, &st, nullptr) == SQLITE_OK &&
                   sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  return any;
}

int Copy(const std::string& path, const std::vector<std::string>& tables) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) return Refused("The Access file " + path + " cannot be read: out of memory.");
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  std::string error;
  const bool ok = AccessFile_Copy(db, path, tables, error);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  int rc = 1;
  if (!ok) {
    rc = Refused(error);
  } else if (!TablesCopied(db)) {
    rc = 0;  // no table of the file was asked for: an empty answer
  } else {
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(db, "main", &size, 0);
    rc = image && WriteAll(image, static_cast<size_t>(size)) ? 0 : 1;
    sqlite3_free(image);
  }
  sqlite3_close(db);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  const std::string mode = argv[1], path = argv[2];
  if (mode == "copy") return Copy(path, std::vector<std::string>(argv + 3, argv + argc));
  if (mode != "tables") return 1;
  std::vector<std::string> tables;
  std::string error;
  if (!AccessFile_Tables(path, tables, error)) return Refused(error);
  for (const std::string& t : tables)
    if (!WriteAll(t.c_str(), t.size() + 1)) return 1;
  return 0;
}
