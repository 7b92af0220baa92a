#pragma once
#include <ctime>
#include <string>

// The local date dayOffset days from now as yyyymmdd.
inline std::string LocalDate(int dayOffset) {
  time_t t = time(nullptr) + dayOffset * 86400;
  struct tm tmv {};
  localtime_r(&t, &tmv);
  char buf[16];
  strftime(buf, sizeof buf, "%Y%m%d", &tmv);
  return buf;
}
