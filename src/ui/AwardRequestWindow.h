#pragma once
// Award request window 22 (BuildAwardRequestWindow and its handlers in
// AwardActions.h): the unlock code and the request mail, shared with the tests.
#include <cstdint>
#include <string>

// The code the club service issues for an award-and-class text on a day of
// issue ("yyyymmdd"): HMAC-SHA1 under secret over text + day, 40 lower-case hex
// digits. The rule must be the service's; it lives here alone.
std::string UnlockCode(const std::string& secret, const std::string& text, const std::string& day);
// True when code was issued for text on today (a local date value) or one of the
// 13 days before, under the site setting "UnlockCodeSecret"; never without a secret.
bool UnlockCodeValid(const std::string& code, const std::string& text, int64_t today);
// The "mailto:" link that asks the award's manager for an unlock code.
std::string UnlockCodeRequestMail(const std::string& awardAndClass, const std::string& award);
// The open request window belongs to the club selected when it was opened:
// once another club (or none) is selected it closes, its code unused.
void CloseAwardRequestWindowOfOtherClub();
