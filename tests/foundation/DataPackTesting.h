/*
 * Gives data pack tests a folder of their own, a site configuration with fixed key material, and
 * whole-file reads and writes that keep bytes as they are. UseTestConfig has to run before code
 * that takes the IV or filler from the configuration. TestKey is built from the same constants, so
 * packs written with it open under that configuration.
 */
#pragma once
// Test helpers for data packs: a private configuration and temp folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../tools/DataPackWriter.h"
#include "foundation/SiteConfig.h"

namespace zbintest {

inline const char* kPassword = "7654321";
inline const char* kFiller = "Tq3LmZ8rWv1Kx6Nc9Pb2Hs5Jd4Fg7Ya0";
inline const char* kIvHex = "00112233445566778899aabbccddeeff";

// A fresh folder below the test temp dir.
inline std::string TempDir(const std::string& tag) {
  // The process id and the counter keep folders apart, even when a tag repeats or test programs
  // run side by side.
  static int n = 0;
  std::string d = testing::TempDir() + "tc_zbin_" + std::to_string(getpid()) + "_" + tag + "_" + std::to_string(++n) + "/";
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// Writes the test configuration, makes it current and exports it for tools.
inline std::string UseTestConfig() {
  std::string path = TempDir("conf") + "trophycheck.conf";
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // reload reads it.
  std::ofstream(path) << "{\"DataPackPassword\":\"" << kPassword << "\",\"DataPackKeyFiller\":\"" << kFiller
                      << "\",\"DataPackIv\":\"" << kIvHex << "\"}";
  EXPECT_TRUE(SiteConfig_Reload(path));
  setenv("TROPHYCHECK_CONF", path.c_str(), 1);
  return path;
}

inline zBinWriteKey TestKey(bool protect = true) {
  zBinWriteKey k;
  if (protect) {
    k.password = kPassword;
    k.filler = kFiller;
    EXPECT_TRUE(zBin_ParseIv(kIvHex, k.iv));
  }
  return k;
}

inline void WriteFile(const std::string& path, const std::string& data) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream o(path, std::ios::binary | std::ios::trunc);
  o.write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace zbintest
