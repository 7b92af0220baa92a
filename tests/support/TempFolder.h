#pragma once
// Temporary names of this test process: runs of the suite in parallel never
// meet, and tests of the lowest layers use them without the global records.
#include <unistd.h>

#include <filesystem>
#include <string>

// "<tmp>/<name>.<pid>": a path of this process; the caller creates and removes it.
inline std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "." + std::to_string(::getpid()))).string();
}

// A new empty folder "<tmp>/tc_<tag>_<pid>_<n>", unique within the process too.
inline std::filesystem::path MakeTempFolder(const std::string& tag) {
  static int counter = 0;
  static const std::filesystem::path systemTemp = std::filesystem::temp_directory_path();
  std::filesystem::path root =
      systemTemp / ("tc_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  return root;
}
