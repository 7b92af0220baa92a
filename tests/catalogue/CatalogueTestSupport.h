#pragma once
// A fresh data folder with copies of the sample packs for each test.
#include "../fixtures/sample-data/SamplePacks.h"
#include "catalogue/Catalogue.h"
#include "foundation/DataPackReader.h"
#include "foundation/SiteConfig.h"
#include "core/GlobalRecords.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cattest {

namespace fs = std::filesystem;

inline const std::string Conf = TC_SOURCE_DIR "/trophycheck.conf.sample";

// Sample packs built once per test program; tests work on copies.
inline const fs::path& SharedPacks() {
  struct Dir {
    fs::path path = fs::temp_directory_path() / ("tc_catalogue_packs_" + std::to_string(::getpid()));
    Dir() {
      fs::remove_all(path);
      if (!BuildSamplePacks(path.string(), TC_ZBIN, Conf)) ADD_FAILURE() << "sample packs not built";
    }
    ~Dir() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  static Dir dir;
  return dir.path;
}

// Flips one bit of the file in place.
inline void FlipBitAt(const std::string& path, int64_t at) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  char byte = 0;
  f.seekg(at);
  f.get(byte);
  f.seekp(at);
  f.put(static_cast<char>(byte ^ 0x10));
}

// The record of a pack's entry (index 0: the last one).
inline zBinEntry PackEntry(const std::string& path, const char* name) {
  zBinReader* r = zBin_Open(path, DataPackPassword());
  EXPECT_NE(r, nullptr) << path;
  if (!r) return {};
  const int64_t index = *name ? zBin_FindEntry(r, name) : zBin_Count(r);
  EXPECT_GT(index, 0) << name;
  const zBinEntry e = index > 0 ? r->entries[static_cast<size_t>(index - 1)] : zBinEntry{};
  zBin_Close(r);
  return e;
}

struct DataFolderTest : ::testing::Test {
  TempDataDir dir;
  fs::path root;
  void SetUp() override {
    dir.Create("catalogue");
    root = dir.root;
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    dir.Load(Conf);
    Catalogue_Hooks = CatalogueHooks{};
  }
  void TearDown() override { dir.Stop(); }
  void CopySamplePacks() {
    for (const char* p : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"})
      fs::copy_file(SharedPacks() / p, Paths->DataDir + p, fs::copy_options::overwrite_existing);
  }
};

}  // namespace cattest
