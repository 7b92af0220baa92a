#pragma once
// Applying for an award from the result area: the apply button's checks
// (zone checks, the MMPA zone count), the question and thanks windows, the
// membership check, the post and the recording of an accepted application.
// GUI thread only.
#include <string>

// Click handler of the apply button 396 (Ui_Hooks.OnApplyAward). Returns 0.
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
// The thanks window 7 for awardName; closes itself after three seconds. Returns 0.
int BuildThanksWindow(const std::string& awardName);

// Membership for the KRV lists and the clubs that accept a KRV membership:
// 1 CDG, 2 NDG, 4 YB6DXC (each only while it is the current club), 0 a current
// KRV membership, -1 none.
int CheckClubMembership();

// Marks the classes of an accepted application as requested, updates the tab
// items and their stars, sets the award's new to 2 and saves the profile.
void RecordAcceptedApplication();
