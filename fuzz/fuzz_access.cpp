// libFuzzer target: the Access path on any bytes. The file source lists the
// tables and copies them through the Access reader program with its bounds; it
// must end with a copy or a message. The mutator cuts inputs as often as it
// changes them: a cut file is the common damage.
//
// The reader program inherits the sanitizers' settings with a report file: a
// report of our code there fails the run; libmdb reading outside its page (a
// SEGV inside the library) is what the separate process contains.
#include "platform/DataSource.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

struct FuzzFolder {
  std::string dir, file, reports;
  FuzzFolder() {
    char tmpl[] = "/tmp/fuzz-access-XXXXXX";
    dir = mkdtemp(tmpl);
    file = dir + "/log.mdb";
    reports = dir + "/report";
    const std::string options = "log_path=" + reports + ":abort_on_error=1:detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    setenv("UBSAN_OPTIONS", ("print_stacktrace=1:halt_on_error=1:" + options).c_str(), 1);
  }
  // Gone at a clean end; an abort leaves the input that failed.
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const FuzzFolder& Folder() {
  static FuzzFolder f;
  return f;
}

// A sanitizer report of the reader program: a fault of our code ends the run.
void CheckReports() {
  for (const auto& e : std::filesystem::directory_iterator(Folder().dir)) {
    if (e.path().filename().string().rfind("report", 0) != 0) continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(e.path());
    const size_t frame = text.find("#0 ");
    const size_t line = text.find('\n', frame);
    const bool inLibmdb = text.find("AddressSanitizer: SEGV") != std::string::npos && frame != std::string::npos &&
                          text.substr(frame, line - frame).find("libmdb") != std::string::npos;
    if (!inLibmdb) {
      std::fputs(text.c_str(), stderr);
      std::abort();
    }
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  if (size > 1 && seed % 2 == 0) {
    // A cut at a page (2 or 4 KB) or anywhere.
    const size_t at = (seed >> 1) % size;
    const size_t page = seed % 4 == 0 ? 4096 : 2048;
    return (seed >> 3) % 2 ? at : std::max<size_t>(at / page * page, 1);
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFolder& f = Folder();
  {
    std::ofstream out(f.file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  FileSourceWatch watch;
  watch.time = std::chrono::seconds(20);
  std::string error;
  const std::vector<std::string> tables = FileSourceTables(f.file, error, watch);
  CheckReports();
  if (!error.empty()) return 0;
  sqlite3* db = OpenFileSource(f.file, tables, error, watch);
  CheckReports();
  if (!db && error.empty()) std::abort();  // a failure without its message
  if (db) {
    // Every copied table reads back whole.
    for (const std::string& t : tables) {
      std::string sql = "SELECT * FROM \"";
      for (char c : t) sql += c == '"' ? std::string("\"\"") : std::string(1, c);
      sql += "\"";
      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
  }
  CloseFileSource(db);
  return 0;
}
