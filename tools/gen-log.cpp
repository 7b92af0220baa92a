// Writes a generated ADIF log of N contacts (the benchmarks' and golden tests' log).
//
//   gen-log N FILE
#include "LogGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  char* end = nullptr;
  const long n = argc == 3 ? std::strtol(argv[1], &end, 10) : -1;
  if (argc != 3 || end == argv[1] || *end != '\0' || n < 0 || n > 100000000) {
    std::fprintf(stderr, "usage: gen-log N FILE  (0 <= N <= 100000000)\n");
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  loggen::WriteLog(out, static_cast<int>(n));
  out.close();
  if (!out) {
    std::fprintf(stderr, "gen-log: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
