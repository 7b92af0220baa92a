#pragma once
// For targets whose reader takes a path: the input goes to one file per
// fuzzing process, made the first time and removed when the process ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

inline const std::string& WriteFuzzInput(const char* stem, const char* extension, const uint8_t* data, size_t size) {
  static const std::string path = std::string("/tmp/") + stem + "_" + std::to_string(getpid()) + extension;
  static const bool removedAtExit = std::atexit([] { std::remove(path.c_str()); }) == 0;
  (void)removedAtExit;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}
