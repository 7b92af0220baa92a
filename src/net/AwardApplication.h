#pragma once
// Award applications: the award fields of an application (award key, manager,
// classes, result report), the form and its post to the application servers.
// GUI thread only; the post blocks it while the GUI polls the transfer.
#include "core/Structures.h"

#include <cstdint>
#include <string>
#include <vector>

// The award fields of award awardIndex of club. Lookups may add empty award
// and class entries to the profile's award map.
ApplicationAwardFields BuildApplicationAwardFields(int club, int64_t awardIndex);
// The award manager of the current club (UserData->krvcdg) whose list holds
// awardKey exactly: its ID (-1: none) and its mail address ("" : none).
int64_t FindAwardManagerId(const std::string& awardKey);
std::string FindAwardManagerEmail(const std::string& awardKey);

// The membership line the application sends for club.
std::string ApplicationClubNumberLine(int club);
// The encoded body of the application form: fixed keys, every value
// percent-encoded on its own so that no value can add or cut a field.
std::string ApplicationFormBody(int club, int64_t awardIndex, const ApplicationAwardFields& fields);

// The application servers in the order of one submission: the profile's
// preferred host first (an empty AppServer becomes the first host), then the
// other hosts in the order of the setting. An AppServer that names none of
// the hosts gives an empty list. Sets AppServer when it was empty.
std::vector<std::string> ApplicationServerOrder();
// "https://" + host + "/awdapp/process.php".
std::string ApplicationPostUrl(const std::string& host);

// Sends the application of award awardIndex of club with the award fields
// given (as BuildApplicationAwardFields made them when the operator was asked)
// to the servers, shows the outcome and returns 1 when a server confirmed it
// (then openThanks(award key) has been called), else 0. Reads no award table.
int SubmitAwardApplication(int club, int64_t awardIndex, const ApplicationAwardFields& fields,
                           int (*openThanks)(const std::string& awardName));
