#pragma once
// A fresh temporary folder for one test, unique per process and test, with the
// site configuration read and the global records built anew.
#include "foundation/SiteConfig.h"
#include "core/GlobalRecords.h"
#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

struct TempDataDir {
  std::filesystem::path root;

  // An empty folder "<tmp>/tc_<tag>_<pid>_<n>".
  void Create(const std::string& tag) { root = MakeTempFolder(tag); }

  // A site configuration with this text in the folder; returns its path.
  std::string WriteConf(const std::string& text) const {
    const std::string conf = (root / "trophycheck.conf").string();
    std::ofstream(conf) << text;
    return conf;
  }

  // Reads conf and builds the records; the records take their folders from the
  // environment, so a test sets that up between Create and Load.
  void Load(const std::string& conf) const {
    SiteConfig_Reload(conf);
    CreateDataRecords();
  }

  void Start(const std::string& tag, const std::string& conf) {
    Create(tag);
    Load(conf);
  }

  void Stop() const {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};
