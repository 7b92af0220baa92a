#pragma once
// A deterministic ADIF log of N contacts, for benchmarks and regression tests.
// The same N always gives the same bytes (fixed xorshift seed), so timings and
// stored results of different builds stay comparable.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>

namespace loggen {

// Common prefixes of real logs; the digit and suffix vary with the contact.
inline constexpr const char* kPrefixes[] = {"DL", "F",  "G",  "I",  "EA", "OK", "SP", "HA", "UA", "RA9", "JA", "BY",
                                            "VK", "ZL", "ZS", "PY", "LU", "K",  "W",  "N",  "VE", "VY1", "VE8", "OH",
                                            "SM", "LA", "OZ", "ON", "PA", "OE", "HB9", "S5", "9A", "YO", "LZ", "SV",
                                            "4X", "A6", "HS", "DU", "YB", "VU", "5B", "CN", "CT", "EI", "GM", "TF"};
inline constexpr const char* kBands[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"};
inline constexpr const char* kModes[] = {"PSK31", "FT8", "FT8", "CW", "FT4", "RTTY", "PSK63", "FT8", "CW", "PSK31"};

inline void WriteLog(std::ostream& out, int contacts) {
  out << "Generated log <EOH>\n";
  uint64_t x = 88172645463325252ull;
  auto next = [&] {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    return x;
  };
  char rec[512];
  for (int i = 0; i < contacts; ++i) {
    const uint64_t r = next();
    const char* pfx = kPrefixes[r % std::size(kPrefixes)];
    // About 20,000 distinct stations, as in a large real log.
    const int station = static_cast<int>((r >> 8) % 20000);
    std::string call = std::string(pfx) + std::to_string(station % 10) + static_cast<char>('A' + station / 10 % 26) +
                       static_cast<char>('A' + station / 260 % 26) + static_cast<char>('A' + station / 6760 % 26);
    const int year = 2010 + static_cast<int>((r >> 20) % 15);
    const int month = 1 + static_cast<int>((r >> 24) % 12), day = 1 + static_cast<int>((r >> 28) % 28);
    const int hh = static_cast<int>((r >> 33) % 24), mm = static_cast<int>((r >> 38) % 60);
    std::string grid;
    if ((r >> 44) % 3 == 0) {
      grid += static_cast<char>('A' + (r >> 46) % 18);
      grid += static_cast<char>('A' + (r >> 50) % 18);
      grid += std::to_string((r >> 54) % 10) + std::to_string((r >> 58) % 10);
    }
    const char* band = kBands[(r >> 40) % 10];
    const char* mode = kModes[(r >> 36) % 10];
    int n = std::snprintf(rec, sizeof rec,
                          "<CALL:%zu>%s <QSO_DATE:8>%04d%02d%02d <TIME_ON:4>%02d%02d <BAND:%zu>%s <MODE:%zu>%s ",
                          call.size(), call.c_str(), year, month, day, hh, mm, std::strlen(band), band,
                          std::strlen(mode), mode);
    if (!grid.empty()) n += std::snprintf(rec + n, sizeof rec - n, "<GRIDSQUARE:4>%s ", grid.c_str());
    out.write(rec, n);
    out << "<EOR>\n";
  }
}

}  // namespace loggen
