#pragma once
// Awards the operator has applied for: learnt from the application server's
// pre-check or from the club database's `Mails` table, and marked as
// requested (status 20, with the date of the application) in the profile's
// award map. Nothing here saves the profile.

#include <cstdint>
#include <string>

// Families of consecutive award-table entries whose classes the profile keeps
// under one award key.
struct AppliedAwardFamily {
  int club;
  int firstId, lastId;  // both ends included
  const char* awardKey;
};
extern const AppliedAwardFamily AppliedAwardFamilies[11];

// Marks every class of the ","-separated list of the award (club id, award id
// of the award table) as requested on date ("yyyymmdd"), unless the class is
// already requested at a higher level or received (status above 20). A club
// or award id that names no award of the table (index 0 is the club's
// summary) marks nothing.
void MarkAppliedAward(int64_t club, int64_t awardId, const std::string& classes, const std::string& date);

// Asks the application server's pre-check for the operator's applications and
// keeps the reply's records in Clubs->PreCheckEntries. Returns 0.
int RequestAwardPreCheck();
// The pre-check, then every record marked in ascending order of its date. Returns 0.
int QueryApplicationsHttp();
// The same from the club database's table `Mails`. Returns 0.
int QueryApplications();
