#pragma once
// A fresh temporary folder for one test, unique per process and test, with the
// site configuration read and the global records built anew.
#include "foundation/SiteConfig.h"
#include "core/GlobalRecords.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

struct TempDataDir {
  std::filesystem::path root;

  // An empty folder "<tmp>/tc_<tag>_<pid>_<n>".
  void Create(const std::string& tag) {
    static int counter = 0;
    static const std::filesystem::path systemTemp = std::filesystem::temp_directory_path();
    root = systemTemp / ("tc_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }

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
