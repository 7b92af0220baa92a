#pragma once
// dBase logbooks written by the tests (shapelib writes them): Hamlog32 tables
// and tables of any fields.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dbasefiles {

// One Hamlog32 record: field name -> value (a date as yyyymmdd, as dBase keeps
// it); a field left out stays empty (NULL).
using DbfRecord = std::map<std::string, std::string>;

struct DbfField {
  const char* name;
  DBFFieldType type;
  int width, decimals;
};
// The fields of a Hamlog32 table that the reader selects.
inline const std::vector<DbfField> kHamlogFields = {
    {"CALLSIGN", FTString, 20, 0}, {"PREFIX", FTString, 8, 0},   {"SUFFIX", FTString, 8, 0},
    {"DATUM", FTDate, 8, 0},       {"AZEIT", FTString, 8, 0},    {"EZEIT", FTString, 8, 0},
    {"BAND", FTInteger, 4, 0},     {"FREQ", FTString, 12, 0},    {"MODE", FTString, 10, 0},
    {"OP_NAME", FTString, 30, 0},  {"ORT", FTString, 30, 0},     {"ZONE", FTString, 3, 0},
    {"ITU", FTString, 3, 0},       {"LOCATOR", FTString, 8, 0},  {"IOTA", FTString, 8, 0},
    {"PWR", FTString, 8, 0},       {"USSTATE", FTString, 8, 0},  {"BEM", FTString, 60, 0},
    {"CN", FTString, 2, 0},        {"USCOUNTY", FTString, 30, 0}, {"SATNAME", FTString, 12, 0},
    {"SATMODE", FTString, 8, 0}};

// Writes a dBase table with fields and records; deleted: record numbers marked deleted.
inline void WriteDbf(const std::string& path, const std::vector<DbfField>& fields, const std::vector<DbfRecord>& records,
                     const std::vector<int>& deleted = {}) {
  // shapelib names what it creates "*.dbf"; the file is moved to the name asked for.
  const std::string made = path.substr(0, path.rfind('.')) + ".dbf";
  DBFHandle h = DBFCreate(made.c_str());
  ASSERT_NE(h, nullptr) << path;
  for (const DbfField& f : fields) DBFAddField(h, f.name, f.type, f.width, f.decimals);
  for (size_t r = 0; r < records.size(); ++r) {
    const int row = static_cast<int>(r);
    for (size_t i = 0; i < fields.size(); ++i) {
      auto it = records[r].find(fields[i].name);
      const int field = static_cast<int>(i);
      if (it == records[r].end()) {
        DBFWriteNULLAttribute(h, row, field);
      } else if (fields[i].type == FTInteger || fields[i].type == FTDate) {  // shapelib writes a date as its number
        DBFWriteIntegerAttribute(h, row, field, std::stoi(it->second));
      } else if (fields[i].type == FTDouble) {
        DBFWriteDoubleAttribute(h, row, field, std::stod(it->second));
      } else {
        DBFWriteStringAttribute(h, row, field, it->second.c_str());
      }
    }
  }
  for (int r : deleted) DBFMarkRecordDeleted(h, r, 1);
  DBFClose(h);
  if (made != path) std::filesystem::rename(made, path);
}

}  // namespace dbasefiles
