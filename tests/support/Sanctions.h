#pragma once
// A sanction record in the global list, as the member pack would bring it.
#include "core/GlobalRecords.h"
#include "core/Structures.h"

#include <string>

// eff: the date the views look up (yyyymmdd, "" none); until: the end the
// evaluation compares with today ("" none).
inline void AddSanction(const std::string& call, int club, const std::string& award, const std::string& eff,
                        const std::string& until = "") {
  sanc s;
  s.call = call;
  s.club = club;
  s.award = award;
  s.eff = eff;
  s.new_ = until;
  Lists->Sanctions.push_back(s);
}
