#pragma once
// Applying for an award from the result area: the apply button's checks
// (zone checks, the MMPA zone count), the question and thanks windows, the
// membership check, the post and the recording of an accepted application.
// GUI thread only.
#include <string>

// Click handler of the apply button 396 (bound by the main window). Returns 0.
void OnApplyAward();

// The MMPA zone check over an ADIF text. countOnly != 0: the number of
// different ITU zones, or a message (it holds a full stop) when a record lacks
// its locator or zone or repeats a zone. countOnly 0: writes the report, the
// score and the reached classes into the MMPA award (KRV 10), saves the
// profile and returns "".
std::string CheckMmpaZones(const std::string& adifText, int countOnly);

// Seconds left on the count-down caption of window 6 or 7; the main loop's
// timer handling counts it down.
extern int CountdownSeconds;

// The question window 6 for the award of PendingApplication; its Yes button
// presses itself after five seconds. Returns 0.
int BuildApplicationCheckWindow();
// Closes the question window 6 at once (Yes unbound, count-down ended) and
// activates the main window.
void CloseApplicationQuestion();
// The results the open question was asked from are replaced (another log, or
// another club chosen): the question closes without an application and
// PendingApplication is cleared. Nothing happens while no question is open.
void WithdrawApplicationQuestion();
// A profile save has cleared the results: the open question stays for the
// same call sign, so that a membership number added in the profile can be
// used by its Yes, which then sends what it kept and changes no tab item or
// award record; for another call sign it is withdrawn.
void KeepApplicationQuestionAfterProfileSave();
// The thanks window 7 for awardName; closes itself after three seconds. Returns 0.
int BuildThanksWindow(const std::string& awardName);

// Membership for an award of club (KRV or a club that accepts a KRV
// membership): 1 CDG, 2 NDG, 4 YB6DXC (each only for an award of that club),
// 0 a current KRV membership, -1 none.
int CheckClubMembership(int club);

// Keeps in PendingApplication what the question about its award asks for:
// the current club, the award's code, the call sign, the application's award
// fields and the reached classes an acceptance marks requested.
void KeepAskedApplication();
// Marks the kept classes of the accepted application of PendingApplication as
// requested, updates the tab items and their stars and sets the award's new to
// 2 (both while its results are still shown), and saves the profile.
void RecordAcceptedApplication();
