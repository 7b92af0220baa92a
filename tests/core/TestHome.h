#pragma once
// A private home for one test: XDG folders, site configuration and the key of
// protected profile values (kept in the config folder) all point into a fresh temporary folder, and the
// data records are built anew.
#include "TempDataDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

struct TestHome {
  std::filesystem::path root;

  TempDataDir dir;

  void Start() {
    dir.Create("home");
    root = dir.root;
    std::filesystem::create_directories(root / "home");
    std::filesystem::create_directories(root / "temp");
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("TMPDIR", (root / "temp").c_str(), 1);
    const std::string conf = dir.WriteConf(R"({"RetiredAppServerHost":"retired.example.invalid",)"
                                           R"("DefaultAppServerHost":"default.example.invalid",)"
                                           R"("DonationUrl":"https://donate.example.invalid/",)"
                                           R"("ApplicationServerHosts":["127.0.0.1:9"],"NetConnectTimeoutMs":2000,)"
                                           R"("SupportMailAddress":"support@example.invalid"})");
    setenv("TROPHYCHECK_CONF", conf.c_str(), 1);
    dir.Load(conf);
  }

  void Stop() {
    unsetenv("TMPDIR");
    dir.Stop();
  }
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
