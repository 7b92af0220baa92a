/*
 * Builds the SQL text for per-band flag columns and for the sums over them. Both name a column as
 * prefix plus band digits, so a sum view finds its flags only when it is given the same prefix.
 */
#include "checkdb/FamilyBands.h"

#include <utility>

std::string BandDigits(std::string_view band) { return std::string(band.substr(0, band.size() - 1)); }

SqlPiece BandFlags(std::string_view prefix, Bands bands) {
  std::string s;
  for (const char* b : bands) {
    if (!s.empty()) s += ',';
    s.append("case when band = '").append(b).append("' then '1' else '0' end as ").append(prefix).append(BandDigits(b));
  }
  return SqlFixed(s);
}

SqlPiece FlagSums(std::string_view prefix, Bands bands, bool capped) {
  std::string s;
  for (const char* b : bands) {
    const std::string c = std::string(prefix) + BandDigits(b);
    if (!s.empty()) s += ',';
    // A sum of 9 comes out as 6, under the flag column's own name.
    if (capped)
      s.append("case when sum(").append(c).append(")>6 then 6 else sum(").append(c).append(") end as ").append(c);
    else
      s.append("sum(").append(c).append(") as ").append(c);
  }
  return SqlFixed(s);
}

ViewRow BandMatrixRow(const char* code, SqlPiece flags) {
  return {.code = code, .form = ClauseAnd, .slots = {{"flags", std::move(flags)}}};
}
