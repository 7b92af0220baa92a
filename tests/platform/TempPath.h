#pragma once
// A temporary path of this test process: runs of the suite in parallel never meet.
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()))).string();
}
