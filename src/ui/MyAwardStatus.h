#pragma once
// The operator's own awards in the profile (UserData->Awards: club code ->
// award key -> class -> status and date), brought up to date from the award
// table after every check. GUI thread only.
#include <string>

// Status and date of the class classKey of the record (club, awardIndex) under
// the award key awardKey (empty: the record's code) of the club. A reached class
// in status 0, 10, 11 or 12 becomes (or stays) worked with today's date and
// marks the record altAwardIndex (0: the record itself) new; a requested class
// whose date lies before today gets its request note in apply. Returns 0.
int UpdateMyAwardStatus(int club, int awardIndex, const std::string& classKey, int altAwardIndex = 0,
                        const std::string& awardKey = "");
// The same for the MMPA award: KRV record 10 under the award key "MMPA".
int UpdateMmpaAwardStatus(const std::string& classKey);
