#pragma once
// KRV award steps through CheckLog on views the test writes row by row: each
// view "KRV <code>" returns exactly the given rows in the given order, as wide
// as the award reads them.
#include "EvalTestEnv.h"

#include <map>
#include <string>
#include <vector>

namespace evaltest {

using Cells = std::vector<std::string>;

// A contact row: the standard columns 0 to 5, then the award's own columns from 6 on.
inline Cells Qso(const std::string& call, const Cells& more = {}, const std::string& band = "20M") {
  Cells row = {"20230101", call, "2023-01-01", "10:15", band, "PSK31"};
  row.insert(row.end(), more.begin(), more.end());
  return row;
}

struct KrvAwardTest : EvalTest {
  // Award [KRV, index] with code and class keys; its view returns rows.
  panel& View(int index, const std::string& code, const std::vector<Cells>& rows, const std::vector<std::string>& keys = {}) {
    panel& p = Clubs->AwardPanels[Club_KRV][index];
    p.award = code;
    for (const auto& k : keys) p.Status[k] = 0;
    std::string sql = "CREATE VIEW \"KRV " + code + "\" AS ";
    if (rows.empty()) {
      sql += "SELECT NULL LIMIT 0";
    } else {
      sql += "VALUES ";
      for (size_t r = 0; r < rows.size(); ++r) {
        sql += r ? ",(" : "(";
        for (size_t c = 0; c < rows[r].size(); ++c) sql += (c ? ",'" : "'") + rows[r][c] + "'";
        sql += ")";
      }
    }
    Exec(sql);
    return p;
  }
  // Forgets the awards and views of an earlier case.
  void Fresh() {
    for (const panel& p : Clubs->AwardPanels[Club_KRV])
      if (!p.award.empty()) Exec("DROP VIEW IF EXISTS \"KRV " + p.award + "\"");
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(600));
    Lists->Sanctions.clear();
  }
  void Sanction(const std::string& award) {
    sanc s;
    s.call = UserData->RazE;
    s.club = Club_KRV;
    s.award = award;
    s.eff = "20230101";
    s.new_ = "20991231";
    Lists->Sanctions.push_back(s);
  }
  void Run() { CheckLog(CurrentLogSource); }
  const panel& At(int index) { return Clubs->AwardPanels[Club_KRV][index]; }
  std::string Text(int index, const std::string& key = "0") {
    auto it = At(index).Text.find(key);
    return it == At(index).Text.end() ? std::string() : it->second;
  }
  std::map<std::string, int64_t> Status(int index) { return {At(index).Status.begin(), At(index).Status.end()}; }
  bool InSummary(const std::string& text) { return Summary().find(text) != std::string::npos; }
};

// n copies of a row.
inline std::vector<Cells> Times(int n, const Cells& row) { return std::vector<Cells>(static_cast<size_t>(n), row); }
inline std::vector<Cells> operator+(std::vector<Cells> a, const std::vector<Cells>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace evaltest
