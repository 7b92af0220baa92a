#pragma once
// A throw-away MariaDB server for the tests that talk MySQL (scripts/mariadb-start):
// started once per test program on 127.0.0.1, stopped when the program ends.
#include <gtest/gtest.h>
#include <mysql.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

namespace testdb {

struct MariaDbServer {
  int port = 0;
  std::string dir, skipReason, readerUser = "reader", readerPassword;

  ~MariaDbServer() {
    if (!dir.empty()) std::system(("'" TC_SOURCE_DIR "/scripts/mariadb-stop' '" + dir + "'").c_str());
  }
  void Start() {
    // With this process as its owner the server stops even when no destructor runs.
    // One installed data folder per build folder, copied for each test program's server.
    FILE* p = popen(("TC_MARIADB_TEMPLATE='" TC_TOOLS_DIR "/mariadb-template' '" TC_SOURCE_DIR "/scripts/mariadb-start' " +
                     std::to_string(getpid()) + " 2>&1")
                        .c_str(),
                    "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int status = p ? pclose(p) : -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
      skipReason = "MariaDB server not installed (Debian package mariadb-server): " + out;
      return;
    }
    std::istringstream(out) >> port >> dir;
    if (status != 0 || port <= 0) {
      skipReason.clear();
      dir.clear();
      port = 0;
      ADD_FAILURE() << "the test MariaDB server did not start: " << out;
      return;
    }
    std::random_device rd;
    for (int i = 0; i < 20; ++i) readerPassword += "abcdefghijkmnopqrstuvwxyz23456789"[rd() % 33];
    Admin("CREATE USER 'reader'@'127.0.0.1' IDENTIFIED BY '" + readerPassword + "'; GRANT SELECT ON *.* TO 'reader'@'127.0.0.1';");
  }
  // Runs statements as the server's administrator; the test fails on an error.
  void Admin(const std::string& sql) {
    MYSQL* m = mysql_init(nullptr);
    ASSERT_TRUE(mysql_real_connect(m, "127.0.0.1", "root", "", nullptr, port, nullptr, CLIENT_MULTI_STATEMENTS))
        << mysql_error(m);
    int rc = mysql_real_query(m, sql.data(), sql.size());
    while (rc == 0) {
      if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
      rc = mysql_next_result(m);
    }
    const std::string error = rc > 0 ? mysql_error(m) : "";
    mysql_close(m);
    ASSERT_EQ(error, "") << sql.substr(0, 300);
  }
};

// The one server of this test program.
inline MariaDbServer& TestMariaDb() {
  static MariaDbServer server;
  static bool started = false;
  if (!started) {
    started = true;
    server.Start();
  }
  return server;
}

}  // namespace testdb

#define TC_NEED_MARIADB()                                                    \
  do {                                                                      \
    if (!testdb::TestMariaDb().skipReason.empty())                       \
      GTEST_SKIP() << testdb::TestMariaDb().skipReason;                  \
    ASSERT_GT(testdb::TestMariaDb().port, 0);                            \
  } while (0)
